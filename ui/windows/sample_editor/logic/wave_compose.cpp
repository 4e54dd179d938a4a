/*
 * Paints the waveform in layers, each relying on the one before: background, selection, centre
 * lines, then the points. The centre lines look for the selection's pixel value, and the points OR
 * their bits into whatever lies below. Compose clips the columns and picks a table from rowsFor,
 * which turns a sample value into a row by lookup; plotChannel then needs no arithmetic per value.
 */
#include "ui/windows/sample_editor/logic/wave_compose.h"

#include <algorithm>
#include <cstring>

namespace qv2 {

namespace {

// Points per column at most, and the zooms from which the cloud thins out.
constexpr std::uint32_t PointsPerColumn = 128;
constexpr std::uint32_t SparseZoom = 256;

// C++ division cuts towards zero, so a negative inexact quotient is lowered by one: −7 / 2 gives
// −3 and becomes −4.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

template <class T>
T loadValue(const std::uint8_t* p) {
    // memcpy reads the value at any byte address, where a cast pointer would need alignment.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The table index of a value: its bits as unsigned.
template <class T>
std::size_t indexOf(T v) {
    // −1 becomes 255 for 8 bits and 65535 for 16; rowsFor fills its table by the reverse cast.
    return static_cast<std::make_unsigned_t<T>>(v);
}

// One channel's points for columns [c0, c1): column c starts at frame first + (c − c0) × zoom; `frameBytes`
// the distance between frames, `step` 1 or 2 frames between points.
template <class T, int Channels>
void plotChannel(const WaveImageBuffer& image, const std::uint8_t* channelBase, std::uint64_t first, int c0,
                 int c1, std::uint32_t zoom, const std::uint16_t* rows) {
    constexpr std::size_t frameBytes = sizeof(T) * Channels;
    const std::uint32_t count = std::min(zoom, PointsPerColumn);
    // The points stay within their own column: at zoom 256 the last one is frame 127 × 2 = 254.
    const std::size_t stride = (zoom >= SparseZoom ? 2 : 1) * frameBytes;
    const std::size_t columnBytes = std::size_t{zoom} * frameBytes;
    const std::uint8_t* column = channelBase + first * frameBytes;
    for (int c = c0; c < c1; ++c, column += columnBytes) {
        std::uint8_t* pixel = image.pixels + c;
        const std::uint8_t* p = column;
        for (std::uint32_t i = 0; i < count; ++i, p += stride)
            pixel[std::size_t{rows[indexOf(loadValue<T>(p))]} * image.stride] |= WavePointBits;
    }
}

void fillColumns(const WaveImageBuffer& image, int x0, int x1, std::uint8_t value) {
    for (int r = 0; r < image.rows; ++r)
        std::memset(image.pixels + std::size_t(r) * image.stride + x0, value,
                    static_cast<std::size_t>(x1 - x0));
}

// Has to run after the selection fill and before the points, because it recognises the selection
// by its exact pixel value.
void centreLine(const WaveImageBuffer& image, int row, int x0, int x1) {
    std::uint8_t* p = image.pixels + std::size_t(row) * image.stride;
    for (int x = x0; x < x1; ++x)
        p[x] = p[x] == WaveSelectionIndex ? WaveCentreSelectedIndex : WaveCentreIndex;
}

} // namespace

int WaveRow(std::int64_t s, int centre, std::int64_t divisor, int lastRow) {
    // round(s·h / divisor) with halves up: floor((2·s·h + divisor) / (2·divisor)).
    const std::int64_t offset = floorDiv(2 * s * lastRow + divisor, 2 * divisor);
    // The clamp also guards memory, as plotChannel writes to the row it looks up without a check.
    return static_cast<int>(std::clamp<std::int64_t>(centre - offset, 0, lastRow));
}

const std::uint16_t* WaveComposer::rowsFor(RowTable& table, int lastRow, int centre, std::int64_t divisor,
                                           bool wide) {
    // Checking the height is enough because each table serves one format and channel, whose centre
    // and divisor follow from it. Sharing a table between two of them would return stale rows.
    if (table.lastRow != lastRow) {
        const std::size_t values = wide ? 65536 : 256;
        table.rows.resize(values);
        for (std::size_t i = 0; i < values; ++i) {
            const std::int64_t s = wide ? static_cast<std::int16_t>(i) : static_cast<std::int8_t>(i);
            table.rows[i] = static_cast<std::uint16_t>(WaveRow(s, centre, divisor, lastRow));
        }
        table.lastRow = lastRow;
    }
    return table.rows.data();
}

void WaveComposer::Compose(const WaveImageBuffer& image, const WaveView& view, const WaveData& data,
                           std::uint32_t selStart, std::uint32_t selEnd, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width);
    if (x0 >= x1 || image.rows <= 0) return;
    fillColumns(image, x0, x1, WaveBackgroundIndex);

