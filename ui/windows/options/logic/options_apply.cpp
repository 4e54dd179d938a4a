// ApplyOptions and ReloadConfiguration (apply_plan.h).
#include <algorithm>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/short_string.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "engine/midi/midi_input.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/timer_proc.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/options/logic/apply_plan.h"

namespace qv2 {
namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;

u8 Byte(bool on) {
    return on ? 1 : 0;
}

// The FIR window for FilterLength, and every track's effect computed again with it.
void RecalcTrackEffects() {
    // FilterLength must already hold the new length. The window is built before the loops because
    // the effects are computed from it.
    FxInitFirWindow();
    for (int t = 0; t < std::min<int>(NumTracks, MaxSongTracks); ++t)
        RecalcTrackEffect(static_cast<u32>(t), -1);
    // Drum tracks are numbered separately from FirstDrumTrack, so the loop over the song's tracks
    // does not reach them.
    if (DrumsEnabled != 0 && ModuleMode == 0)
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t)
            RecalcTrackEffect(static_cast<u32>(t), -1);
}

// Stores the settings that need no closed output. Numbers are clamped before they are narrowed to
// a byte: a recent file count of -1 becomes 0, where a bare cast would give 255.
void StorePlainSettings(const OptionsRecord& e, bool mixingMethodChanged) {
    ShortString<255>* const folders[] = {&ModuleFolder, &SampleFolder, &InstrumentFolder};
    ShortString<255>* const lastFolders[] = {&LastModuleFolder, &LastSampleFolder, &LastInstrumentFolder};
    for (std::size_t i = 0; i < e.folders.size(); ++i) {
        // An unchanged folder is skipped so that the last folder used survives Apply; a changed
        // one replaces both.
        if (folders[i]->view() == e.folders[i]) continue;
        *folders[i] = e.folders[i];
        *lastFolders[i] = e.folders[i];
    }
    for (int i = 0; i < OptionLines; ++i) Options[i] = Byte(e.options[static_cast<std::size_t>(i)]);
    RecentFileCount = static_cast<u8>(std::clamp(e.recentFiles, MinRecentFiles, MaxRecentFiles));
    // Read by the renderer meanwhile: one value each.
    SharedWrite(Amplification, static_cast<u8>(std::clamp(e.gain, 0, MaxGain)));
    SharedWrite(AutoAmplification, Byte(e.lowerAutomatically));
    SharedWrite(Polyphony, Byte(e.polyphony));
    SharedWrite(TrackEffectsEnabled, Byte(e.trackEffects));
    SharedWrite(RampingEnabled, Byte(e.ramping));
    if (mixingMethodChanged) {
        // SelectMixingMethod takes no argument, so the index is stored first. The plan sets the
        // flag only for an index of 0 or more, so -1 is never cast here.
        MixingMethodIndex = static_cast<u8>(e.mixingMethod);
        SelectMixingMethod();
    }
}

// Replaces the output settings as one set while the output is closed. They depend on each other
// (bytes are frames times block align, the ring is bytes times count), so a renderer running
// between two assignments would work with sizes that do not match.
void RestartOutput(const OutputPlan& o) {
    // No device: playback stops and stays stopped.
    if (!o.resume) {
        // Done before WithOutputClosed, which resumes playback in its earlier state: by then that
        // state is already stopped.
        PlayState.store(PlayStopped);
        StopPlay();
    }
    WithOutputClosed(true, [&o] {
        FieldAssign(OutputDeviceName, o.deviceName);
        UseDirectSound = Byte(o.directSound);
        CallbackThreadMode = o.callback;
        DSWriteCursorMode = o.minimumDelay;
        EstimateWavePosition = o.accurateDevice;
        OutputBytesPerSample = o.bytesPerSample;
        OutputChannels = o.channels;
        MixFreq = o.rate;
        OutputBlockAlign = o.blockAlign;
        WaveBufferCount = o.bufferCount;
        WaveBufferBytes = o.bufferBytes;
        BufferFrames.store(o.bufferFrames);
        // Has to follow the new MixFreq, since the tick length in samples depends on the rate.
        UpdateSamplesPerTick();
        RingBytes = o.ringBytes;
        if (o.filterLength) {
            FilterLength = *o.filterLength;
            RecalcTrackEffects();
        }
    });
}

