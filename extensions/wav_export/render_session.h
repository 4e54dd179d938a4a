// The engine set up for an export through the host interface, and put back when the session ends: playback
// stopped, the audio options of the export, playback from the range's first position into one buffer in the
// export play state, the mix buffers allocated; afterwards the mix buffers freed and the audio options and
// playback state as they were.
#pragma once

#include <cstdint>

#include "qv2/extension.h"

namespace wavexport {

class RenderSession {
public:
    // `options` are the export's; `buffer` receives `bufferFrames` frames each render.
    RenderSession(const THostInterface& host, const TAudioOptions& options, uint16_t fromPosition,
                  uint8_t* buffer, uint32_t bufferFrames);
    ~RenderSession();
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    // The options took effect as asked and the mix buffers exist.
    bool ready() const { return ready_; }
    // The output rate in force.
    uint32_t rate() const { return rate_; }

private:
    const THostInterface& host_;
    TAudioOptions savedOptions_{};
    TPlaybackState savedState_{};
    TPlaybackState exportState_{};
    bool ready_ = false;
    uint32_t rate_ = 0;
};

} // namespace wavexport
