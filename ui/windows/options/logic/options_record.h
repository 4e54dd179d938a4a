// What the options dialog shows, as one record: filled from the settings when the dialog opens (Loading),
// edited by the controls, and compared back at Apply (apply_plan.h). Free of widgets: the dialog maps its
// controls to these fields.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_colors.h"
#include "core/song_types.h"
#include "ui/windows/shared/logic/export_quality.h"

namespace qv2 {

inline constexpr int OptionLines = 14;
inline constexpr int DisplayLines = 8;
inline constexpr int FunctionKeyRows = 8;
inline constexpr int MinRecentFiles = 0;
inline constexpr int MaxBufferLengthMs = 300;
inline constexpr int MinBufferLengthMs = 2;
inline constexpr int BufferLengthStep = 5;
inline constexpr int MaxGain = 12;
// The device name stored when no line is selected.
inline constexpr std::string_view NoDeviceName = "no device";

// The audio page's frequency lines: the export's first four (11 025 .. 48 000 Hz).
inline constexpr std::span<const FrequencyLine> AudioFrequencyLines{ExportFrequencyLines.data(), 4};

// A line of the device list: the playback devices found at start-up (Wave Out), then the ring devices
// (DirectSound). Both lists carry the same names: a line is the pair of name and kind.
enum class DeviceKind : u8 { WaveOut, DirectSound };
struct DeviceChoice {
    std::string name;
    DeviceKind kind = DeviceKind::WaveOut;
    bool operator==(const DeviceChoice&) const = default;
};
struct DeviceLine {
    DeviceChoice device;
    std::string description;
};
std::vector<DeviceLine> OutputDeviceLines();
// The line of that name and kind; -1 when there is none.
int DeviceLineOf(const std::vector<DeviceLine>& lines, const DeviceChoice& device);

struct OptionsRecord {
    // ---- General ----
    std::array<std::string, 3> folders; // modules, samples, instruments
    std::array<bool, OptionLines> options{};
    int recentFiles = 8;
    // ---- Audio ----
    std::optional<DeviceChoice> device; // no line selected: nothing
    bool bits16 = true;
    bool stereo = true;
    std::string frequency; // the frequency box's text
    int buffers = 4;
    int bufferMs = 80;
    bool callback = false;
    bool minimumDelay = false;
    bool accurateDevice = false;
    int gain = 4;
    bool lowerAutomatically = false;
    int mixingMethod = -1; // index in MixingMethods; -1: no line selected
    bool polyphony = true;
    bool trackEffects = true;
    bool ramping = true;
    bool hqFilters = false;
    // ---- MIDI ----
    std::optional<std::string> midiPort; // no line selected: nothing
    bool recordVelocity = false;
    bool recordKeyReleases = false;
    // ---- Wave Export ----
    int exportFormatLine = DefaultExportFormatLine;
    std::string exportFrequency;
    int exportMixingMethod = -1;
    bool exportPolyphony = true;
    bool exportTrackEffects = true;
    // ---- Display ----
    std::array<TColor, NumColors> colors{};
    int font = 0;
    std::array<bool, DisplayLines> display{};
    int meterStyle = 0;

    bool operator==(const OptionsRecord&) const = default;
};

// The record of the current settings, with the device and MIDI lines the dialog offers. A setting a control
// cannot show is shown as the control can (a buffer length outside 2..300 ms, 4 bytes per sample, a device
// or port not in the lists: no line). Below 15 bits per pixel the gradient meter styles show, and are
// stored, as style 0.
OptionsRecord LoadOptionsRecord(const std::vector<DeviceLine>& devices,
                                const std::vector<std::string>& midiPorts);

// The frequency text shown for a rate: the line's caption when a line has that rate, else "<rate> Hz".
std::string FrequencyBoxText(std::span<const FrequencyLine> lines, u32 rate);

// The output rate a frequency text gives: nothing below 5000 Hz (the rate stays), 65535 above it (the stored
// rate has 16 bits).
std::optional<u32> AudioRateFromText(std::string_view text);

// Whether a mixing method is offered for playback (bit 0) or export (bit 1).
bool MixingMethodOffered(int method, bool forExport);

} // namespace qv2
