// Settings kept with the configuration (read at start-up and by the options dialog's Load, written by the
// options dialog's Save and at exit): language, option and display bytes, recent files, folders, window
// places. Output and MIDI settings are in audio_settings.h, colours in config_colors.h, export defaults in
// config_export.h.
#pragma once

#include "core/config_values.h"
#include "core/song_types.h"

namespace qv2 {

inline u16 Language = 0; // 0 French, 1 English

// Option bytes as stored (1 = on); bytes 0..13 are the options dialog's check boxes.
enum OptionIndex : int {
    OptDisplayLogo = 0,
    OptSaveConfigOnQuit = 1,
    OptPlayAfterLoad = 2,
    OptAutoInstrument = 3,
    OptConfirmOverwrite = 4,
    OptCreateBackups = 5,
    OptKeyjazz = 6,
    OptBrowserReplace = 7,
    OptStopOnOverload = 8,
    OptStartStopSameKey = 9,
    OptMultichannelEdit = 10,
    OptSampleNoteDetection = 11,
    OptConfirmDeleteLinkedSamples = 12,
    OptNoPreviewDuringPlayback = 13,
    OptGridCreated = 15, // cleared when the pattern grid is created; not otherwise used
};
inline u8 Options[16] = {};

// Display flag bytes as stored. Bytes 8..14 are unused; byte 14 is always stored as 0.
enum DisplayIndex : int {
    DispShowZeroes = 0,
    DispTrackNumbering = 1,
    DispFramework = 2,
    DispHexadecimal = 3,
    Disp256Colors = 4, // 256-colour icons
    DispFlatButtons = 5,
    DispCursorPosition = 6,
    DispShowMarks = 7,
    DispAlwaysZero = 14,
    DispFullScreen = 15, // the main window maximised without caption
};
inline u8 Display[16] = {};

// The four display settings stored with the display flags.
inline u8 VUStyle = 0;       // meter style 0..3
inline u8 PatternInMain = 1; // the pattern editor docked in the main window
inline u8 DisplayMode = 0;   // logo area: 2 scope, 3 track scopes, anything else the logo
inline s32 PatternFont = 0;  // pattern font 0..6
inline constexpr u8 MaxVUStyle = 3;
inline constexpr s32 MaxPatternFont = 6;

// Recent files of the File menu, most recent first.
inline constexpr int MaxRecentFiles = 16;
inline u8 RecentFileCount = 8; // entries shown, 0..16
inline ShortString<255> RecentFiles[MaxRecentFiles];

// Configured default folders.
inline ShortString<255> ModuleFolder;
inline ShortString<255> SampleFolder;
inline ShortString<255> InstrumentFolder;
// Folders of the last files used by the file dialogs; the main window starts them from the configured ones.
inline ShortString<255> LastModuleFolder;
inline ShortString<255> LastInstrumentFolder;
inline ShortString<255> LastSampleFolder;
inline ShortString<255> LastPatternFolder;

// Window rectangles, restored at creation when the stored width is not 0.
enum WindowIndex : int {
    WinMain = 0,
    WinPatterns = 1,
    WinDrums = 2,
    WinInstruments = 3,
    WinSamples = 4,
    WinAutomation = 5,
    WinMixer = 6,
    WinTrackEffects = 7,
    WinBrowser = 8,
};
inline constexpr int NumWindowPositions = 9;
inline TWindowPosition WindowPositions[NumWindowPositions] = {};
// For the tool windows 1..8 (numbered as WindowPositions): -1 keeps the window on top of the main window.
inline s32 TopWindows[16] = {};

} // namespace qv2
