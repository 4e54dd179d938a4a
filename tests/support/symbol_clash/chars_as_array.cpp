// A planted clash for the symbol check (never linked): one inline variable, a character array here ...
namespace qv2::fixture {
inline constexpr char ForbiddenChars[] = "\\/:*?\"<>|";
const char* ForbiddenCharsAsArray() {
    return ForbiddenChars;
}
} // namespace qv2::fixture
