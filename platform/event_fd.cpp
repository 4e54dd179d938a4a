#include "platform/event_fd.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace qv2 {

EventFd::EventFd() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

EventFd::~EventFd() {
    if (fd_ >= 0) ::close(fd_);
}

void EventFd::signal() const noexcept {
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // A full counter only means that the reader has yet to look: nothing to do on failure.
    [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
}

void EventFd::clear() const noexcept {
    if (fd_ < 0) return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd_, &count, sizeof count);
}

} // namespace qv2
