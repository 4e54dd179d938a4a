// The routines of the host interface table. Each is safe to call from any thread: on the render context,
// whatever would take the render gate or touch a window does nothing (it would deadlock), and the routines
// that act on the windows or the whole song wait for the end of start-up.
#pragma once

#include <cstdint>

namespace qv2 {

void HostOpenCommand(std::int32_t dummy);
void HostPlay(std::uint32_t mode);
void HostStopPlay();
void HostRefresh();
void HostClearModule(std::uint32_t parts);
void HostSetPosition(std::uint32_t position);
std::int32_t HostAllocMixBuffers();
void HostFreeMixBuffers();
void HostUpdateMainWindow();
void HostProgressSetup(std::int32_t max, std::int32_t step);
void HostProgressPosition(std::int32_t position);
void HostProgressStep();
std::int32_t HostMessage(const char* text, const char* caption, std::uint32_t flags);

// True while the program's audio output is open: the mix buffers and the playback state are the device's.
bool OutputIsOpen();

} // namespace qv2
