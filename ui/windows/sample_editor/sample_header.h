// The sample editor's header: the sample's name, "16-bit", "Stereo", the rate list and the loop type. Fill
// shows the current sample with the change handlers detached; the handlers write the header (a bit or channel
// change asks "Convert sample?" when the sample has frames; Cancel, or a conversion that fails, puts the box
// back).
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qv2 {

class SampleHeaderPanel final : public QWidget {
    Q_OBJECT
public:
    explicit SampleHeaderPanel(QWidget* parent);

    void Fill();
    void SetTexts();

    QLineEdit* Name() const { return name_; }
    QCheckBox* Bits() const { return bits_; }
    QCheckBox* Stereo() const { return stereo_; }
    QComboBox* Frequency() const { return frequency_; }
    QComboBox* Loop() const { return loop_; }

    // The sample's data changed format (the view starts anew), or the loop type changed (a drawing).
    std::function<void()> onFormatChanged = [] {};
    std::function<void()> onLoopChanged = [] {};
    // The name or the rate changed: the main window's sample page shows them again.
    std::function<void()> onShownValuesChanged = [] {};

private:
    void changeFormat(bool channels, bool wide);
    void applyTypedRate();
    void showRate();

    QLineEdit* name_;
    QCheckBox* bits_;
    QCheckBox* stereo_;
    QLabel* frequencyLabel_;
    QComboBox* frequency_;
    QLabel* loopLabel_;
    QComboBox* loop_;
};

} // namespace qv2