    const std::uint32_t lo = std::min(selStart, selEnd);
    const std::uint32_t hi = std::max(selStart, selEnd);
    if (lo != hi) {
        const std::int64_t first = view.ColumnOf(lo);
        // A selection that is not empty shows at least one column: frames 100 to 101 at zoom 256
        // from start 0 both fall in column 0, so the end becomes 1.
        const std::int64_t end = std::max(view.ColumnOf(hi), first + 1);
        // Clamped while still 64-bit, so a bound far outside the view does not overflow the int.
        const auto a = static_cast<int>(std::clamp<std::int64_t>(first, x0, x1));
        const auto b = static_cast<int>(std::clamp<std::int64_t>(end, x0, x1));
        if (a < b) fillColumns(image, a, b, WaveSelectionIndex);
    }
    // The test on the start also keeps the subtraction for xe below from going under zero.
    if (data.data == nullptr || data.frames == 0 || view.Start() >= data.frames) return;

    const int h = image.rows - 1;
    const bool stereo = data.channels == 2;
    const bool wide = data.bytesPerSample == 2;
    centreLine(image, h / 2, x0, x1);
    if (stereo) {
        centreLine(image, h / 4, x0, x1);
        centreLine(image, 3 * h / 4, x0, x1);
    }

    // Plots just the columns whose frames all exist, so plotChannel needs no end check: 1000
    // frames at zoom 300 from start 0 give 3 columns.
    const auto xe = static_cast<int>(std::min<std::int64_t>(x1, (data.frames - view.Start()) / view.Zoom()));
    if (xe <= x0) return;
    const std::uint64_t first = static_cast<std::uint64_t>(view.Start()) + std::uint64_t{view.Zoom()} * x0;
    const auto* base = reinterpret_cast<const std::uint8_t*>(data.data);
    const std::int64_t divisor = (wide ? 65536 : 256) * (stereo ? 2 : 1);
    // Tables 0 to 2 are 8-bit, 3 to 5 16-bit, in the order mono, left, right; 16-bit right is 3 +
    // 2 = 5.
    const std::size_t table = (wide ? 3 : 0);
    const std::uint32_t zoom = view.Zoom();
    if (!stereo) {
        const std::uint16_t* rows = rowsFor(tables_[table], h, h / 2, divisor, wide);
        if (wide)
            plotChannel<std::int16_t, 1>(image, base, first, x0, xe, zoom, rows);
        else
            plotChannel<std::int8_t, 1>(image, base, first, x0, xe, zoom, rows);
        return;
    }
    const std::uint16_t* left = rowsFor(tables_[table + 1], h, h / 4, divisor, wide);
    const std::uint16_t* right = rowsFor(tables_[table + 2], h, 3 * h / 4, divisor, wide);
    // The channels alternate within a frame, so the right one starts one value later: 2 bytes on
    // for 16-bit, 1 for 8-bit.
    if (wide) {
        plotChannel<std::int16_t, 2>(image, base, first, x0, xe, zoom, left);
        plotChannel<std::int16_t, 2>(image, base + 2, first, x0, xe, zoom, right);
    } else {
        plotChannel<std::int8_t, 2>(image, base, first, x0, xe, zoom, left);
        plotChannel<std::int8_t, 2>(image, base + 1, first, x0, xe, zoom, right);
    }
}

} // namespace qv2
