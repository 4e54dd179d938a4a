/*
 * Builds a stress song in memory as a complete module image and writes it to disk in one go. The
 * requested length becomes a number of order entries, and the builder for the chosen format fills
 * a file spec with one saw sample and one 64-row pattern, which the order list plays again and
 * again. The three builders share the sample, the row count and the staggered note grid, so the
 * formats carry a comparable load.
 */
#include "stress_modules.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "support/module_images.h"

namespace qv2::bench {

namespace {

using test::Image;

constexpr int Rows = 64;
// A tick is 882 frames at 44100 Hz, or 20 ms, so a row takes 0.12 s and a pattern 7.68 s. A song
// given another speed or tempo would miss its requested length.
constexpr double RowSeconds = 6 * 882 / 44100.0; // speed 6 at 125 BPM
constexpr u32 SampleFrames = 2000;

// A looped 8-bit saw wave, signed.
Image sawWave() {
    // The wave repeats every 100 frames, so 2000 frames hold 20 whole cycles and the loop joins
    // without a jump. Frame 0 gives -128 and frame 99 gives 125.
    Image data(SampleFrames);
    for (u32 k = 0; k < SampleFrames; ++k) data[k] = static_cast<u8>((k * 256 / 100) - 128);
    return data;
}

// Rounds up to whole patterns: 60 s needs 7.8, hence 8. Zero seconds still gives one.
int patternCount(double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds / (Rows * RowSeconds))));
}

Image itSong(int channels, int patterns) {
    test::ITFileSpec f;
    f.title = "IT stress";
    test::ITInstrumentSpec ins;
    ins.name = "Fading";
    ins.newNoteAction = 3; // note fade
    ins.fadeOut = 16;
    ins.envelopes[0] = {.flags = 1, .count = 3, .nodes = {{64, 0}, {48, 30}, {24, 200}}};
    f.instruments = {ins};
    f.samples = {{.name = "Saw",
                  .flags = 1 | 16,
                  .loopStart = 0,
                  .loopEnd = SampleFrames,
                  .rate = 22050,
                  .data = sawWave()}};
    std::vector<test::ITNote> notes;
    // Channel 0 plays on rows 0, 4, 8 and channel 1 on rows 3, 7, 11, so the note starts spread
    // evenly over the rows.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < channels; ++c)
            if ((r + c) % 4 == 0)
                notes.push_back(
                    {static_cast<u8>(r), static_cast<u8>(c), static_cast<u8>(48 + (c + r) % 24), 1});
    f.patterns = {{.packed = test::itPattern(notes, Rows)}};
    f.orders.assign(static_cast<std::size_t>(patterns), 0);
    return test::itFile(f);
}

Image s3mSong(int channels, int patterns) {
    test::S3MFileSpec f;
    f.title = "S3M stress";
    f.channels = channels;
    f.instruments = {{.name = "Saw",
                      .length = SampleFrames,
                      .loopStart = 0,
                      .loopEnd = SampleFrames,
                      .flags = 1,
                      .c2Speed = 22050,
                      .data = sawWave()}};
    f.sampleFormat = 1; // signed
    std::vector<test::S3MNote> notes;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < channels; ++c)
            if ((r + c) % 4 == 0)
                notes.push_back({.row = static_cast<u8>(r),
                                 .channel = static_cast<u8>(c),
                                 .note = static_cast<u8>(0x40 + (c + r) % 12),
                                 .instrument = 1});
    f.patterns = {{.packed = test::s3mPattern(notes)}};
    f.orders.assign(static_cast<std::size_t>(patterns), 0);
    return test::s3mFile(f);
}

Image modSong(int channels, int patterns) {
    test::MODFileSpec f;
    f.title = "MOD stress";
    // The tag is four characters either way: "8CHN" or "32CH".
    f.tag = channels < 10 ? std::to_string(channels) + "CHN" : std::to_string(channels) + "CH";
    f.tracks = channels;
    f.samples = {{.name = "Saw", .loopStart = 0, .loopWords = SampleFrames / 2, .data = sawWave()}};
    constexpr u16 Periods[] = {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226};
    Image cells;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < channels; ++c) {
            // Cells have no row or channel of their own, so an empty one must still take its four
            // bytes.
            const Image cell = (r + c) % 4 == 0 ? test::modCell(Periods[(r + c) % 12], 1, 0, 0) : Image(4, 0);
            cells.insert(cells.end(), cell.begin(), cell.end());
        }
    f.patterns = {cells};
    // Caps the song at 128 positions, about 983 s, however long the request.
    f.songLength = static_cast<u8>(std::min(patterns, 128));
    f.orders.assign(128, 0);
    return test::modFile(f);
}

} // namespace

bool WriteStressModule(StressFormat format, int channels, double seconds, const std::string& fileName) {
    if (channels < 1 || channels > 32) return false;
    const int patterns = patternCount(seconds);
    const Image image = format == StressFormat::IT    ? itSong(channels, patterns)
                        : format == StressFormat::S3M ? s3mSong(channels, patterns)
                                                      : modSong(channels, patterns);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Flushing first brings buffered write errors into the result; a failed open also ends up
    // false here.
    return static_cast<bool>(out.flush());
}

} // namespace qv2::bench
