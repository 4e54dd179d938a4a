// The recorder's states on a virtual input that hears a sine: closed, its list of inputs, monitoring,
// recording, the box of an input that fails to open and the box of a start without a sample to record into.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "app/recorder/recorder.h"
#include "core/song_state.h"
#include "platform/audio/virtual_audio.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/windows/recorder/recorder_form.h"

namespace qv2 {
namespace {

using shots::Save;

// A 440 Hz sine at three quarters of full scale, in the device's format.
void sine(std::uint64_t first, std::uint32_t frames, const audio::PcmFormat& f, std::uint8_t* out) {
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = 0.75 * std::sin(2 * M_PI * 440.0 * static_cast<double>(first + i) / f.rate);
        for (int c = 0; c < f.channels; ++c) {
            std::uint8_t* p = out + (std::size_t{i} * f.channels + c) * f.bytesPerSample;
            if (f.bytesPerSample == 2) {
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
                std::memcpy(p, &s, 2);
            } else {
                *p = static_cast<std::uint8_t>(std::lround(128 + v * 127));
            }
        }
    }
}

void run(audio::VirtualAudio& audio, int ms) {
    for (int i = 0; i < ms; ++i) {
        audio.advanceMs(1);
        DrainCaptureNotices();
    }
}

const bool registered = shots::Register("recorder", [](shots::Context& c) {
    SimClock clock;
    audio::VirtualAudio audio(clock);
    audio.setCaptureSignal(sine);
    auto recorder = std::make_unique<RecorderForm>(&c.form, audio);
    recorder->show();
    Save(*recorder, QStringLiteral("recorder-closed"));
    recorder->Source()->showPopup();
    shots::Settle();
    // The list under the window, as the user sees them together.
    QWidget* list = recorder->Source()->view()->window();
    QPixmap both(std::max(recorder->width(), list->geometry().right() - recorder->geometry().left() + 1),
                 std::max(recorder->height(), list->geometry().bottom() - recorder->geometry().top() + 1));
    both.fill(Qt::darkGray);
    QPainter p(&both);
    p.drawPixmap(0, 0, recorder->grab());
    p.drawPixmap(list->geometry().topLeft() - recorder->geometry().topLeft(), list->grab());
    p.end();
    shots::SaveImage(both, QStringLiteral("recorder-sources"));
    recorder->Source()->hidePopup();

    recorder->raise();
    recorder->activateWindow();
    QApplication::setActiveWindow(recorder.get());
    shots::Settle();
    run(audio, 100);
    Save(*recorder, QStringLiteral("recorder-monitoring"));

    recorder->Length()->setText(QStringLiteral("2"));
    recorder->Button()->click();
    run(audio, 100);
    Save(*recorder, QStringLiteral("recorder-recording"));
    recorder->Button()->click();

    QApplication::setActiveWindow(&c.form);
    shots::Settle();
    audio.faults().openFailures = 1;
    shots::SaveBox(QStringLiteral("recorder-error"), [&] {
        recorder->activateWindow();
        QApplication::setActiveWindow(recorder.get());
        shots::Settle();
    });

    // Start in XM mode without an instrument: nothing to record into (once the error box has settled).
    shots::Wait(1000);
    QApplication::setActiveWindow(&c.form);
    shots::Settle();
    recorder->activateWindow();
    QApplication::setActiveWindow(recorder.get());
    shots::Settle();
    const u8 mode = ModuleMode;
    const u16 instrument = CurInstrument;
    ModuleMode = 1;
    CurInstrument = 0;
    shots::SaveBox(QStringLiteral("recorder-no-target"), [&] { recorder->Button()->click(); });
    ModuleMode = mode;
    CurInstrument = instrument;
    QApplication::setActiveWindow(&c.form);
    shots::Settle();
    recorder.reset();
});

} // namespace
} // namespace qv2
