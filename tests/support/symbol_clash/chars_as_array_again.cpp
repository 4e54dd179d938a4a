// The same inline variable as chars_as_array.cpp, defined alike: the symbol check must let it pass.
namespace qv2::fixture {
inline constexpr char ForbiddenChars[] = "\\/:*?\"<>|";
const char* ForbiddenCharsAgain() {
    return ForbiddenChars;
}
} // namespace qv2::fixture
