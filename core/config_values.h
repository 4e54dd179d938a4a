// The settings as they are stored in the registry: value names and the byte layouts of the binary values.
// Every layout is read and written byte for byte (little-endian, packed).
#pragma once

#include <cstddef>
#include <string>

#include "core/song_types.h"

namespace qv2 {

// Keys under HKEY_CURRENT_USER.
inline constexpr char RegSoftwareName[] = "Software";
inline constexpr char RegMakerName[] = "Tolvanix";
inline constexpr char AppName[] = "Quorvalind"; // the product name: the program's key
inline constexpr char RegColorsName[] = "Colors";
inline constexpr char RegFoldersName[] = "Folders";
inline constexpr char RegLastFilesName[] = "LastFiles"; // a subkey and a value of the program's key

// Values of the program's key.
inline constexpr char ValMidiInDevice[] = "MidiInDevice";
inline constexpr char ValWaveOutOptions[] = "WaveOutOptions";
inline constexpr char ValWaveOutDevice[] = "WaveOutDevice";
inline constexpr char ValMidiOptions[] = "MidiOptions";
inline constexpr char ValKeyboardFunctions[] = "KeyboardFunctions";
inline constexpr char ValOptions[] = "Options";
inline constexpr char ValBuildingPreferences[] = "BuildingPreferences";
inline constexpr char ValLastFiles[] = "LastFiles";
inline constexpr char ValDisplay[] = "Display";
inline constexpr char ValLanguage[] = "Language";
inline constexpr char ValLastBuiltFile[] = "LastBuiltFile";
inline constexpr char ValLastBuildParams[] = "LastBuildParams";
inline constexpr char ValWindows[] = "Windows";
inline constexpr char ValTopWindows[] = "TopWindows";
// Values of "Folders".
inline constexpr char ValModulesFolder[] = "Modules";
inline constexpr char ValSamplesFolder[] = "Samples";
inline constexpr char ValInstrumentsFolder[] = "Instruments";

// Capacities of the string values, terminating zero included.
inline constexpr std::size_t DeviceNameBytes = 32;
inline constexpr std::size_t PathValueBytes = 256;

#pragma pack(push, 1)

// "WaveOutOptions".
struct TWaveOutOptionsValue {
    u8 BytesPerSample; // 1 or 2
    u8 Channels;       // 1 or 2
    u16 Rate;          // the low word of the output rate
    u8 MixingMethod;
    u8 BufferCount;  // the low byte of the buffer count
    u32 BufferBytes; // bytes per output buffer
    u8 CallbackThread;
    u8 Amplification; // shift 0..12
    u8 AutoAmplification;
    u8 Polyphony;
    u8 TrackEffects;
    u8 DirectSound;
    u8 DSWriteCursor;
    u8 EstimatePosition;
    u8 Ramping;
    u8 FilterLength; // the low byte of the filter's half length
};
static_assert(sizeof(TWaveOutOptionsValue) == 20);
static_assert(offsetof(TWaveOutOptionsValue, Rate) == 2);
static_assert(offsetof(TWaveOutOptionsValue, MixingMethod) == 4);
static_assert(offsetof(TWaveOutOptionsValue, BufferCount) == 5);
static_assert(offsetof(TWaveOutOptionsValue, BufferBytes) == 6);
static_assert(offsetof(TWaveOutOptionsValue, CallbackThread) == 10);
static_assert(offsetof(TWaveOutOptionsValue, Amplification) == 11);
static_assert(offsetof(TWaveOutOptionsValue, TrackEffects) == 14);
static_assert(offsetof(TWaveOutOptionsValue, DirectSound) == 15);
static_assert(offsetof(TWaveOutOptionsValue, Ramping) == 18);
static_assert(offsetof(TWaveOutOptionsValue, FilterLength) == 19);

// "BuildingPreferences": the export dialog's defaults.
struct TBuildingPreferences {
    u8 BytesPerSample;
    u8 Channels;
    s32 Frequency;
    u8 MixingMethod;
    u8 Unused; // written as 0, ignored when read
};
static_assert(sizeof(TBuildingPreferences) == 8);
static_assert(offsetof(TBuildingPreferences, Frequency) == 2);
static_assert(offsetof(TBuildingPreferences, MixingMethod) == 6);

// "Display".
struct TDisplayValue {
    u8 Flags[16];     // Display
    u8 VUStyle;       // meter style 0..3
    u8 PatternInMain; // the pattern editor docked in the main window
    u8 DisplayMode;   // logo area: 2 scope, 3 track scopes, else logo
    u8 PatternFont;   // the low byte of the pattern font index
};
static_assert(sizeof(TDisplayValue) == 20);
static_assert(offsetof(TDisplayValue, VUStyle) == 16);
static_assert(offsetof(TDisplayValue, PatternFont) == 19);

// An entry of "Windows" (nine of them) and of WindowPositions.
struct TWindowPosition {
    s16 Left;
    s16 Top;
    s16 Width;
    s16 Height;
};
static_assert(sizeof(TWindowPosition) == 8);
static_assert(offsetof(TWindowPosition, Height) == 6);

#pragma pack(pop)

// The values as the settings make them now (config_state.h, audio_settings.h, config_export.h).
TWaveOutOptionsValue StoredWaveOutOptions();
TBuildingPreferences StoredBuildingPreferences();
TDisplayValue StoredDisplay();

// The name of recent file `index` in the "LastFiles" key: two upper-case hexadecimal digits, "00".."0F".
std::string RecentFileValueName(int index);

} // namespace qv2
