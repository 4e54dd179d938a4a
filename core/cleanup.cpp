#include "core/cleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "core/engine_link.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

using UsedTable = std::array<bool, 256>;

UsedTable AllUsed() {
    UsedTable used{};
    used.fill(true);
    return used;
}

// Step 1. The blocks are detached under the render gate; once the renderer's row pointers have left them
// (updateRowPointers waits for a render in progress), they are freed. A pattern without block plays as empty.
UsedTable FreeUnusedPatterns() {
    UsedTable used{};
    const int length = std::min<int>(SongLength, MaxPatterns);
    for (int p = 0; p < length; ++p) used[OrderList[p]] = true;
    std::vector<u8*> detached;
    {
        const GateGuard gate;
        for (int p = 0; p < MaxPatterns; ++p) {
            if (used[p] || PatternData[p] == nullptr) continue;
            detached.push_back(PatternData[p]);
            PatternData[p] = nullptr;
        }
    }
    if (detached.empty()) return used;
    engineLink().updateRowPointers();
    { const GateGuard drained; }
    for (u8* block : detached) FreeSongBlock(block);
    return used;
}

// Step 2: the instruments that a cell of a used pattern names; every other existing one stops existing.
UsedTable FreeUnusedInstruments(const UsedTable& patterns) {
    UsedTable used{};
    const bool xm = ModuleMode == 1;
    const int cellSize = xm ? XMCellSize : NativeCellSize;
    const int rowSize = xm ? XMRowSize : NativeRowSize;
    const int tracks = std::min<int>(NumTracks, MaxSongTracks);
    for (int p = 0; p < MaxPatterns; ++p) {
        const u8* block = PatternData[p];
        if (!patterns[p] || block == nullptr) continue;
        const int rows = std::min<int>(PatternRows[p], MaxRows);
        for (int r = 0; r < rows; ++r)
            for (int t = 0; t < tracks; ++t) used[block[r * rowSize + t * cellSize + 1]] = true;
    }
    for (int i = 1; i <= MaxInstruments; ++i) {
        if (used[i] || InstrumentUsed[i - 1] == 0) continue;
        Instruments[i].SlotCount = 0;
        InstrumentUsed[i - 1] = 0;
    }
    FillInstrumentList();
    return used;
}

// The sample's data are detached, its voices silenced (which waits for a render that may still read them)
// and the block freed.
template <class Header>
void FreeSample(std::atomic<s8*>& slot, Header& header, u8 instrument, u16 sample, bool xm) {
    s8* data = slot.exchange(nullptr);
    engineLink().stopVoices(instrument, sample, xm);
    FreeSampleData(data);
    header.Size = 0;
    header.Frames = 0;
}

// Step 3, native mode: the drum samples while the drum section is on, and the samples of the slots that the
// note maps of the used existing instruments name.
void FreeUnusedBankSamples(const UsedTable& instruments) {
    UsedTable used{};
    if (DrumsEnabled != 0)
        for (const u16 s : DrumSamples)
            if (s < NumBankSamples) used[s] = true;
    for (int i = 1; i <= MaxInstruments; ++i) {
        if (!instruments[i] || InstrumentUsed[i - 1] == 0) continue;
        for (const u8 slot : Instruments[i].NoteMap)
            if (slot < NumSlots) used[InstrumentSlots[i][slot].Sample] = true;
    }
    for (int s = 0; s < NumBankSamples; ++s)
        if (!used[s] && SampleData[s].load() != nullptr)
            FreeSample(SampleData[s], SampleHeaders[s], 0, static_cast<u16>(s), false);
}

// Step 3, XM mode: each used instrument keeps the samples its note map names.
void FreeUnusedXMSamples(const UsedTable& instruments) {
    for (int i = 1; i <= MaxXMInstruments; ++i) {
        std::array<bool, XMSamplesPerInstrument> used{};
        if (instruments[i])
            for (const u8 s : Instruments[i].NoteMap)
                if (s < XMSamplesPerInstrument) used[s] = true;
        for (int j = 0; j < XMSamplesPerInstrument; ++j)
            if (!used[j] && XMSampleData[i][j].load() != nullptr)
                FreeSample(XMSampleData[i][j], XMSampleHeaders[i][j], static_cast<u8>(i), static_cast<u16>(j),
                           true);
    }
}

