/*
 * Looks up scan codes by linear search in the constant key tables and turns the index found into a
 * note offset, digit or volume key index.
 */
#include "core/key_tables.h"

#include <algorithm>
#include <iterator>

namespace qv2 {

namespace {

// The count is capped at N, so a caller asking for more values cannot search past the table.
template <std::size_t N>
int indexOf(const u8 (&keys)[N], u8 scan, int count = static_cast<int>(N)) {
    const auto end = keys + std::min<int>(count, static_cast<int>(N));
    const auto it = std::find(keys, end, scan);
    return it == end ? -1 : static_cast<int>(it - keys);
}

int layout(int language) {
    return language == 1 ? 1 : 0;
}

} // namespace

int PianoKeyOffset(u8 scan) {
    // The rows overlap in pitch: scan 51 in the low row and scan 16 in the high row both give
    // offset 13.
    if (const int i = indexOf(PianoKeysLow, scan); i >= 0) return i + 1;
    if (const int i = indexOf(PianoKeysHigh, scan); i >= 0) return i + 13;
    return 0;
}

int DigitKeyValue(u8 scan, int language, int count) {
    return indexOf(DigitKeys[layout(language)], scan, count);
}

int VolumeKeyIndex(u8 scan, bool xmMode, int language) {
    return xmMode ? indexOf(XMVolumeKeys[layout(language)], scan)
                  : indexOf(NativeVolumeKeys[layout(language)], scan);
}

} // namespace qv2
