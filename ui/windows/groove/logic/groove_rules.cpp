/*
 * Keeps the groove window's numbers in range: LPB 0 still shows one row, 48 shows 32, and a typed
 * "300" stores 31.
 */
#include "ui/windows/groove/logic/groove_rules.h"

#include <algorithm>

#include "core/text_routines.h"

namespace qv2::groove {

int ShownRows(int lpb) {
    return std::clamp(lpb, 1, Rows);
}

int ClientHeight(int rows) {
    return rows * RowPitch + 28;
}

u8 EntryFromText(std::string_view text) {
    return static_cast<u8>(std::clamp<s32>(DigitsToInt(text), 0, MaxTick));
}

} // namespace qv2::groove
