// The recorder ("Recorder"): while it is the active window the chosen input is open (the audio output closed)
// and a scope shows it; "&Start" records the given number of seconds into the current sample, "&Stop" ends
// sooner. Leaving the window (or closing it) stops a recording and gives the output back.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "app/recorder/recorder.h"
#include "ui/windows/tool_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qv2 {

// The scope: the recorder's 224 × 128 pixels with the display palette.
class RecorderScope final : public QWidget {
    Q_OBJECT
public:
    explicit RecorderScope(QWidget* parent);
    void Show(const ScopePixels& pixels);
    void Clear();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class RecorderForm final : public ToolWindowBase {
    Q_OBJECT
public:
    RecorderForm(QWidget* mainWindow, audio::AudioBackend& backend);
    ~RecorderForm() override;

    Recorder& Logic() { return *recorder_; }
    QComboBox* Source() const { return source_; }
    QCheckBox* Bits() const { return bits_; }
    QCheckBox* Stereo() const { return stereo_; }
    QComboBox* Frequency() const { return frequency_; }
    QLineEdit* Length() const { return length_; }
    QPushButton* Button() const { return button_; }
    QSlider* Gain() const { return gain_; }
    RecorderScope* Scope() const { return scope_; }

    // The format the check boxes and the rate list choose.
    audio::PcmFormat ChosenFormat() const;

protected:
    void Activated(bool active) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openSelected();
    void closeDevice();
    void sourceChanged();
    void buttonClicked();
    void showState();
    void showError(const std::string& text);

    std::unique_ptr<Recorder> recorder_;
    QLabel* sourceLabel_;
    QComboBox* source_;
    QCheckBox* bits_;
    QCheckBox* stereo_;
    QLabel* frequencyLabel_;
    QComboBox* frequency_;
    QLabel* lengthLabel_;
    QLineEdit* length_;
    QLabel* secLabel_;
    QPushButton* button_;
    QSlider* gain_;
    RecorderScope* scope_;
    std::uint32_t rate_ = 44100;
    // The activation changes the recorder's own error box causes are not the user's: from the box's showing
    // until the timer runs out after its closing.
    bool inErrorBox_ = false;
    QTimer* errorBoxSettle_;
};

} // namespace qv2
