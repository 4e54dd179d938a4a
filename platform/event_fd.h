// A counter the kernel keeps for one reader: any thread adds to it without blocking, the reader's event loop
// watches the descriptor and clears it. Used to wake the user-interface thread from the audio and MIDI
// threads.
#pragma once

namespace qv2 {

class EventFd {
public:
    EventFd(); // non-blocking, close-on-exec; fd() is -1 when the kernel refused one
    ~EventFd();
    EventFd(const EventFd&) = delete;
    EventFd& operator=(const EventFd&) = delete;

    int fd() const { return fd_; }
    // Any thread: makes the descriptor readable. One system call, no allocation, never blocks.
    void signal() const noexcept;
    // The reader: clears the count.
    void clear() const noexcept;

private:
    int fd_ = -1;
};

} // namespace qv2
