/*
 * Works out the displayed name and icon of a module and converts the song message between memo and
 * stored form. StoredForm does the conversion for both MessageFromMemo and MemoFits, so the check
 * and the cut count the same bytes.
 */
#include "ui/windows/module_params/logic/params_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/cp1252.h"

namespace qv2 {
namespace {

struct IconOfExtension {
    const char* extension;
    const char* icon;
};
constexpr std::array<IconOfExtension, 5> ModuleIcons{{
    {".QV2", "MAINICON1"},
    {".XM", "MAINICON2"},
    {".IT", "MAINICON3"},
    {".MOD", "MAINICON4"},
    {".S3M", "MAINICONA"},
}};

// The stored form before the cut.
std::string StoredForm(std::string_view memo) {
    std::string lines;
    lines.reserve(memo.size() + memo.size() / 8);
    for (const char c : memo) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    // Converted before anything is measured, because the limit counts stored bytes: "é" takes two
    // bytes in UTF-8 and one here, while a line end grows from one to two.
    return Utf8ToCp1252(lines);
}

} // namespace

std::string DisplayedModuleName(std::string_view modulePath, bool xmMode, std::string_view untitled) {
    if (modulePath.empty()) return std::string(untitled) + (xmMode ? ".xm2" : ".qv2");
    const std::size_t slash = modulePath.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? modulePath : modulePath.substr(slash + 1));
}

const char* ModuleIconName(std::string_view displayedName) {
    // The last dot counts, so "song.old.it" is looked up as ".IT".
    const std::size_t dot = displayedName.rfind('.');
    if (dot == std::string_view::npos) return "MAINICON";
    std::string extension(displayedName.substr(dot));
    // The unsigned char parameter matters: toupper is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const IconOfExtension& i : ModuleIcons)
        if (extension == i.extension) return i.icon;
    return "MAINICON";
}

std::string MessageFromMemo(std::string_view memo) {
    std::string stored = StoredForm(memo);
    if (stored.size() <= MaxMessageBytes) return stored;
    std::size_t length = MaxMessageBytes;
    // The text is longer than the limit here, so stored[length] exists. With CR at index 1022 and
    // LF at 1023, both go and 1022 bytes remain.
    if (stored[length - 1] == '\r' && stored[length] == '\n') --length;
    stored.resize(length);
    return stored;
}

std::string MemoFromMessage(std::string_view stored) {
    std::string lines;
    lines.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\r') {
            lines += stored[i];
            continue;
        }
        lines += '\n';
        // Skips the LF of a pair so that it does not make a second line end.
        if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
    }
    return Cp1252ToUtf8(lines);
}

bool MemoFits(std::string_view memo) {
    return StoredForm(memo).size() <= MaxMessageBytes;
}

} // namespace qv2
