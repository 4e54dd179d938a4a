// ... and a string view of the same name here: a program linking both keeps one of the two.
#include <string_view>

namespace qv2::fixture {
inline constexpr std::string_view ForbiddenChars = "\\/:*?\"<>|";
const std::string_view* ForbiddenCharsAsView() {
    return &ForbiddenChars;
}
} // namespace qv2::fixture
