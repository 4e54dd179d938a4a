/*
 * Matches rates with the fixed list by reading the digits of its captions, so no second table of
 * numbers has to agree with them.
 */
#include "ui/windows/shared/logic/rate_items.h"

#include "core/text_routines.h"

namespace qv2 {

int RateItemFor(std::uint32_t rate) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(RateItems.size()); ++i)
        if (static_cast<std::uint32_t>(DigitsToInt(RateItems[static_cast<std::size_t>(i)])) == rate)
            found = i;
    return found;
}

std::string RateText(std::uint32_t rate) {
    return std::to_string(rate) + " Hz";
}

std::optional<std::uint32_t> TypedRate(std::string_view text) {
    const s32 rate = DigitsToInt(text);
    // A number too large for DigitsToInt also reads as 0 and gives nothing.
    if (rate <= 0) return std::nullopt;
    return static_cast<std::uint32_t>(rate);
}

} // namespace qv2
