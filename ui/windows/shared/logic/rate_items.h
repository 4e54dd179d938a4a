// The rate lists of the sample editor and the recorder: five items and free text whose digits are the rate.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv2 {

inline constexpr std::array<std::string_view, 5> RateItems = {"8 363 Hz", "11 025 Hz", "22 050 Hz",
                                                              "44 100 Hz", "48 000 Hz"};
// "44 100 Hz", the recorder's first choice.
inline constexpr int DefaultRateItem = 3;

// The last item whose digits read as `rate`, or −1 (then the list shows RateText).
int RateItemFor(std::uint32_t rate);
// The rate followed by " Hz".
std::string RateText(std::uint32_t rate);
// The rate a typed text names: its digits; nothing for no digits or 0.
std::optional<std::uint32_t> TypedRate(std::string_view text);

} // namespace qv2
