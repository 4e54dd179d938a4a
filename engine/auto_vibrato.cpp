/*
 * Bends a voice's step for one tick and later puts the old step back. ApplyAutoVibrato records the
 * unbent step in Saved before changing it, and RemoveAutoVibrato restores it from there. The
 * removal has to come before the next application to the same voice, or the bent step would be
 * recorded as the original.
 */
#include "engine/auto_vibrato.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/song_state.h"
#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr int MaxAutoVibratoDepth = 127;

struct SavedStep {
    u64 step; // the voice's 32.32 step before the factor
    bool applied;
};

// Song-track voices only: drum and preview voices have no instrument.
SavedStep Saved[MaxSongTracks][VoicesPerTrack] = {};

} // namespace

void ApplyAutoVibrato(TVoice& voice, int track, int voiceIndex) {
    if (voice.Instrument == 0 || track >= MaxSongTracks) return;
    const TInstrument& ins = Instruments[voice.Instrument];
    const int depth = std::min<int>(ins.VibratoDepth, MaxAutoVibratoDepth);
    if (depth == 0) return;
    // The depth counts in 1/256 units; at most 127 x 256 = 32512, which fits the 16-bit field.
    const int full = depth * 256;
    if (ins.VibratoSweep == 0) {
        voice.AutoVibratoDepth = static_cast<u16>(full);
    } else if (!HasFlag(voice, VoiceKeyReleased)) {
        // Depth 64 with sweep 10 adds 16384 / 10 = 1638 per tick, and min stops the eleventh at
        // 16384. After key release the depth stays where it was.
        voice.AutoVibratoDepth =
            static_cast<u16>(std::min(voice.AutoVibratoDepth + full / ins.VibratoSweep, full));
    }
    const double phase = (voice.AutoVibratoPos & 0xFF) * (2.0 * std::numbers::pi / 256.0);
    // A depth of 16384 is 1/12 of an octave, so the step swings one semitone each way.
    const double factor = std::exp2(std::cos(phase) * voice.AutoVibratoDepth / 196608.0);
    voice.AutoVibratoPos =
        static_cast<u16>((voice.AutoVibratoPos & 0xFF00) | ((voice.AutoVibratoPos + ins.VibratoRate) & 0xFF));

    const u64 step = VoiceStepFixed(voice);
    // Without pitch commands the step is BaseStep's: take the exact real value then.
    const double from =
        step == StepToFixed(voice.BaseStep) ? voice.BaseStep : static_cast<double>(step) / 4294967296.0;
    Saved[track][voiceIndex] = {step, true};
    SetVoiceStep(voice, from * factor);
}

void RemoveAutoVibrato() {
    for (int t = 0; t < MaxSongTracks; ++t) {
        for (int i = 0; i < VoicesPerTrack; ++i) {
            SavedStep& s = Saved[t][i];
            // A voice without an outstanding factor must be skipped, as its saved step is stale.
            if (!s.applied) continue;
            SetVoiceStepFixed(TrackVoices[t].Voices[i], s.step);
            s.applied = false;
        }
    }
}

void ForgetAutoVibrato() {
    for (auto& track : Saved)
        for (auto& s : track) s.applied = false;
}

} // namespace qv2
