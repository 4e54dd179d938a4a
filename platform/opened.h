// The result of opening a device: the device, or null and the error (a negative errno value).
#pragma once

#include <memory>

namespace qv2 {

template <class T>
struct Opened {
    std::unique_ptr<T> device;
    int error = 0;
    explicit operator bool() const { return device != nullptr; }
};

} // namespace qv2
