// Rendering the song offline, as an export does: the engine set up for 16-bit stereo output at a given rate
// and mixing method, then the song played in the export play state buffer by buffer, each buffer handed to
// the caller. Shared by qv2-render and the player comparison.
#pragma once

#include <cstdint>
#include <functional>

namespace qv2::bench {

// Once per process: the song model, the engine link and the player code.
void InitOfflineEngine();

// The output rate and mixing method (0 none, 1 linear interpolation) for the next renders. Call with the
// mix buffers freed (before RenderSong, which allocates them for the song's track count).
void SetOutputFormat(unsigned rate, unsigned method);

struct RenderResult {
    bool ok = false;       // false: no memory for the mix buffers
    uint64_t frames = 0;   // rendered
    double cpuSeconds = 0; // thread CPU time spent in the renderer
};

// Plays the current song through the export range (ExportSettings) in the export play state, at most
// maxFrames frames (0: no limit; the last buffer is cut to it), and calls onBuffer(stereo 16-bit frames,
// count) after each render call.
RenderResult RenderSong(uint64_t maxFrames, const std::function<void(const void*, uint32_t)>& onBuffer);

// The calling thread's CPU time in seconds.
double ThreadCpuSeconds();

} // namespace qv2::bench
