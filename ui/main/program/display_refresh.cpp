/*
 * Refreshes the displays again and again at a pace taken from the length of the audio buffer.
 * Start arms a single-shot timer; each Tick runs one DisplaySync and arms the timer for the time
 * that is left.
 */
#include "ui/main/program/display_refresh.h"

#include <QElapsedTimer>
#include <algorithm>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

// 17640 bytes at 44100 Hz with 4 bytes per frame last 100 ms: after 30 ms of drawing the wait is
// 70, after 98 it is 5. The product is 64-bit because bytes times 1000 can overflow 32 bits.
int DisplayInterval(u32 bufferBytes, u32 mixFreq, u32 blockAlign, qint64 elapsedMs) {
    constexpr qint64 MinWait = 5;
    if (bufferBytes == 0) bufferBytes = DefaultWaveBufferBytes;
    const qint64 buffer =
        mixFreq == 0 || blockAlign == 0 ? 0 : static_cast<qint64>(bufferBytes) * 1000 / mixFreq / blockAlign;
    return static_cast<int>(std::max(buffer - elapsedMs, MinWait));
}

void DisplaySync() {
    UiEntries& e = Entries();
    e.panels->DisplayStep1(); // scopes
    e.toolWindows->DisplayStep(2);
    e.toolWindows->DisplayStep(3);
    if (PlayRow.load() != CursorRow) e.panels->DisplayStep4(); // the time display
    const u8 state = PlayState.load();
    if (state >= PlaySong && state <= PlayRangeLoop) e.pattern->FollowStep();
    if (ModuleMode == 0) e.toolWindows->DisplayStep(6);
    e.toolWindows->DisplayStep(7);
    e.toolWindows->DisplayStep(8);
}

DisplayRefresh::DisplayRefresh(QObject* parent) : QObject(parent) {
    // Armed again only after a pass has finished, so slow drawing does not pile up timeouts.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DisplayRefresh::Tick);
}

void DisplayRefresh::Start() {
    running_ = true;
    timer_.start(0);
}

void DisplayRefresh::Stop() {
    running_ = false;
    timer_.stop();
}

void DisplayRefresh::Tick() {
    if (!running_) return;
    QElapsedTimer clock;
    clock.start();
    DisplaySync();
    // running_ is tested again so that a Stop during DisplaySync is not undone here.
    if (running_) timer_.start(DisplayInterval(WaveBufferBytes, MixFreq, OutputBlockAlign, clock.elapsed()));
}

} // namespace qv2
