/*
 * Searches, fills and compacts the fixed ColorSchemes table, where an empty name is the only mark
 * of a free record. Records are referred to by index, and an index holds only until DeleteScheme
 * moves the later records up. Names are compared byte for byte, and colours are copied between a
 * record and SchemeColors as raw bytes.
 */
#include "ui/windows/options/logic/color_schemes.h"

#include <algorithm>
#include <cstring>

namespace qv2 {
namespace {

constexpr std::size_t MaxNameBytes = 32;
// Schemes that differ only in colours 11 and 12 count as the same, and the earlier record is the
// one reported.
constexpr int MatchedColors = 11; // colours 0..10

int RecordNamed(std::string_view name) {
    for (int i = 0; i < MaxColorSchemes; ++i)
        if (!ColorSchemes[i].Name.empty() && ColorSchemes[i].Name.view() == name) return i;
    return -1;
}

} // namespace

std::vector<int> UsedSchemes() {
    std::vector<int> used;
    for (int i = 0; i < MaxColorSchemes; ++i)
        if (!ColorSchemes[i].Name.empty()) used.push_back(i);
    return used;
}

// The index is not checked, so a -1 from MatchingScheme or SaveScheme must be filtered out by the
// caller.
std::string SchemeName(int record) {
    return ColorSchemes[record].Name.str();
}

SchemeColors SchemeColorsOf(int record) {
    SchemeColors colors{};
    const auto bytes = SchemeColorBytes(ColorSchemes[record]);
    std::memcpy(colors.data(), bytes.data(), bytes.size());
    return colors;
}

int MatchingScheme(const SchemeColors& colors) {
    for (const int record : UsedSchemes()) {
        const SchemeColors own = SchemeColorsOf(record);
        if (std::equal(own.begin(), own.begin() + MatchedColors, colors.begin())) return record;
    }
    return -1;
}

std::string SchemeNameCut(std::string_view name) {
    if (name.size() <= MaxNameBytes) return std::string(name);
    // With 31 ASCII letters and a two-byte letter, byte 32 is a continuation byte, so the cut
    // moves back to 31 and the letter is dropped whole.
    std::size_t length = MaxNameBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character that does not fit.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    return std::string(name.substr(0, length));
}

int SaveScheme(std::string_view name, const SchemeColors& colors) {
    const std::string cut = SchemeNameCut(name);
    if (cut.empty()) return -1;
    // The search uses the cut name, so two long names with the same cut share one record and the
    // later save overwrites the earlier.
    int record = RecordNamed(cut);
    if (record < 0) {
        for (int i = 0; i < MaxColorSchemes && record < 0; ++i)
            if (ColorSchemes[i].Name.empty()) record = i;
    }
    if (record < 0) return -1;
    TColorScheme& scheme = ColorSchemes[record];
    scheme.Name = cut;
    const auto bytes = SchemeColorBytes(scheme);
    std::memcpy(bytes.data(), colors.data(), bytes.size());
    return record;
}

bool DeleteScheme(std::string_view name) {
    // The name is not cut here: it has to be given as the record holds it.
    const int record = RecordNamed(name);
    if (record < 0) return false;
    std::move(std::begin(ColorSchemes) + record + 1, std::end(ColorSchemes),
              std::begin(ColorSchemes) + record);
    // After the move the last place still holds its old scheme, which would otherwise be listed
    // twice or survive its own deletion.
    ColorSchemes[MaxColorSchemes - 1] = TColorScheme{};
    return true;
}

} // namespace qv2
