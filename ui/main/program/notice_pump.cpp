/*
 * Carries notices from three channels to their handlers. A channel's wake signals the shared
 * descriptor, the event loop activates the notifier, and Drain empties all three channels,
 * whichever one woke it. DrainAllNotices does the same work directly, without waiting for the
 * event loop.
 */
#include "ui/main/program/notice_pump.h"

#include "app/recorder/recorder.h"
#include "core/play_control.h"
#include "engine/capture_notices.h"
#include "engine/midi/midi_input.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Where each engine notice goes.
class EngineSink final : public NoticeSink {
public:
    void notice(const Notice& n) override {
        switch (n.kind) {
        case NoticeKind::TempoChanged: Entries().header->TempoChanged(); break;
        case NoticeKind::DisplayControl: Entries().panels->DisplayControl(n.wParam); break;
        case NoticeKind::RedrawTrack:
            Entries().toolWindows->MixerRedrawTrack(static_cast<int>(n.lParam));
            break;
        case NoticeKind::EffectChanged:
            Entries().toolWindows->TrackEffectChanged(static_cast<int>(n.wParam));
            break;
        case NoticeKind::PlaybackStopped:
            StopPlay(); // the engine stopped: the voices and the windows follow
            break;
        default: break;
        }
    }
};

} // namespace

void DrainAllNotices() {
    EngineSink sink;
    EngineNotices().drain(sink);
    DrainMidiNotices();
    DrainCaptureNotices();
}

NoticePump::NoticePump(QObject* parent) : QObject(parent) {
    EngineNotices().setWaker(this);
    MidiNotices().setWaker(this);
    CaptureNotices().setWaker(this);
    // Without a descriptor there is no notifier, and notices wait for a direct call of
    // DrainAllNotices.
    if (fd_.fd() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_.fd(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    }
}

NoticePump::~NoticePump() {
    // The channels were given a plain pointer to this pump, so it is withdrawn before fd_ is
    // destroyed.
    EngineNotices().setWaker(nullptr);
    MidiNotices().setWaker(nullptr);
    CaptureNotices().setWaker(nullptr);
}

void NoticePump::Drain() {
    // Cleared first: a wake during the drain signals again and brings another Drain. Clearing
    // afterwards could erase that signal and leave its notice waiting.
    fd_.clear();
    DrainAllNotices();
}

} // namespace qv2
