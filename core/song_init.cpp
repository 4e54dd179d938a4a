// Start-up of the song model: the tables that never change after it, then an empty song.
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/zero_fill.h"

namespace qv2 {

namespace {

constexpr const char* NoteLetters[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                         "F#", "G-", "G#", "A-", "A#", "B-"};

void fillNoteNames() {
    for (int n = 1; n <= 108; ++n) {
        const char octave[2] = {static_cast<char>('0' + (n - 1) / 12), 0};
        NoteNames[n - LowestNoteName] = std::string(NoteLetters[(n - 1) % 12]) + octave;
    }
    // The octave below C-0: "C--1" for -11 up to "B--1" for 0.
    for (int n = 0; n >= LowestNoteName; --n)
        NoteNames[n - LowestNoteName] = std::string(NoteLetters[n + 11]) + "-1";
}

// Glyph codes of the pattern fonts (strips of 536 pixels) to x offsets, and the note and character maps.
void fillGlyphTables() {
    for (int i = 0; i <= 12; ++i) GlyphOffsets[i] = static_cast<u16>(16 * i);
    for (int i = 13; i <= 22; ++i) GlyphOffsets[i] = static_cast<u16>(208 + 8 * (i - 13));
    constexpr u16 fixed[][2] = {{23, 176}, {24, 192}, {25, 32},  {26, 48},  {27, 80},  {28, 96},
                                {29, 304}, {30, 320}, {31, 288}, {32, 288}, {33, 528}, {34, 128}};
    for (const auto& f : fixed) GlyphOffsets[f[0]] = f[1];
    for (int i = 35; i <= 59; ++i) GlyphOffsets[i] = static_cast<u16>(328 + 8 * (i - 35));

    for (int c = 0; c <= 9; ++c) CharGlyphOffsets['0' + c] = GlyphOffsets[13 + c];
    for (int c = 0; c <= 5; ++c) CharGlyphOffsets['A' + c] = GlyphOffsets[23 + c];
    for (int c = 0; c <= 19; ++c) CharGlyphOffsets['G' + c] = GlyphOffsets[34 + c];

    NoteGlyphs[0] = 0;
    OctaveGlyphs[0] = 0;
    for (int n = 1; n <= 96; ++n) {
        NoteGlyphs[n] = static_cast<u8>((n - 1) % 12 + 1);
        OctaveGlyphs[n] = static_cast<u8>((n - 1) / 12 + 13);
    }
    NoteGlyphs[NoteKeyOff] = 29;
    OctaveGlyphs[NoteKeyOff] = 30;
    for (int n = 98; n <= 255; ++n) {
        NoteGlyphs[n] = 32;
        OctaveGlyphs[n] = 31;
    }
}

// Fills a ratio table outwards from its 1.0 entry, each product rounded to single precision before the next.
template <std::size_t N>
void fillRatios(float (&table)[N], std::size_t unity, double ratio) {
    table[unity] = 1.0f;
    for (std::size_t i = unity + 1; i < N; ++i)
        table[i] = static_cast<float>(static_cast<long double>(table[i - 1]) * ratio);
    for (std::size_t i = unity; i > 0; --i)
        table[i - 1] = static_cast<float>(static_cast<long double>(table[i]) / ratio);
}

} // namespace

void InitSongModel() {
    ZeroFill(TrackClipBuf);
    ZeroFill(PattClipBuf);
    ZeroFill(BlockClipBuf);

    std::memset(TrackEffectEnabled, 0, sizeof TrackEffectEnabled);
    CurInstrument = 1;
    CurSample = 0;

    fillNoteNames();
    fillGlyphTables();

    FineRatio = std::exp(std::numbers::ln2 / 1536.0);
    SemitoneRatio = std::exp(std::numbers::ln2 / 12.0);
    fillRatios(NoteRatios, 177, SemitoneRatio);
    fillRatios(FineRatios, 128, FineRatio);

    ClearModule(ClearAll);

    for (int i = 0; i <= PreviewSample; ++i) SamplePtrs[i] = &SampleHeaders[i];
    // The preview slot in XM mode: the mode switch keeps it on the native preview header.
    SamplePtrs[PreviewSamplePtr] = &SampleHeaders[PreviewSample];
    InstrumentPtrs[0] = nullptr;
    for (int i = 1; i <= MaxInstruments; ++i) InstrumentPtrs[i] = &Instruments[i];

    ClipCount.store(0, std::memory_order_relaxed);
    ClipLamp.store(0, std::memory_order_relaxed);
    for (int d = 0; d < NumDrumTracks; ++d) DrumSamples[d] = static_cast<u16>(d);
}

} // namespace qv2
