/*
 * Puts the file dialogs in front of LoadPatternFile and SavePatternFile. The shorter overloads
 * fill in the current pattern or the module mode, which doubles as the file kind. Load and save
 * share LastPatternFolder, which is updated once a file is chosen, so it stays changed even if the
 * transfer then fails.
 */
#include "formats/native/pattern_file_commands.h"

#include <cstdio>
#include <optional>

#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/io/file_activity.h"
#include "formats/native/pattern_file.h"
#include "formats/samples/sample_registry_link.h"

namespace qv2 {

namespace {

FileChoice patternChoice(int title) {
    FileChoice choice;
    choice.title = Msg[title];
    choice.filter = FileFilters[FilterPattern];
    choice.folder = LastPatternFolder.str();
    return choice;
}

} // namespace

std::string DefaultPatternFileName(u8 pattern) {
    char name[16];
    // The name takes 13 characters and a terminator, which fits the 16-byte buffer; pattern 255
    // gives PatternFF.qvp.
    std::snprintf(name, sizeof name, "Pattern%02X.qvp", pattern);
    return name;
}

bool LoadPatternCommand() {
    return LoadPatternCommand(static_cast<u8>(CurPattern), ModuleMode);
}

bool LoadPatternCommand(u8 pattern, u16 kind) {
    const std::optional<std::string> file = prompter().openFile(patternChoice(MsgLoadPattern));
    if (!file) return false;
    LastPatternFolder = FolderOf(*file);
    return LoadPatternFile(*file, pattern, kind);
}

bool SavePatternCommand() {
    return SavePatternCommand(static_cast<u8>(CurPattern), ModuleMode);
}

bool SavePatternCommand(u8 pattern) {
    return SavePatternCommand(pattern, ModuleMode);
}

bool SavePatternCommand(u8 pattern, u16 kind) {
    FileChoice choice = patternChoice(MsgSavePattern);
    choice.name = DefaultPatternFileName(pattern);
    std::optional<std::string> file = prompter().saveFile(choice);
    if (!file) return false;
    // Only a missing extension is filled in: "Beat" becomes "Beat.qvp", while "Beat.abc" stays as
    // typed.
    if (UpperExtension(*file).empty()) *file += ".qvp";
    LastPatternFolder = FolderOf(*file);
    return SavePatternFile(*file, pattern, kind);
}

} // namespace qv2
