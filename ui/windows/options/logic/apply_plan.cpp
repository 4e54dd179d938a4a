/*
 * Turns the differences between records and stored settings into an ApplyPlan, and writes no
 * setting itself. Output, cursor and MIDI differences are taken against the record as shown, while
 * the mixing method, filter length and change flags are taken against the stored values. The plan
 * must therefore be made before ApplyOptions overwrites those values, or the change flags would
 * come out empty.
 */
#include "ui/windows/options/logic/apply_plan.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/config_colors.h"
#include "core/config_state.h"
#include "ui/windows/options/logic/buffer_length.h"

namespace qv2 {
namespace {

constexpr u32 PlainFilterLength = 12;
constexpr u32 LongFilterLength = 48;

// A text that gives no rate stands for the current MixFreq, so it neither changes the rate nor
// causes a restart by itself when that is the rate shown.
u32 RateOf(const std::string& text) {
    return AudioRateFromText(text).value_or(MixFreq);
}

bool AnyColorDiffers(const OptionsRecord& r, std::initializer_list<int> indexes) {
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](int i) { return r.colors[static_cast<std::size_t>(i)] != ColorTable[i]; });
}

bool AnyDisplayDiffers(const OptionsRecord& r, std::initializer_list<int> indexes) {
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](int i) { return r.display[static_cast<std::size_t>(i)] != (Display[i] != 0); });
}

// Rates are compared as numbers, so two spellings of one rate are equal. The minimum delay and
// accurate device options are left out because they can be set without a restart.
bool OutputDiffers(const OptionsRecord& e, const OptionsRecord& s) {
    return e.device != s.device || e.bits16 != s.bits16 || e.stereo != s.stereo ||
           RateOf(e.frequency) != RateOf(s.frequency) || e.buffers != s.buffers || e.bufferMs != s.bufferMs ||
           e.hqFilters != s.hqFilters || e.callback != s.callback;
}

OutputPlan MakeOutputPlan(const OptionsRecord& e) {
    OutputPlan o;
    if (e.device) {
        o.deviceName = e.device->name;
        o.directSound = e.device->kind == DeviceKind::DirectSound;
    } else {
        // With no line selected the driver kind stays as stored, and resume = false makes
        // RestartOutput stop playback for good.
        o.deviceName = NoDeviceName;
        o.directSound = UseDirectSound != 0;
        o.resume = false;
    }
    o.callback = e.callback ? 1 : 0;
    o.minimumDelay = e.minimumDelay ? 1 : 0;
    o.accurateDevice = e.accurateDevice ? 1 : 0;
    o.bytesPerSample = e.bits16 ? 2 : 1;
    o.channels = e.stereo ? 2 : 1;
    o.rate = RateOf(e.frequency);
    o.blockAlign = u32{o.bytesPerSample} * o.channels;
    // Count and length are clamped before any size is derived from them, so bytes, frames and ring
    // agree.
    o.bufferCount = static_cast<u32>(std::clamp<int>(e.buffers, MinWaveBuffers, MaxWaveBuffers));
    o.bufferMs = std::clamp(e.bufferMs, MinBufferLengthMs, MaxBufferLengthMs);
    // For Wave Out with the callback at 44100 Hz, 16-bit stereo, 80 ms: 3528 frames of 4 bytes
    // make 14112 bytes, and four such buffers a ring of 56448.
    o.bufferBytes =
        BufferBytesFor(o.bufferMs, o.rate, o.blockAlign, BufferDoubled(o.directSound, e.callback));
    o.bufferFrames = o.bufferBytes / o.blockAlign;
    o.ringBytes = o.bufferBytes * o.bufferCount;
    const u32 filter = e.hqFilters ? LongFilterLength : PlainFilterLength;
    // Left empty when the length stays, which spares RestartOutput the recalculation of the track
    // effects.
    if (filter != FilterLength) o.filterLength = filter;
    return o;
}

} // namespace

ApplyPlan MakeApplyPlan(const OptionsRecord& edited, const OptionsRecord& shown) {
    ApplyPlan plan;
    // -1 means no line is selected, and the stored method is then kept.
    plan.mixingMethodChanged = edited.mixingMethod >= 0 && edited.mixingMethod != MixingMethodIndex;
    // A restart plan already carries both cursor options, so they are looked at separately only
    // when there is no restart.
    if (OutputDiffers(edited, shown))
        plan.restart = MakeOutputPlan(edited);
    else
        plan.cursorOptionsOnly =
            edited.minimumDelay != shown.minimumDelay || edited.accurateDevice != shown.accurateDevice;
    plan.midiReopen = edited.midiPort != shown.midiPort || edited.recordVelocity != shown.recordVelocity ||
                      edited.recordKeyReleases != shown.recordKeyReleases;

    if (AnyColorDiffers(edited, {0, 1, 2, 3, 8, 9, 10, 11, 12})) plan.changes |= ColorsChanged;
    if (edited.meterStyle != VUStyle || AnyColorDiffers(edited, {ColMeterLow, ColMeterHigh}))
        plan.changes |= MeterChanged;
    if (AnyColorDiffers(edited, {ColKeyBlack, ColKeyWhite})) plan.changes |= KeyboardChanged;
    if (AnyDisplayDiffers(edited, {0, 1, 2, 3, 7})) plan.changes |= DisplayChanged;
    if (edited.font != PatternFont) plan.changes |= FontChanged;
    return plan;
}

} // namespace qv2
