// The waveform composed into an 8-bit image (the box's waveform rows, without the scroll bar): background,
// selection, centre lines and the point cloud, for a range of columns.
//
// Pixel values: 0 the background, 8 the selection; a point ORs 7 into the pixel, so that it takes the ramp's
// foreground (index 7: colour 0 on the background, 15: colour 10 in the selection). The centre lines are
// WaveCentreIndex (WaveCentreSelectedIndex inside the selection), whose ramps end in the same two colours.
//
// The cloud: every frame of a column while the zoom is below 128; the first 128 frames at 128..255; from 256
// on 128 frames two apart. So a column costs at most 128 points whatever the zoom. The row of a value s: mono
// h/2 − round(s·h/65536) (16-bit) or − round(s·h/256) (8-bit); stereo, each channel around its own centre
// (h/4 for the left, 3h/4 for the right) with twice the divisor; halves rounded up, rows kept within 0..h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/windows/sample_editor/logic/wave_view.h"

namespace qv2 {

inline constexpr std::uint8_t WaveBackgroundIndex = 0;
inline constexpr std::uint8_t WaveSelectionIndex = 8;
inline constexpr std::uint8_t WavePointBits = 7;
inline constexpr std::uint8_t WaveCentreIndex = 64;
inline constexpr std::uint8_t WaveCentreSelectedIndex = 72;

// An 8-bit image in memory: `rows` rows of `width` pixels, `stride` bytes apart.
struct WaveImageBuffer {
    std::uint8_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int rows = 0;
};

// The sample's data as the drawing reads it.
struct WaveData {
    const std::int8_t* data = nullptr; // nil: nothing but background and selection
    std::uint32_t frames = 0;
    std::uint8_t bytesPerSample = 1;
    std::uint8_t channels = 1;
};

class WaveComposer {
public:
    // Draws columns [x0, x1) (clipped to the image) of the view. The selection may be in either order.
    void Compose(const WaveImageBuffer& image, const WaveView& view, const WaveData& data,
                 std::uint32_t selStart, std::uint32_t selEnd, int x0, int x1);

private:
    // The rows of every value of one format and channel for an image of last row h; rebuilt when h changes.
    struct RowTable {
        int lastRow = -1;
        std::vector<std::uint16_t> rows;
    };
    const std::uint16_t* rowsFor(RowTable& table, int lastRow, int centre, std::int64_t divisor, bool wide);

    std::array<RowTable, 6> tables_; // mono, left, right × 8-bit, 16-bit
};

// The row of value s (of `values` possible, signed) around `centre` for an image of last row h.
int WaveRow(std::int64_t s, int centre, std::int64_t divisor, int lastRow);

} // namespace qv2
