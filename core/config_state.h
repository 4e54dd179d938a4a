// Settings kept with the configuration (read at start-up, written by the options dialog and at exit).
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline u16 Language = 0; // 0 French, 1 English

// Option bytes as stored; bytes 0..13 are the options dialog's check boxes.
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
};
inline u8 Options[16] = {};

// Display flag bytes as stored.
enum DisplayIndex : int {
    DispShowZeroes = 0,
    DispTrackNumbering = 1,
    DispFramework = 2,
    DispHexadecimal = 3,
    Disp256Colors = 4,
    DispFlatButtons = 5,
    DispCursorPosition = 6,
    DispShowMarks = 7,
    DispFullScreen = 15,
};
inline u8 Display[16] = {};

} // namespace qv2
