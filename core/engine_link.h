// The engine and sound-output routines that the song core calls. The core sits below the engine, so
// it reaches them through this table, which the engine fills when it starts (InstallEngineLink in
// engine/). Until then every entry is a no-op with the result of a closed output.
#pragma once

#include "core/song_types.h"

namespace qv2 {

struct EngineLink {
    // Silences every voice playing a sample: Sample 256 the preview voice; XM mode instrument and
    // sample slot; otherwise the bank sample. Returns once no render can still read the data.
    void (*stopVoices)(u8 instrument, u16 sample, bool xmMode);
    // Silences every song-track voice playing the instrument.
    void (*stopInstrumentVoices)(u8 instrument);
    // Clears every voice record and the per-track modulators; a render never sees a half-cleared voice.
    void (*clearVoices)();
    // Re-derive the audible flags from the mute and solo settings.
    void (*applyTrackMuteSolo)();
    void (*applyInstrumentMuteSolo)();
    void (*applySampleMuteSolo)();
    // Instrument filter coefficients: recompute one instrument's, or zero all of them.
    void (*calcInstrumentFilter)(u8 instrument);
    void (*clearInstrumentFilters)();
    // Saved track-effect parameters back to the registry defaults.
    void (*resetSavedEffectParams)();
    // Ring lengths, ring positions and scope positions of the 40 track buffers to 0.
    void (*resetTrackBuffers)();
    // The renderer's current-row pointers follow the play pattern.
    void (*updateRowPointers)();
    // The audio output: open (true when open afterwards; reports its own errors) and close.
    bool (*openSound)();
    void (*closeSound)();
    // TrackReceivesInput from the tracks' outputs (after a load or an output change).
    void (*updateTrackRouting)();
};

EngineLink& engineLink();

// Back to the no-op table (tests).
void ResetEngineLink();

} // namespace qv2
