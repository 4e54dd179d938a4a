/*
 * Proposes names for the sample and instrument dialogs and completes names typed without an
 * extension. The sample functions share one extension table whose order is that of the dialog's
 * filter entries, so a table position plus 1 is a filter index.
 */
#include "formats/samples/save_names.h"

#include <array>

#include "core/text_routines.h"
#include "core/user_texts.h"
#include "formats/io/file_activity.h"

namespace qv2 {

namespace {

// Appended in lower case to a name typed without one; matched in any case.
constexpr std::array<std::string_view, 4> SampleSaveExtensions = {".qvs", ".wav", ".aif", ".iff"};

bool hasExtension(std::string_view name) {
    return !UpperExtension(name).empty();
}

// ExtensionPos is taken as the index just past the dot: 5 in "kick.wav" gives "kick". The test for
// 0 comes first so that pos - 1 stays in range.
std::string baseName(std::string_view name) {
    const std::size_t pos = ExtensionPos(name);
    if (pos == 0 || name[pos - 1] != '.') return std::string(name);
    return std::string(name.substr(0, pos - 1));
}

} // namespace

bool HasBadFileChar(std::string_view name) {
    return name.find_first_of(BadFileChars) != std::string_view::npos;
}

// "KICK.WAV" gives 2, an extension outside the table 0.
int SampleSaveFilterOf(std::string_view fileName) {
    const std::string ext = UpperExtension(fileName);
    for (std::size_t i = 0; i < SampleSaveExtensions.size(); ++i)
        if (SameTextIgnoringCase(ext, SampleSaveExtensions[i])) return static_cast<int>(i) + 1;
    return 0;
}

SaveDefault SampleSaveDefault(std::string_view storedPath, std::string_view sampleName) {
    if (!storedPath.empty()) {
        const int index = SampleSaveFilterOf(storedPath);
        return {std::string(storedPath), index != 0 ? index : 1};
    }
    if (const int index = SampleSaveFilterOf(sampleName); index != 0) return {std::string(sampleName), index};
    // "Kick" becomes "Kick.qvs"; another extension is replaced, not extended.
    std::string name = (sampleName.empty() ? std::string(Msg[MsgUntitled]) : baseName(sampleName)) + ".qvs";
    // The dialog then starts with an empty name.
    if (HasBadFileChar(name)) name.clear();
    return {name, 1};
}

// Any extension already typed is kept, even one that differs from the chosen filter.
std::string WithSampleSaveExtension(std::string_view fileName, int filterIndex) {
    std::string out(fileName);
    if (hasExtension(fileName) || filterIndex < 1 || filterIndex > 4) return out;
    return out + std::string(SampleSaveExtensions[static_cast<std::size_t>(filterIndex - 1)]);
}

std::string SampleLoadDefault(std::string_view storedPath, std::string_view sampleName) {
    // A stored path skips the character test, since its separators are themselves among
    // BadFileChars.
    if (!storedPath.empty()) return std::string(storedPath);
    return HasBadFileChar(sampleName) ? std::string() : std::string(sampleName);
}

std::string InstrumentSaveDefault(std::string_view name, bool xmMode) {
    if (name.empty() || HasBadFileChar(name)) return {};
    return std::string(name) + (xmMode ? ".xi" : ".qvi");
}

std::string WithInstrumentExtension(std::string_view fileName, bool xmMode, int filterIndex) {
    std::string out(fileName);
    if (hasExtension(fileName)) return out;
    // Native mode can write both kinds, so there the filter decides; in XM mode the index is
    // ignored.
    return out + (!xmMode && filterIndex == 1 ? ".qvi" : ".xi");
}

} // namespace qv2
