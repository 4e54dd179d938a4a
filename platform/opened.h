// The result of opening a device: the device, or null and the error (a negative errno value).
#pragma once

#include <cerrno>
#include <memory>
#include <system_error>

namespace qv2 {

// A thread that could not be started (std::thread's system_error) as the negative errno value an open
// reports.
inline int threadStartError(const std::system_error& e) {
    return -(e.code().value() != 0 ? e.code().value() : EAGAIN);
}

template <class T>
struct Opened {
    std::unique_ptr<T> device;
    int error = 0;
    explicit operator bool() const { return device != nullptr; }
};

} // namespace qv2
