/*
 * Resolves a sample address to its entry in the bank or XM tables and stages a load beside that
 * entry until it can replace it. The accessors of SampleTarget index the tables without checks, so
 * the ranges rest on Of. A PendingSample copies the target's header when built, and its setters
 * change just that copy, in the bank or XM form that withHeader picks. The format has to be set
 * before the data, because setData derives the frame count from it. Nothing reaches the tables
 * before commit.
 */
#include "formats/samples/sample_target.h"

#include <algorithm>

#include "core/panel_rules.h"
#include "core/render_gate.h"
#include "core/song_state.h"
#include "formats/native/bank_samples.h"

namespace qv2 {

// XM instruments count from 1 and their slots from 0: instrument 1 with slot 15 passes, instrument
// 0 or slot 16 gives nullopt. A bank address is taken as it is.
std::optional<SampleTarget> SampleTarget::Of(u8 instrument, u8 slot, u8 kind) {
    if (kind == 0) return SampleTarget{instrument, slot, false};
    if (instrument == 0 || instrument > MaxXMInstruments || slot >= XMSamplesPerInstrument)
        return std::nullopt;
    return SampleTarget{instrument, slot, true};
}

// The reference is to the table's own atomic pointer, so a store through it changes the live
// sample.
std::atomic<s8*>& SampleTarget::data() const {
    return xm ? XMSampleData[instrument][slot] : SampleData[slot];
}

TSampleHeader& SampleTarget::bankHeader() const {
    return SampleHeaders[slot];
}

TXMSampleHeader& SampleTarget::xmHeader() const {
    return XMSampleHeaders[instrument][slot];
}

std::string SampleTarget::name() const {
    return xm ? XMSampleNames[instrument][slot].str() : SampleNames[slot].str();
}

SampleShape ShapeOf(const SampleTarget& t) {
    if (t.xm) {
        const TXMSampleHeader& h = t.xmHeader();
        return {h.Size, h.Frames, h.Rate, h.BytesPerSample, h.Channels, h.BytesPerFrame};
    }
    const TSampleHeader& h = t.bankHeader();
    return {h.Size, h.Frames, h.Rate, h.BytesPerSample, h.Channels, h.BytesPerFrame};
}

// The copy in the other form stays zeroed.
PendingSample::PendingSample(const SampleTarget& target) : target_(target) {
    if (target.xm)
        xm_ = target.xmHeader();
    else
        bank_ = target.bankHeader();
}

u8 PendingSample::bytesPerSample() const {
    return withHeader([](const auto& h) { return h.BytesPerSample; });
}
u8 PendingSample::channels() const {
    return withHeader([](const auto& h) { return h.Channels; });
}
u8 PendingSample::bytesPerFrame() const {
    return withHeader([](const auto& h) { return h.BytesPerFrame; });
}

// Frames is not recomputed here, so a format set after setData would leave it stale.
void PendingSample::setFormat(u8 bytesPerSample, u8 channels) {
    withHeader([&](auto& h) {
        h.BytesPerSample = bytesPerSample;
        h.Channels = channels;
        h.BytesPerFrame = static_cast<u8>(bytesPerSample * channels);
    });
}

void PendingSample::setRate(u32 rate) {
    // An XM header's 16 bits take a higher rate halved, its relative note raised to keep the pitch.
    if (target_.xm)
        xm_.Rate = FitXMRate(rate, xm_.RelativeNote);
    else
        bank_.Rate = rate;
}

void PendingSample::setData(SampleBlock data, u32 size) {
    // A sample without bytes has no block.
    data_ = size != 0 ? std::move(data) : nullptr;
    withHeader([&](auto& h) {
        h.Size = size;
        // 4000 bytes at 4 bytes per frame give 1000 frames; a format not yet set gives 0 instead
        // of a division by zero.
        h.Frames = h.BytesPerFrame != 0 ? size / h.BytesPerFrame : 0;
    });
}

// The points are stored unchecked, as the data may not be set yet; commit trims them.
void PendingSample::setLoop(u8 type, u32 start, u32 end) {
    withHeader([&](auto& h) {
        h.LoopType = type;
        h.LoopStart = start;
        h.LoopEnd = end;
    });
}

void PendingSample::defaultVolume() {
    if (target_.xm) {
        if (xm_.Volume == 0) xm_.Volume = DefaultXMVolume;
    } else if (bank_.Volume == 0) {
        bank_.Volume = DefaultBankVolume;
    }
}

void PendingSample::clearXMFineTune() {
    if (target_.xm) xm_.FineTune = 0;
}

namespace {

// With 1000 frames a loop 800..1200 becomes 800..1000, and 1100..1200 collapses to 1000..1000.
template <class Header>
void keepLoopInside(Header& h) {
    // Copies: std::min takes references, and the packed fields are not aligned.
    const u32 frames = h.Frames;
    const u32 end = std::min(u32{h.LoopEnd}, frames);
    h.LoopEnd = end;
    h.LoopStart = std::min(u32{h.LoopStart}, end);
}

} // namespace

// Meant to run once: the block is given away here, so a second call would store an empty sample.
void PendingSample::commit() {
    if (!data_) setData(nullptr, 0); // a file without sound data
    // Needs the final Frames, hence after the setData above, which sets it to 0 for a sample
    // without data.
    keepLoopInside(bank_);
    keepLoopInside(xm_);
    // The old data goes first (its voices silenced), so no render sees the new header with it.
    std::atomic<s8*>& slot = target_.data();
    ReplaceSampleData(slot, nullptr, target_.instrument, target_.slot, target_.xm);
    {
        GateGuard gate;
        if (target_.xm)
            target_.xmHeader() = xm_;
        else
            target_.bankHeader() = bank_;
        slot.store(data_.release());
    }
    // A file that brought no name leaves the old one in place.
    if (name_) {
        if (target_.xm)
            XMSampleNames[target_.instrument][target_.slot] = *name_;
        else
            SampleNames[target_.slot] = *name_;
    }
    if (fileTime_) SampleFileTimes[target_.slot] = *fileTime_;
}

} // namespace qv2
