// The render loop. RenderAudio fills BufferFrames frames of WaveBufferPtrs[OutputBufferIndex] in the output
// format: it sequences ticks, rows and positions, mixes the voices into the track rings, routes the tracks to
// the master and converts it. Called by the render context while the output is open and by an export
// format's procedure during an export; the caller sets BufferFrames, OutputBufferIndex and the buffer.
//
// The render gate is held for the whole call. The call never allocates, and locks nothing but the gate.
#pragma once

namespace qv2 {

void RenderAudio();

// True while the calling thread is inside RenderAudio (the voice routines then skip the render gate,
// which this thread already holds).
bool OnRenderThread();

// Every voice record cleared; the caller holds the render gate (or no render can run).
void ClearVoiceRecords();

} // namespace qv2
