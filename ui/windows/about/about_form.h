// The About box (`TAboutForm`), made by the About command and freed when it closes: the program's icon, name
// and version, and the output signal drawn as a fading trace at each display refresh (display step 8). The
// splash window (`TIntro`): the logo shown at start-up above the main window and below every box, closed
// after 8 seconds, by a mouse move over it, a key press, or a box or dialog.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include "ui/windows/about/logic/about_wave.h"
#include "ui/windows/modal_dialog.h"

namespace qv2 {

// The 32 × 192 picture of the trace, scaled by the screen's integer factor.
class AboutTrace final : public QWidget {
public:
    explicit AboutTrace(QWidget* parent);
    void SetImage(const QImage* image) { image_ = image; }
    QSize sizeHint() const override { return {AboutWaveWidth, AboutWaveHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

class TAboutForm final : public ModalDialogBase {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* mainWindow);

    // One animation frame (display step 8).
    void Frame();

    const AboutWave& Wave() const { return wave_; }
    const QImage& Picture() const { return picture_; }
    QLabel& HiddenLabel() { return *hypl_; }

protected:
    void Loading() override;

private:
    void ShowPicture();

    AboutWave wave_;
    QImage picture_;
    AboutTrace* trace_;
    QLabel* hypl_;
};

class TIntro final : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShowMs = 8000;

    // Shown over the main window once that one shows; closed by its timer, a mouse move over it, a key press,
    // or any box or dialog that shows.
    explicit TIntro(QWidget& mainWindow);
    ~TIntro() override;
    QTimer& Timer() { return timer_; }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOverMainWindow();

    QPointer<QWidget> mainWindow_;
    bool waiting_ = false; // for the main window to show
    bool closing_ = false;
    QSvgRenderer logo_;
    QTimer timer_;
};

// The About command, the display step and the splash, through the tool-window entry: installed before the
// splash is made, removed with the windows (a splash still shown goes with it).
void MakeAboutPart(QWidget& mainWindow);
void DestroyAboutPart();
// The box while it is open; the splash while it is shown.
TAboutForm* AboutForm();
TIntro* Intro();

} // namespace qv2
