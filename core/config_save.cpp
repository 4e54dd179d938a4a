// SaveConfiguration, SaveRecentFilesAndBuild and SaveColorSchemes.
#include <cstring>
#include <vector>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_io.h"
#include "core/config_state.h"

namespace qv2 {

// Writes the live settings back under the names that ReadConfiguration reads. The language, the
// recent files, the export record and the colour schemes are not written here;
// SaveRecentFilesAndBuild and SaveColorSchemes handle the last three.
void SaveConfiguration() {
    // On a screen of fewer colours the session forces flag 4 and the key colours; the user's own are stored.
    if (ColorDepth >= MinTrueColorDepth) {
        SavedDisplay4 = Display[Disp256Colors];
        KeyColorBlack = ColorTable[ColKeyBlack];
        KeyColorWhite = ColorTable[ColKeyWhite];
    }
    WriteRecord(RegProgramKey, ValWindows, WindowPositions);
    WriteRecord(RegProgramKey, ValTopWindows, TopWindows);

    RegFoldersKey.setString(ValModulesFolder, ModuleFolder.view());
    RegFoldersKey.setString(ValSamplesFolder, SampleFolder.view());
    RegFoldersKey.setString(ValInstrumentsFolder, InstrumentFolder.view());

    // An automatically picked device is stored as empty text, a named one by its name. With no
    // device name at all, the stored value is left alone, not erased; the MIDI input below follows
    // the same rule.
    if (!AutomaticOutputDevice.empty() && FieldView(OutputDeviceName) == AutomaticOutputDevice)
        RegProgramKey.setString(ValWaveOutDevice, ""); // still none chosen by the user
    else if (!FieldView(OutputDeviceName).empty())
        RegProgramKey.setString(ValWaveOutDevice, FieldView(OutputDeviceName));
    if (!FieldView(MidiInDeviceName).empty())
        RegProgramKey.setString(ValMidiInDevice, FieldView(MidiInDeviceName));

    WriteRecord(RegProgramKey, ValWaveOutOptions, StoredWaveOutOptions());
    WriteRecord(RegProgramKey, ValMidiOptions, MidiOptions);
    WriteRecord(RegProgramKey, ValKeyboardFunctions, KeyboardFunctions);
    WriteRecord(RegProgramKey, ValOptions, Options);
    WriteRecord(RegProgramKey, ValBuildingPreferences, StoredBuildingPreferences());
    RegProgramKey.setDword(ValLastFiles, RecentFileCount);

    TColor colors[NumColors];
    // The user's key colours go into a copy, so saving does not disturb the colours that the
    // session is showing.
    std::memcpy(colors, ColorTable, sizeof colors);
    colors[ColKeyBlack] = KeyColorBlack;
    colors[ColKeyWhite] = KeyColorWhite;
    WriteRecord(RegColorsKey, "", colors);

    TDisplayValue display = StoredDisplay();
    // As with the key colours, the user's flag replaces the session's in the record only, and
    // Display stays unchanged.
    display.Flags[Disp256Colors] = SavedDisplay4;
    WriteRecord(RegProgramKey, ValDisplay, display);
    RegProgramKey.flush();
}

// Updates one byte of the stored options and writes the others back as they were read, so option
// changes that the user has not saved stay out of the registry. When the value cannot be read,
// nothing is written.
void RecordSaveOnQuitOption() {
    u8 options[sizeof Options];
    u32 size = 0;
    if (RegProgramKey.queryValue(ValOptions, std::as_writable_bytes(std::span(options)), &size) !=
        RegStatus::Success)
        return;
    // The stored length is kept, because size is also the length written back. A value of 0 or 1
    // bytes has no place for this flag, which is byte 1, and returns unchanged.
    if (size > OptSaveConfigOnQuit) options[OptSaveConfigOnQuit] = Options[OptSaveConfigOnQuit];
    RegProgramKey.setValue(ValOptions, RegType::Binary, std::as_bytes(std::span(options, size)));
    RegProgramKey.flush();
}

void SaveRecentFilesAndBuild() {
    // Empty entries are not written: older values under their names stay.
    for (int i = 0; i < MaxRecentFiles; ++i)
        if (!RecentFiles[i].empty()) RegLastFilesKey.setString(RecentFileValueName(i), RecentFiles[i].view());
    if (!ExportSettings.FileName.empty())
        RegProgramKey.setString(ValLastBuiltFile, ExportSettings.FileName.view());
    // Writes the same slice of the record that ReadExportSettings fills, so both must use the same
    // offset and length. The file name has its own text value.
    RegProgramKey.setValue(
        ValLastBuildParams, RegType::Binary,
        std::as_bytes(std::span(&ExportSettings, 1)).subspan(ExportParamsOffset, ExportParamsBytes));
    RegProgramKey.flush();
}

void SaveColorSchemes() {
    // Collect the names first, then delete: deleting while enumerating by index would skip the value that
    // moves into the place of each deleted one.
    std::vector<std::string> named;
    std::string name;
    // The unnamed value is kept off the list because it holds the colour table that
    // SaveConfiguration writes; deleting it would lose the user's colours.
    for (u32 i = 0; RegColorsKey.enumValue(i, name, {}) == RegStatus::Success; ++i)
        if (!name.empty()) named.push_back(name);
    for (const auto& n : named) RegColorsKey.deleteValue(n);
    // With the old names gone, schemes that were removed or renamed do not come back on the next
    // read. An entry without a name is a free slot and is skipped.
    for (const TColorScheme& scheme : ColorSchemes)
        if (!scheme.Name.empty())
            RegColorsKey.setValue(scheme.Name.view(), RegType::Binary, SchemeColorBytes(scheme));
    RegColorsKey.flush();
}

} // namespace qv2