// Every sample of the mode with its data slot, header, instrument and number.
template <class F>
void EachSample(bool xm, F&& f) {
    if (xm) {
        for (int i = 1; i <= MaxXMInstruments; ++i)
            for (int j = 0; j < XMSamplesPerInstrument; ++j)
                f(XMSampleData[i][j], XMSampleHeaders[i][j], static_cast<u8>(i), static_cast<u16>(j));
    } else {
        for (int s = 0; s < NumBankSamples; ++s)
            f(SampleData[s], SampleHeaders[s], u8{0}, static_cast<u16>(s));
    }
}

// The sample's data moved into a block of `length` bytes (length < Size): its voices silenced first, then
// the header and the new block put in place together. When memory is short the sample stays as it was.
template <class Header>
void CutSample(std::atomic<s8*>& slot, Header& header, u8 instrument, u16 sample, bool xm,
               std::uint64_t length) {
    s8* old = slot.exchange(nullptr);
    engineLink().stopVoices(instrument, sample, xm);
    s8* fresh = ResizeSampleData(old, header.Size, length);
    const GateGuard gate;
    if (fresh == nullptr) {
        slot.store(old);
        return;
    }
    header.Size = static_cast<u32>(length);
    header.Frames = static_cast<u32>(length / header.BytesPerFrame);
    // Copies: std::min takes references, and the packed fields are not aligned.
    const u32 frames = header.Frames;
    const u32 end = std::min(u32{header.LoopEnd}, frames);
    header.LoopEnd = end;
    header.LoopStart = std::min(u32{header.LoopStart}, end);
    slot.store(fresh);
}

// Steps 4 and 5 for every sample with data and a frame size.
void CutSamples(const CleanupSteps& steps, bool xm) {
    EachSample(xm, [&](std::atomic<s8*>& slot, auto& header, u8 instrument, u16 sample) {
        const u32 frameSize = header.BytesPerFrame;
        if (frameSize == 0) return;
        if (steps.silences) {
            const s8* data = slot.load();
            if (data == nullptr) return;
            const std::uint64_t trimmed = TrimmedLength(data, frameSize, header.Size);
            if (trimmed != header.Size) CutSample(slot, header, instrument, sample, xm, trimmed);
        }
        if (steps.loops && header.LoopType != 0 && slot.load() != nullptr) {
            const std::uint64_t kept = (std::uint64_t{header.LoopEnd} + 32) * frameSize;
            if (kept < header.Size) CutSample(slot, header, instrument, sample, xm, kept);
        }
    });
}

} // namespace

std::uint64_t TrimmedLength(const s8* data, u32 frameSize, std::uint64_t byteCount) {
    if (frameSize == 0) return 0;
    std::uint64_t frames = byteCount / frameSize;
    if (data == nullptr) return frames * frameSize;
    const auto* bytes = reinterpret_cast<const u8*>(data);
    const auto silent = [&](std::uint64_t frame) {
        const u8* p = bytes + frame * frameSize;
        return std::all_of(p, p + frameSize, [](u8 b) { return b == 0; });
    };
    while (frames > 1 && silent(frames - 1)) --frames;
    return frames * frameSize;
}

void RunCleanup(const CleanupSteps& steps) {
    const bool xm = ModuleMode == 1;
    const UsedTable patterns = steps.patterns ? FreeUnusedPatterns() : AllUsed();
    const UsedTable instruments = steps.instruments ? FreeUnusedInstruments(patterns) : AllUsed();
    if (steps.samples) {
        if (xm)
            FreeUnusedXMSamples(instruments);
        else
            FreeUnusedBankSamples(instruments);
    }
    if (steps.silences || steps.loops) CutSamples(steps, xm);

    UiHooks& hooks = ui();
    hooks.patternReplaced();
    if (xm)
        hooks.xmSampleNumberChanged();
    else
        hooks.sampleNumberChanged();
    hooks.sampleEditorReset();
    hooks.instrumentEditorRefresh();
    hooks.browserSongTreeChanged();
    hooks.drumsSampleListChanged();
}

} // namespace qv2
