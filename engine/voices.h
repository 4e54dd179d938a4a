// The player's voices: four per song track (voice 0 the current note, 1..3 background voices, 3 also the
// preview voice) and two per drum track. Their layout is the extension SDK's (qv2/extension.h).
//
// Threads: the renderer owns the voice records while it renders. The user-interface thread changes them only
// through the voice-control routines (voice_control.h), which hold the render gate, so a render never sees a
// half-changed voice.
#pragma once

#include <atomic>

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int VoicesPerTrack = 4;
inline constexpr int VoicesPerDrumTrack = 2;
inline constexpr int PreviewVoice = 3;

// Voice flags (TVoice.Flags), by their program names.
enum VoiceFlag : u8 {
    VoiceCut = QV2_VOICE_CUT,
    VoiceNewNote = QV2_VOICE_NEW_NOTE,
    VoiceShortRamp = QV2_VOICE_SHORT_RAMP,
    VoiceKeyReleased = QV2_VOICE_KEY_RELEASED,
    VoiceFading = QV2_VOICE_FADING,
    VoiceBackwards = QV2_VOICE_BACKWARDS,
    VoicePitchEffect = QV2_VOICE_PITCH_EFFECT,
};

// SynthFlags of instruments and voices.
enum SynthFlag : u16 { SynthGenerator = 1, SynthFilter = 2 };

inline TTrackVoices TrackVoices[32] = {};
inline TDrumVoices DrumVoices[8] = {};

// The instrument an instrument load is replacing (0: none); its new notes are ignored.
inline std::atomic<u8> LoadingInstrument{0};

inline bool HasFlag(const TVoice& v, u8 flag) {
    return (v.Flags & flag) != 0;
}
inline void SetFlag(TVoice& v, u8 flag) {
    v.Flags = static_cast<u8>(v.Flags | flag);
}
inline void ClearFlag(TVoice& v, u8 flag) {
    v.Flags = static_cast<u8>(v.Flags & ~flag);
}

// Silences a voice: no data, position back to the start.
inline void SilenceVoice(TVoice& v) {
    v.Data = nullptr;
    v.PositionInt = 0;
    v.PositionFrac = 0;
}

} // namespace qv2
