// Notices from the render context to the user-interface thread (tempo changed, display control, redraw a
// mixer track, track effect changed, playback stopped by the engine), and from the MIDI input on a channel of
// its own. A fixed ring with one writer (the render context, or the MIDI reader) and one reader (the
// user-interface thread): posting never allocates, locks or waits; a full ring drops the notice and counts
// it. Notices that commands may post at every tick are coalesced: while one waits in the ring, the same
// notice is not queued again.
#pragma once

#include <atomic>

#include "core/song_types.h"

namespace qv2 {

enum class NoticeKind : u8 {
    TempoChanged = 1,    // to the main window
    DisplayControl = 2,  // to the main window; wParam the parameter
    RedrawTrack = 3,     // to the mixer; lParam the track
    EffectChanged = 4,   // to the track-effects window; wParam the track
    PlaybackStopped = 5, // the engine stopped playback (overload, re-entered render)
    // From the MIDI input (its own channel, MidiNotices):
    MidiLiveNote = 6,      // to the pattern window; wParam pattern, row, track, note; lParam velocity
    MidiAdvanceCursor = 7, // to the pattern window, after a note-on
    MidiKey = 8,           // to the options dialog; wParam the key 1..96
    MidiCommand = 9,       // a remote-control key, run on the user-interface thread; wParam its index 0..7
    // From a capture device (its own channel, CaptureNotices in engine/capture_notices.h):
    CaptureBufferFilled = 10, // to the recorder; wParam the buffer index, lParam the open's generation
};

struct Notice {
    NoticeKind kind;
    u32 wParam;
    u32 lParam;
};

// Receives drained notices on the user-interface thread (the windows in the program, a recorder in tests).
class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual void notice(const Notice& n) = 0;
};

// Told after every post, on the posting thread: it may only wake the reader (set a flag,
// write an eventfd), never block.
class NoticeWaker {
public:
    virtual ~NoticeWaker() = default;
    virtual void wake() noexcept = 0;
};

class NoticeChannel {
public:
    static constexpr u32 Capacity = 256; // a power of two

    // Render context. False when the ring is full (the notice is dropped).
    bool post(const Notice& n) noexcept;
    // Render context: as post, but nothing is queued while the same notice still waits: TempoChanged,
    // RedrawTrack of a track's column (wParam 1) and EffectChanged by track, DisplayControl by value (the
    // value posted last). Other notices are posted as they are.
    bool postCoalesced(const Notice& n) noexcept;
    // User-interface thread: hands every waiting notice to the sink, oldest first; returns how many.
    u32 drain(NoticeSink& sink);
    u32 dropped() const { return dropped_.load(std::memory_order_relaxed); }
    void setWaker(NoticeWaker* waker) { waker_.store(waker, std::memory_order_release); }
    // Empties the ring (no render context may run).
    void reset();

private:
    static constexpr u32 NoDisplayValue = 0xFFFFFFFF;
    // The coalescing key of a notice: 0 for notices that are not coalesced.
    static u64 trackBit(const Notice& n);
    bool markPending(const Notice& n) noexcept; // false when the same notice already waits
    void clearPending(const Notice& n) noexcept;

    Notice slots_[Capacity] = {};
    std::atomic<u32> head_{0}; // next slot to write
    std::atomic<u32> tail_{0}; // next slot to read
    std::atomic<u32> dropped_{0};
    std::atomic<NoticeWaker*> waker_{nullptr};
    std::atomic<u32> tempoPending_{0};
    std::atomic<u64> redrawPending_{0}; // bit t: a redraw of track t's column waits
    std::atomic<u64> effectPending_{0}; // bit t: an effect change of track t waits
    std::atomic<u32> displayPending_{NoDisplayValue};
};

NoticeChannel& EngineNotices();

inline void PostNotice(NoticeKind kind, u32 wParam = 0, u32 lParam = 0) {
    EngineNotices().post({kind, wParam, lParam});
}
inline void PostCoalescedNotice(NoticeKind kind, u32 wParam = 0, u32 lParam = 0) {
    EngineNotices().postCoalesced({kind, wParam, lParam});
}

} // namespace qv2
