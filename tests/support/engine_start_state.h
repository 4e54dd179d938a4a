// The start state of the engine (see start_state.h), over the song core's: the registries that start-up
// fills, the render loop's state, the output's device lists and back-ends, the kernel set and the mixing
// methods go back to their start values; the voices, the mix buffers and the notice rings are emptied by the
// engine's own routines. A global of the engine belongs in the list below.
#pragma once

#include "core/song_state.h"
#include "engine/effect_registry.h"
#include "engine/filter/instrument_filter.h"
#include "engine/midi/midi_input.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/notices.h"
#include "engine/output/output_errors.h"
#include "engine/output/output_state.h"
#include "engine/play_advance.h"
#include "engine/render_audio.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/row_pointers.h"
#include "engine/sample_fx/sample_functions.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voices.h"
#include "support/core_start_state.h"

namespace qv2::test {

class EngineStartState {
public:
    EngineStartState() {
        // Registries and the render loop's entries.
        values_.keepAll(EffectCommands, EffectCommandHandlers, FilterProcs, FilterControlProcs,
                        TrackEffectProcs, TrackEffectTickProcs, TrackParamsChanged, FXChangedParams,
                        TrackEffectAutomationTickEntry, PostMixHook, MixingMethods, MixingMethodCount,
                        ActiveMixRoutines);
        values_.keepThrough(ActiveMixKernelSet, SelectMixKernelSet);
        // Track effects and sample functions.
        values_.keepAll(SlotRecalc, FIRKernels, FIRKernelLength, FIRKernelRate, FIRWindow, FXTrack,
                        FXControlsUpdating, LFOPhase, LFOOffset, AnalogFilterStates, SampleFunctions);
        // The render loop's state.
        values_.keepAll(FramesDone, ChunkFrames, CurrentRowPtr, CurrentDrumRowPtr, RenderTrack, TickStarted,
                        TrackBufferWritten, OutputBufferIndex, RenderBusy, RenderDeadline, OverloadCredit,
                        TrackPeaks, PeaksReady, LiveNoteQueue, CurrentRowFlow, LoadingInstrument,
                        WaveBufferPtrs);
        // The output and the MIDI input.
        values_.keepAll(OutputOpenMode, WaveOutDevices, WaveOutDeviceCount, DSoundOffered, DSDeviceCount,
                        DSDeviceNames, MidiInDeviceCount, MinTimerPeriod, MaxTimerPeriod, RefillTimerPeriod,
                        RingWritePos, RingWriteTotal, PlayerThreadId, MidiEnabled, MidiWindowsExist,
                        OptionsDialogActive);
        values_.keepThrough([] { return std::pair(AudioBackendInUse(), MidiSystemInUse()); },
                            [](auto backends) { SetSoundBackends(backends.first, backends.second); });
    }

    void restore() const {
        FreeMixBuffers();
        values_.restore();
        ClearVoiceRecords();
        ClearInstrumentFilters();
        EngineNotices().reset();
        ForgetShownDeviceBoxes();
        MidiNotices().reset();
        core_.restore();
        NoteCurrentRow(); // the played row of the restored play state
    }

private:
    CoreStartState core_;
    StartValues values_;
};

} // namespace qv2::test
