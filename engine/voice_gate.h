// The render gate as the voice routines take it: held for the scope, unless the calling thread is the one
// rendering (an extension or a handler calling back from inside the render), which holds it already.
#pragma once

#include "core/render_gate.h"
#include "engine/render_audio.h"

namespace qv2 {

class VoiceGate {
public:
    VoiceGate() : held_(!OnRenderThread()) {
        if (held_) renderGate().lock();
    }
    ~VoiceGate() {
        if (held_) renderGate().unlock();
    }
    VoiceGate(const VoiceGate&) = delete;
    VoiceGate& operator=(const VoiceGate&) = delete;

private:
    bool held_;
};

} // namespace qv2
