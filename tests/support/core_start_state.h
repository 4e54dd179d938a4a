// The start state of the song core (see start_state.h): the settings, the play state and what a new song
// leaves alone go back to their start values; then the song model starts again (InitSongModel), which clears
// the song and builds its tables as the program's start-up does. A global of the core that a new song does
// not reset belongs in the list below.
#pragma once

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_desktop.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/file_state.h"
#include "core/groove.h"
#include "core/loop_jumps.h"
#include "core/palette.h"
#include "core/pattern_clipboards.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "core/track_effect_link.h"
#include "core/user_texts.h"
#include "support/start_state.h"

namespace qv2::test {

class CoreStartState {
public:
    CoreStartState() {
        // Settings: output, MIDI input, configuration, colours, export, the language's table.
        values_.keepAll(OutputBytesPerSample, OutputChannels, MixFreq, MixingMethodIndex, WaveBufferCount,
                        WaveBufferBytes, CallbackThreadMode, Amplification, AutoAmplification, Polyphony,
                        TrackEffectsEnabled, UseDirectSound, DSWriteCursorMode, EstimateWavePosition,
                        RampingEnabled, FilterLength, OutputDeviceName, OutputBlockAlign, RingBytes,
                        BufferFrames, SoundEnabled, MidiInDeviceName, MidiOptions, KeyboardFunctions,
                        AutomaticOutputDevice);
        values_.keepAll(Language, Options, Display, VUStyle, PatternInMain, DisplayMode, PatternFont,
                        RecentFileCount, RecentFiles, ModuleFolder, SampleFolder, InstrumentFolder,
                        LastModuleFolder, LastInstrumentFolder, LastSampleFolder, LastPatternFolder,
                        WindowPositions, TopWindows, ShellIcons);
        // The configuration's keys start closed; putting them back drops a test's keys without a flush.
        values_.keepAll(RegSoftwareKey, RegMakerKey, RegProgramKey, RegColorsKey, RegFoldersKey,
                        RegLastFilesKey);
        values_.keepAll(ColorTable, ColorSchemes, ColorDepth, SavedDisplay4, KeyColorBlack, KeyColorWhite,
                        PaletteEntries);
        values_.keepAll(PrefBytesPerSample, PrefChannels, PrefFrequency, PrefMixingMethod, ExportSettings,
                        ExportTracks, ExportTracksChosen, Msg, EmbeddedModuleOffset, IdleStatusText,
                        GrooveTable);
        // Play state and position.
        values_.keepAll(PlayState, PlayPosition, PlayPattern, PlayDrumPattern, PlayRow, PlayDrumRow, PlayTick,
                        PatternDelayCount, TickFramesLeft, PlayStartTime, LastPlayMode, PatternLoopRow,
                        PatternLoopCount, PatternLoopActive, LoopStartPosition, LoopEndPosition, FramesPlayed,
                        ClipCount, ClipLamp, ExportLoopJumps);
        // What a new song keeps: the mode, the track count, packing, the editors' state, derived tables.
        values_.keepAll(ModuleMode, NumTracks, PackPatterns, PattCellSize, PattRowSize, AutomationEffect,
                        PositionLengths, StartTempo, TrackReceivesInput, SavedEffectParams, TrackEffects);
        values_.keepAll(AddStep, BaseOctave, FollowLine, FollowPosition, CurSlot, SmpSelStart, SmpSelEnd,
                        SmpCursor, AltDown, ShiftDown, CtrlDown);
        // The pattern editor's state.
        values_.keepAll(ColumnVisible, TrackArmed, AnyTrackArmed, MultiTrackLast, EditMode, EditActive,
                        MouseSelecting, GridRedrawEnabled, LastPlayPosition, LastPlayRow, LastPlayDrumRow);
        // The editing clipboards live from start-up to exit.
        values_.keepAll(TrackClipBuf, PattClipBuf, BlockClipBuf, TrackClipRows, TrackClipAutoMask,
                        TrackClipAutoEffect, TrackClipHasAuto, TrackClipAuto, TrackClipMode, PattClipRows,
                        PattClipTracks, PattClipAutoMask, PattClipAutoEffect, PattClipHasAuto, PattClipAuto,
                        PattClipMode, BlockClipRows, BlockClipTracks, BlockClipMode);
        // The preview slot, which no clear touches (its data is freed by restore()).
        values_.keep(SampleHeaders[PreviewSample]);
    }

    void restore() const {
        values_.restore();
        ResetEngineLink();
        ResetTrackEffectLink();
        FreeSampleData(SampleData[PreviewSample].exchange(nullptr));
        InitSongModel();
    }

private:
    StartValues values_;
};

} // namespace qv2::test
