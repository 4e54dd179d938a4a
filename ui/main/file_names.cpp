/*
 * Builds file names and menu captions from plain strings. ExtensionStart decides what counts as an
 * extension for both saving paths, which then differ: CorrectModuleExtension replaces a foreign
 * extension, while WithSaveExtension keeps whatever was typed.
 */
#include "ui/main/file_names.h"

#include "formats/io/file_activity.h"
#include "formats/samples/save_names.h"

namespace qv2 {
namespace {

// Where the extension of the file name begins (its point), or npos.
std::size_t ExtensionStart(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A point before the last slash belongs to a folder: "a.b/tune" has its point at 1 and its
    // slash at 3, so it has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string_view ModuleExtension(bool xmMode) {
    return xmMode ? ".xm" : ".qv2";
}

std::string CorrectModuleExtension(std::string_view name, bool xmMode) {
    if (name.empty()) return {};
    const std::size_t dot = ExtensionStart(name);
    if (dot != std::string_view::npos && SameTextIgnoringCase(name.substr(dot), ModuleExtension(xmMode)))
        return std::string(name);
    // Without an extension dot is npos and substr takes the whole name, so "song" and "song.mod"
    // both become "song.xm" in XM mode.
    std::string out(name.substr(0, dot));
    out += ModuleExtension(xmMode);
    return out;
}

std::string DefaultSaveName(std::string_view fileName, std::string_view title, std::string_view untitled,
                            bool xmMode) {
    if (!fileName.empty()) return CorrectModuleExtension(fileName, xmMode);
    const std::string_view base = !title.empty() && !HasBadFileChar(title) ? title : untitled;
    return std::string(base) + std::string(ModuleExtension(xmMode));
}

std::string WithSaveExtension(std::string_view chosen, bool xmMode) {
    if (ExtensionStart(chosen) != std::string_view::npos) return std::string(chosen);
    return std::string(chosen) + std::string(ModuleExtension(xmMode));
}

std::string RecentCaption(int index, std::string_view path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string caption = "&";
    // The mask keeps the lookup inside the table: 10 gives "A", 16 gives "0" again.
    caption += Hex[index & 15];
    caption += ' ';
    caption += FileNameOnly(path);
    return caption;
}

} // namespace qv2
