// ReadConfiguration and the rules that keep values read from the registry within what the program can use.
#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/tempo.h"

namespace qv2 {

namespace {

// Moves a stored record into the live settings and brings values that are out of range back to a
// limit or a default. The two sizes computed at the end depend on the format, buffer size and
// buffer count settled before them, so they must stay last.
void ApplyWaveOutOptions(const TWaveOutOptionsValue& v) {
    OutputBytesPerSample = std::clamp<u8>(v.BytesPerSample, 1, 2);
    OutputChannels = std::clamp<u8>(v.Channels, 1, 2);
    MixFreq = std::max<u32>(v.Rate, MinMixFreq);
    MixingMethodIndex = v.MixingMethod < MixingMethodSlots ? v.MixingMethod : 1;
    WaveBufferCount =
        (v.BufferCount >= MinWaveBuffers && v.BufferCount <= MaxWaveBuffers) ? v.BufferCount : 4;
    const u32 bufferBytes = v.BufferBytes; // packed: copy before binding a reference
    // Rounds down to a multiple of 4, the largest frame here (2 bytes by 2 channels), so that a
    // buffer holds whole frames in every format: 1027 bytes become 1024.
    WaveBufferBytes = std::min(bufferBytes, MaxWaveBufferBytes) & ~3u;
    CallbackThreadMode = v.CallbackThread;
    Amplification = std::min(v.Amplification, MaxAmplification);
    AutoAmplification = v.AutoAmplification;
    Polyphony = v.Polyphony;
    TrackEffectsEnabled = v.TrackEffects;
    UseDirectSound = v.DirectSound;
    DSWriteCursorMode = v.DSWriteCursor;
    EstimateWavePosition = v.EstimatePosition;
    RampingEnabled = v.Ramping;
    // Only two lengths can result: a stored 13 or more gives 48, and 12 or less gives 12.
    FilterLength = v.FilterLength > 12 ? 48 : 12;
    OutputBlockAlign = u32{OutputBytesPerSample} * OutputChannels;
    RingBytes = WaveBufferBytes * WaveBufferCount;
}

void ReadAudioSettings() {
    FieldAssign(MidiInDeviceName, ReadText(RegProgramKey, ValMidiInDevice, DeviceNameBytes).value_or(""));
    // Starts from the current settings because a stored value shorter than the record fills only
    // its first bytes; the remaining fields then pass through ApplyWaveOutOptions with the values
    // already in force.
    TWaveOutOptionsValue options = StoredWaveOutOptions();
    if (ReadRecord(RegProgramKey, ValWaveOutOptions, options)) {
        ApplyWaveOutOptions(options);
        FieldAssign(OutputDeviceName,
                    ReadText(RegProgramKey, ValWaveOutDevice, DeviceNameBytes).value_or(""));
    }
    // Stands outside the branch so that it also holds when no options were stored. A buffer of
    // 4096 bytes in 16-bit stereo, 4 bytes a frame, gives 1024 frames.
    BufferFrames = WaveBufferBytes / OutputBlockAlign;
    UpdateSamplesPerTick();
    ReadRecord(RegProgramKey, ValMidiOptions, MidiOptions);
    ReadRecord(RegProgramKey, ValKeyboardFunctions, KeyboardFunctions);
}

// An export format and mixing method that the export can use: the export record's and its defaults' rule.
void KeepExportFormat(u8& bytesPerSample, u8& channels, u8& mixingMethod) {
    // The export accepts 4-byte samples too, where the output options stop at 2. A size of 3
    // becomes 2, not the nearest larger one.
    if (bytesPerSample != 1 && bytesPerSample != 2 && bytesPerSample != 4) bytesPerSample = 2;
    channels = std::clamp<u8>(channels, 1, 2);
    if (mixingMethod >= MixingMethodSlots) mixingMethod = 1;
}

// The record is checked as a local copy before the defaults change. When the value is missing or
// too long, the function returns early and the defaults stay as they were.
void ReadBuildingPreferences() {
    TBuildingPreferences prefs = StoredBuildingPreferences();
    if (!ReadRecord(RegProgramKey, ValBuildingPreferences, prefs)) return;
    KeepExportFormat(prefs.BytesPerSample, prefs.Channels, prefs.MixingMethod);
    PrefBytesPerSample = prefs.BytesPerSample;
    PrefChannels = prefs.Channels;
    // The options dialog keeps only rates of 5000 Hz or more; anything else is damage.
    PrefFrequency = prefs.Frequency >= static_cast<s32>(MinMixFreq) ? prefs.Frequency : 44100;
    PrefMixingMethod = prefs.MixingMethod;
}

void ReadDisplay() {
    TDisplayValue display = StoredDisplay();
    if (ReadRecord(RegProgramKey, ValDisplay, display)) {
        std::memcpy(Display, display.Flags, sizeof Display);
        VUStyle = display.VUStyle <= MaxVUStyle ? display.VUStyle : 0;
        PatternInMain = display.PatternInMain;
        // Keeps the low two bits, so the mode is 0..3 whatever was stored: 6 becomes 2.
        DisplayMode = display.DisplayMode & 3;
        PatternFont = display.PatternFont <= MaxPatternFont ? display.PatternFont : 0;
    }
    // Applied even when nothing was read, so the byte is 0 from here on in either case.
    Display[DispAlwaysZero] = 0;
}

void ReadColors() {
    // The key's unnamed value holds the current colour table; the named values beside it are the
    // schemes.
    ReadRecord(RegColorsKey, "", ColorTable);
    // Clears what an earlier read left, since the loop below overwrites only as many entries as
    // the key has schemes.
    for (auto& scheme : ColorSchemes) scheme = TColorScheme{};
    // Each named value fills the next entry, in the key's order. The default value and values too large for
    // 16 colours take no entry, so 32 stored schemes all come back.
    std::string name;
    int entry = 0;
    for (u32 i = 0; entry < MaxColorSchemes; ++i) {
        // The colours are read straight into the next free entry before it is known whether the
        // value counts. The entry is taken only when it gets a name and the counter moves on: with
        // the unnamed value at index 0 and a scheme at index 1, the scheme lands in entry 0.
        TColorScheme& scheme = ColorSchemes[entry];
        const auto colors = SchemeColorBytes(scheme);
        const RegStatus s = RegColorsKey.enumValue(i, name, colors);
        if (s == RegStatus::MoreData) continue;
        if (s != RegStatus::Success) break; // no more items, or no key
        if (name.empty()) {
            // The colour table's bytes have just landed in this entry, which the next value will
            // reuse. Without the wipe, a scheme stored with fewer bytes would keep some of them.
            std::fill(colors.begin(), colors.end(), std::byte{0});
            continue;
        }
        scheme.Name = name;
        ++entry;
    }
}

void ReadExportSettings() {
    if (auto file = ReadText(RegProgramKey, ValLastBuiltFile, PathValueBytes))
        ExportSettings.FileName = *file;
    TExportSettings& e = ExportSettings;
    // Reads into the parameter bytes inside the record only, so the file name set just before is
    // not touched.
    if (ReadBytes(RegProgramKey, ValLastBuildParams,
                  std::as_writable_bytes(std::span(&e, 1)).subspan(ExportParamsOffset, ExportParamsBytes))) {
        KeepExportFormat(e.BytesPerSample, e.Channels, e.MixingMethod);
        // Derived again because the size and channel count may just have been corrected: 2 bytes
        // by 2 channels give 4.
        e.BlockAlign = static_cast<u8>(e.BytesPerSample * e.Channels);
        e.Gain = std::clamp<u8>(e.Gain, 1, MaxExportGain);
        if (e.SampleRate == 0) e.SampleRate = 44100;
    }
    e.Reserved2 = 1;
}

void ReadFolders() {
    const std::pair<const char*, ShortString<255>*> folders[] = {{ValModulesFolder, &ModuleFolder},
                                                                 {ValSamplesFolder, &SampleFolder},
                                                                 {ValInstrumentsFolder, &InstrumentFolder}};
    for (const auto& [name, folder] : folders)
        if (auto text = ReadText(RegFoldersKey, name, PathValueBytes)) *folder = *text;
}

void ReadRecentFiles() {
    for (int i = 0; i < MaxRecentFiles; ++i)
        if (auto text = ReadText(RegLastFilesKey, RecentFileValueName(i), PathValueBytes))
            RecentFiles[i] = *text;
}

} // namespace

// Loads all settings in an order that matters. Missing values are filled in before anything is
// read, so the reads that follow find them, and the shared keys must be open before the first
// function that uses them.
void ReadConfiguration() {
    ReadShellIcons();
    FillMissingSettings();
    OpenConfigurationKeys();
    ReadAudioSettings();
    ReadBytes(RegProgramKey, ValOptions, std::as_writable_bytes(std::span(Options)));
    ReadBuildingPreferences();
    u32 recent = 8;
    ReadRecord(RegProgramKey, ValLastFiles, recent);
    // Only the low byte counts, and it is then capped at 16: a stored 276 is 0x114, which leaves
    // 20 and ends as 16.
    RecentFileCount = static_cast<u8>(std::min<u32>(recent & 0xFF, MaxRecentFiles));
    ReadDisplay();
    ReadColors();
    u32 language = Language;
    // Only bit 0 is used, so any stored number selects one of the two languages.
    if (ReadRecord(RegProgramKey, ValLanguage, language)) Language = language & 1;
    ReadExportSettings();
    ReadFolders();
    ReadRecord(RegProgramKey, ValWindows, WindowPositions);
    ReadRecord(RegProgramKey, ValTopWindows, TopWindows);
    ReadRecentFiles();
    RegProgramKey.flush(); // keys created on a first start reach the file
}

} // namespace qv2
