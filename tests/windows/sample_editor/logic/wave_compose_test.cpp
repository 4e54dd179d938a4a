// The waveform's composition: which frames each column plots at a zoom, the rows of full-scale values, the
// selection and centre lines, stereo halves, a range of columns only, and a sample without data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/windows/sample_editor/logic/wave_compose.h"

namespace qv2 {
namespace {

struct Image {
    int width, rows;
    std::vector<std::uint8_t> pixels;
    Image(int w, int r) : width(w), rows(r), pixels(std::size_t(w + 8) * r, 0xEE) {}
    WaveImageBuffer buffer() { return {pixels.data(), width + 8, width, rows}; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * (width + 8) + x]; }
    // The rows of column x that hold a point.
    std::vector<int> points(int x) const {
        std::vector<int> r;
        for (int y = 0; y < rows; ++y)
            if ((at(x, y) & WavePointBits) == WavePointBits) r.push_back(y);
        return r;
    }
};

WaveView view(int width, int rows, std::uint32_t zoom, std::int64_t start, std::uint32_t frames) {
    WaveView v;
    v.SetClient(width + 12, rows + 16 + 86);
    v.SetZoom(zoom);
    v.ScrollTo(start, frames);
    return v;
}

TEST(WaveRows, FullScaleAndRounding) {
    for (int h : {183, 184}) {
        EXPECT_EQ(WaveRow(32767, h / 2, 65536, h), 0) << h;
        EXPECT_EQ(WaveRow(0, h / 2, 65536, h), h / 2) << h;
    }
    EXPECT_EQ(WaveRow(-32768, 91, 65536, 183), 182) << "an odd h: 91 + 91.5 rounded up";
    EXPECT_EQ(WaveRow(-32768, 92, 65536, 184), 184) << "an even h: full-scale negative on the last row";
    // Halves go up: s·h/256 = 1.5 rounds to 2, −1.5 to −1.
    EXPECT_EQ(WaveRow(3, 50, 256, 128), 48);
    EXPECT_EQ(WaveRow(-3, 50, 256, 128), 51);
    EXPECT_EQ(WaveRow(-32768, 3 * 184 / 4, 131072, 184), 184) << "the right channel keeps within h";
}

TEST(WaveCompose, ZoomPicksTheFramesOfEachColumn) {
    // 16-bit mono: frame f holds its own row's value, so the rows plotted name the frames read.
    const int h = 255, W = 16;
    auto rowValue = [](int row) { return static_cast<std::int16_t>((127 - row) * 256); };
    struct Case {
        std::uint32_t zoom;
        std::vector<int> firstColumnFrames;
    };
    std::vector<int> all111, first128, every2;
    for (int i = 0; i < 111; ++i) all111.push_back(i);
    for (int i = 0; i < 128; ++i) first128.push_back(i);
    for (int i = 0; i < 128; ++i) every2.push_back(2 * i);
    const Case cases[] = {{111, all111}, {200, first128}, {300, every2}};
    for (const Case& c : cases) {
        // The frame f of the first column carries a value whose row is f mod 256 (frames past 255 wrap).
        std::vector<std::int16_t> data(std::size_t(c.zoom) * W);
        for (std::size_t f = 0; f < data.size(); ++f) data[f] = rowValue(static_cast<int>(f % 256));
        Image img(W, h + 1);
        WaveComposer composer;
        composer.Compose(img.buffer(), view(W, h + 1, c.zoom, 0, static_cast<std::uint32_t>(data.size())),
                         {reinterpret_cast<const std::int8_t*>(data.data()),
                          static_cast<std::uint32_t>(data.size()), 2, 1},
                         0, 0, 0, W);
        std::vector<int> expected;
        for (int f : c.firstColumnFrames) expected.push_back(f % 256);
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(img.points(0), expected) << "zoom " << c.zoom;
    }
}

TEST(WaveCompose, SelectionCentreLinesAndStereoHalves) {
    const int W = 40, rows = 41; // h = 40
    std::vector<std::int8_t> data(std::size_t(W) * 2, 0);
    for (int f = 0; f < W; ++f) {
        data[std::size_t(f) * 2] = 127;      // left: full scale up
        data[std::size_t(f) * 2 + 1] = -128; // right: full scale down
    }
    Image img(W, rows);
    WaveComposer composer;
    composer.Compose(img.buffer(), view(W, rows, 1, 0, W), {data.data(), static_cast<std::uint32_t>(W), 1, 2},
                     30, 10, 0, W);
    EXPECT_EQ(img.at(5, 25), WaveBackgroundIndex);
    EXPECT_EQ(img.at(15, 25), WaveSelectionIndex) << "a selection in either order";
    EXPECT_EQ(img.at(30, 25), WaveBackgroundIndex) << "the selection ends before its end frame's column";
    EXPECT_EQ(img.at(5, 20), WaveCentreIndex) << "the boundary between the halves";
    EXPECT_EQ(img.at(15, 20), WaveCentreSelectedIndex);
    EXPECT_EQ(img.at(5, 10), WaveCentreIndex) << "the left channel's zero line";
    EXPECT_EQ(img.at(5, 30), WaveCentreIndex) << "the right channel's";
    // Left 127: 10 − round(127·40/512) = 0; right −128: 30 + 10 = 40.
    EXPECT_EQ(img.points(5), (std::vector<int>{0, 40}));
    EXPECT_EQ(img.at(15, 0), WaveSelectionIndex | WavePointBits);
}

TEST(WaveCompose, OnlyTheColumnsAskedAndNothingWithoutData) {
    const int W = 20, rows = 21;
    std::vector<std::int8_t> data(W, 64);
    Image img(W, rows);
    WaveComposer composer;
    const WaveView v = view(W, rows, 1, 0, W);
    composer.Compose(img.buffer(), v, {data.data(), static_cast<std::uint32_t>(W), 1, 1}, 0, 0, 5, 8);
    EXPECT_EQ(img.at(4, 0), 0xEE);
    EXPECT_EQ(img.at(8, 0), 0xEE) << "half-open";
    EXPECT_EQ(img.points(6), (std::vector<int>{5})) << "10 - round(64 * 20 / 256)";
    EXPECT_EQ(img.at(W, 0), 0xEE) << "nothing beyond the width";

    Image empty(W, rows);
    composer.Compose(empty.buffer(), v, {nullptr, W, 1, 1}, 2, 4, 0, W);
    EXPECT_EQ(empty.at(3, 10), WaveSelectionIndex);
    EXPECT_EQ(empty.at(10, 10), WaveBackgroundIndex) << "no centre line without data";
}

TEST(WaveCompose, ColumnsPastTheDataStayEmpty) {
    const int W = 20, rows = 21;
    std::vector<std::int8_t> data(25, 64); // 2 columns of 10, and 5 frames in a column never full
    Image img(W, rows);
    WaveComposer composer;
    composer.Compose(img.buffer(), view(W, rows, 10, 0, 25), {data.data(), 25, 1, 1}, 0, 0, 0, W);
    EXPECT_FALSE(img.points(1).empty());
    EXPECT_TRUE(img.points(2).empty());
}

} // namespace
} // namespace qv2
