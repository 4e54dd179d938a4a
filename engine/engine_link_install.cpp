/*
 * Connects the song core to the engine by storing function pointers in the shared EngineLink
 * table. Most entries point straight at engine functions; two go through local wrappers that hold
 * a VoiceGate around the work.
 */
#include "engine/engine_link_install.h"

#include <algorithm>

#include "core/engine_link.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix_buffers.h"
#include "engine/mute_solo.h"
#include "engine/output/sound_output.h"
#include "engine/render_entries.h"
#include "engine/row_pointers.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voice_control.h"
#include "engine/voice_gate.h"

namespace qv2 {

namespace {

void resetTrackBuffers() {
    VoiceGate gate;
    ResetTrackBuffers();
}

void updateRowPointers() {
    // The gate lives until the function returns, so noting the row and updating the pointers
    // happen under one hold.
    VoiceGate gate;
    NoteCurrentRow();
    UpdateRowPointers();
}

} // namespace

void InstallEngineLink() {
    EngineLink& l = engineLink();
    l.stopVoices = StopVoices;
    l.stopInstrumentVoices = StopInstrumentVoices;
    l.clearVoices = ClearVoices;
    l.applyTrackMuteSolo = ApplyTrackMuteSolo;
    l.applyInstrumentMuteSolo = ApplyInstrumentMuteSolo;
    l.applySampleMuteSolo = ApplySampleMuteSolo;
    l.calcInstrumentFilter = CalcInstrumentFilter;
    l.clearInstrumentFilters = ClearInstrumentFilters;
    l.resetSavedEffectParams = ResetSavedEffectParams;
    // The lower-case wrapper, not ResetTrackBuffers itself: calling that directly through the
    // table would skip the gate.
    l.resetTrackBuffers = resetTrackBuffers;
    l.updateRowPointers = updateRowPointers;
    l.updateTrackRouting = UpdateTrackRouting;
    l.openSound = OpenSound;
    l.closeSound = CloseSound;
}

} // namespace qv2