// Runs at every Apply. A frequency text without a usable rate, or no selected mixing method,
// leaves the stored value alone, while the format line is clamped into its table and always
// stored.
void StoreExportDefaults(const OptionsRecord& e) {
    const ExportFormatLine& format = ExportFormatLines[static_cast<std::size_t>(
        std::clamp<int>(e.exportFormatLine, 0, ExportFormatLines.size() - 1))];
    PrefBytesPerSample = format.bytesPerSample;
    PrefChannels = format.channels;
    if (const std::optional<u32> rate = StoredExportRate(e.exportFrequency))
        PrefFrequency = static_cast<s32>(*rate);
    if (e.exportMixingMethod >= 0) PrefMixingMethod = static_cast<u8>(e.exportMixingMethod);
    ExportSettings.Polyphony = Byte(e.exportPolyphony);
    ExportSettings.TrackEffects = Byte(e.exportTrackEffects);
}

// Overwrites the values the change flags were compared with, so the flags in the plan are the only
// remaining record of what changed.
void StoreDisplay(const OptionsRecord& e) {
    std::copy(e.colors.begin(), e.colors.end(), std::begin(ColorTable));
    PatternFont = e.font;
    for (int i = 0; i < DisplayLines; ++i) Display[i] = Byte(e.display[static_cast<std::size_t>(i)]);
    VUStyle = static_cast<u8>(std::clamp<int>(e.meterStyle, 0, MaxVUStyle));
    // Comes after the copies above because it overrides them: on a screen of 8 bits per pixel,
    // say, the key colours chosen in the record give way to black and white.
    if (ColorDepth < MinTrueColorDepth) {
        Display[Disp256Colors] = 0;
        ColorTable[ColKeyBlack] = Black;
        ColorTable[ColKeyWhite] = White;
    }
}

} // namespace

// Plain settings, export defaults and display settings are stored even when the plan is empty.
// Only the mixing method, the output, the cursor options and the MIDI input depend on the plan.
void ApplyOptions(const OptionsRecord& edited, const ApplyPlan& plan) {
    StorePlainSettings(edited, plan.mixingMethodChanged);
    if (plan.restart) {
        RestartOutput(*plan.restart);
    } else if (plan.cursorOptionsOnly) {
        // The output stays open on this path, so both values go through SharedWrite, and the
        // position is synchronised once both are in place.
        SharedWrite(DSWriteCursorMode, Byte(edited.minimumDelay));
        SharedWrite(EstimateWavePosition, Byte(edited.accurateDevice));
        SyncWavePosition();
    }
    if (plan.midiReopen) {
        // With no port selected the placeholder name is stored, so the old port's name does not
        // remain.
        FieldAssign(MidiInDeviceName, edited.midiPort.value_or(std::string(NoDeviceName)));
        MidiOptions[MidiRecordVelocity] = Byte(edited.recordVelocity);
        MidiOptions[MidiRecordKeyReleases] = Byte(edited.recordKeyReleases);
        // Closing and opening take no arguments, so the name and both options are stored
        // beforehand.
        CloseMidiIn();
        OpenMidiIn();
    }
    StoreExportDefaults(edited);
    StoreDisplay(edited);
}

void ReloadConfiguration() {
    // The derived values are computed after the read and before the output opens again; opened
    // earlier, it would run with the new rate and the old tick length.
    WithOutputClosed(true, [] {
        ReadConfiguration();
        // What the settings just read shape: the screen's key colours, the tick length at the rate, the
        // filters, the mixing method.
        InitColorDepth();
        UpdateSamplesPerTick();
        // Done without the test RestartOutput makes, as nothing here tells whether the read
        // changed FilterLength.
        RecalcTrackEffects();
        SelectMixingMethod();
    });
}

} // namespace qv2
