// What a render context's thread does first, and how threads are named to the output routines.
#pragma once

#include <cstdint>

namespace qv2::audio {

// Raises the calling thread to a real-time class when the system allows it (silently keeping the
// normal class otherwise) and flushes denormals to zero on it, so that decaying filters and effects
// never slow a render down.
void enterRenderThread();

// Flushes denormals to zero on the calling thread (also for renders outside a render context).
void flushDenormals();

// The system's id of the calling thread; never 0.
std::uint32_t currentThreadId();

} // namespace qv2::audio
