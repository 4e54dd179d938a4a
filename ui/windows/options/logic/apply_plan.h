// What the options dialog's Apply does, decided from the record the dialog showed when it opened and the
// record its controls hold now: whether the output restarts (and with what buffer), whether only the cursor
// options changed, whether the MIDI input reopens, the mixing method, and which displays must show the new
// look (the change flags). ApplyOptions carries the plan out.
#pragma once

#include <optional>
#include <string>

#include "core/song_types.h"
#include "ui/windows/options/logic/options_record.h"

namespace qv2 {

// Which displays Apply changed.
enum OptionsChange : u8 {
    ColorsChanged = 1,    // colours 0..3 or 8..12
    FontChanged = 2,      // the pattern font
    DisplayChanged = 4,   // display flags 0..3 or 7
    MeterChanged = 8,     // the meter style or colours 4, 5
    KeyboardChanged = 16, // colours 6, 7
    AllChanges = 31,
};

// The output as a restart opens it again.
struct OutputPlan {
    std::string deviceName;
    bool directSound = false;
    bool resume = true; // no device: playback is not resumed
    u8 callback = 0;
    u8 minimumDelay = 0;
    u8 accurateDevice = 0;
    u8 bytesPerSample = 2;
    u8 channels = 2;
    u32 rate = 44100;
    u32 blockAlign = 4;
    u32 bufferCount = 4;
    int bufferMs = 80;
    u32 bufferBytes = 0;
    u32 bufferFrames = 0;
    u32 ringBytes = 0;
    std::optional<u32> filterLength; // set when it changes
};

struct ApplyPlan {
    bool mixingMethodChanged = false;
    std::optional<OutputPlan> restart;
    bool cursorOptionsOnly = false; // no restart, "Minimum delay" or "Accurate device" changed
    bool midiReopen = false;
    u8 changes = 0;
};

// `shown` is the record as the dialog showed it (at opening, or as last applied): a control left as it was
// shown changes nothing, whatever the stored value it could not show. The change flags compare with the
// stored display settings.
ApplyPlan MakeApplyPlan(const OptionsRecord& edited, const OptionsRecord& shown);

// Carries the plan out, in order: the plain settings and the mixing method; the output restarted (playback
// stopped and resumed in its state) or the cursor options set; the MIDI input reopened; the export defaults;
// the display settings (below 15 bits per pixel flag 4 off and black and white keys). The windows' refreshes
// are the dialog's (by plan.changes).
void ApplyOptions(const OptionsRecord& edited, const ApplyPlan& plan);

// The options dialog's Load: the output closed while the configuration is read again, then opened and
// playback resumed in its state.
void ReloadConfiguration();

} // namespace qv2
