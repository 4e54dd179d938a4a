/*
 * Turns command ids into calls of core and formats routines. An edit command is split into a scope
 * and an operation and goes through runEdit; the other commands are looked up in PlainCommands.
 * Enabled answers separately, from the clipboards' row counts and the block mark, and Run doesn't
 * ask it. The block selection is read from the pattern entry at each call, so no copy of it can go
 * stale here. InstallSongCommands must run before Entries().songCommands leads to this code.
 */
#include "ui/main/song_commands/song_commands.h"

#include "core/mode_conversion.h"
#include "core/pattern_clipboards.h"
#include "core/pattern_commands.h"
#include "core/transpose.h"
#include "formats/native/pattern_file_commands.h"
#include "formats/samples/export_command.h"
#include "ui/main/song_commands/transpose_page.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// The transpose items of the edit scopes: semitones, and whether every instrument's notes move.
struct TransposeItem {
    EditOp op;
    // Signed semitones, not the page's packed tag: the scope goes to TransposeFromMenu as an
    // argument of its own.
    int tag;
    bool allInstruments;
};
constexpr TransposeItem TransposeItems[] = {
    {EditOp::NoteDown, -1, false},      {EditOp::NoteUp, 1, false},      {EditOp::OctaveDown, -12, false},
    {EditOp::OctaveUp, 12, false},      {EditOp::AllNoteDown, -1, true}, {EditOp::AllNoteUp, 1, true},
    {EditOp::AllOctaveDown, -12, true}, {EditOp::AllOctaveUp, 12, true},
};

// Floating drum notes land in their pattern before the song is rendered.
void ExportSong() {
    Entries().toolWindows->DrumsMergeFloating();
    BuildExport();
}

// The other song commands.
struct PlainCommand {
    Cmd cmd;
    void (*run)();
};
// Lambdas without captures convert to plain function pointers, so routines that need an argument
// fit the same column as those that take none.
constexpr PlainCommand PlainCommands[] = {
    {Cmd::DeletePatterns, [] { ClearSongPart(0); }},  {Cmd::DeleteInstruments, [] { ClearSongPart(1); }},
    {Cmd::DeleteSamples, [] { ClearSongPart(2); }},   {Cmd::PatternLoad, [] { LoadPatternCommand(); }},
    {Cmd::PatternSave, [] { SavePatternCommand(); }}, {Cmd::Expand, [] { ExpandShrink(1); }},
    {Cmd::Shrink, [] { ExpandShrink(0); }},           {Cmd::DeleteMutedTracks, DeleteMutedTracks},
    {Cmd::NewWithActiveTracks, NewWithActiveTracks},  {Cmd::ExportWave, ExportSong},
};

BlockSelection selection() {
    return Entries().pattern->CurrentBlockSelection();
}

// Converts by number, so the scopes must have the same values in both enums; renumbering one would
// transpose the wrong part with no compile error.
TransposeScope scopeOf(EditScope scope) {
    return static_cast<TransposeScope>(static_cast<int>(scope));
}

void copy(EditScope scope, bool cut) {
    switch (scope) {
    case EditScope::Track: CopyTrack(cut); break;
    case EditScope::Pattern: CopyPattern(cut); break;
    case EditScope::Block: CopyBlock(selection(), cut); break;
    }
}

void paste(EditScope scope) {
    switch (scope) {
    case EditScope::Track: PasteTrack(); break;
    case EditScope::Pattern: PastePattern(); break;
    case EditScope::Block: PasteBlock(); break;
    }
}

// Cut, copy, paste and fill are handled first, then the transposes by table; false means the
// operation is in neither. Fill ignores the scope.
bool runEdit(EditScope scope, EditOp op) {
    switch (op) {
    case EditOp::Cut: copy(scope, true); return true;
    case EditOp::Copy: copy(scope, false); return true;
    case EditOp::Paste: paste(scope); return true;
    case EditOp::Fill: FillBlock(); return true;
    default: break;
    }
    for (const TransposeItem& t : TransposeItems)
        if (t.op == op) {
            TransposeFromMenu(scopeOf(scope), t.tag, t.allInstruments, selection());
            return true;
        }
    return false;
}

bool clipboardHolds(EditScope scope) {
    switch (scope) {
    case EditScope::Track: return TrackClipRows != 0;
    case EditScope::Pattern: return PattClipRows != 0;
    case EditScope::Block: return BlockClipRows != 0;
    }
    return false;
}

// Built on the first call and kept until the program ends, so the pointer put into Entries() stays
// valid.
SongCommands& instance() {
    static SongCommands commands;
    return commands;
}

} // namespace

bool SongCommands::Run(Cmd cmd) {
    if (IsEditCmd(cmd)) return runEdit(EditScopeOf(cmd), EditOpOf(cmd));
    for (const PlainCommand& c : PlainCommands)
        if (c.cmd == cmd) {
            c.run();
            return true;
        }
    return false;
}

// For example, a block NoteUp with nothing marked gives false, while a track NoteUp gives true.
// Paste and Fill depend on the scope's clipboard instead, so they need no mark.
bool SongCommands::Enabled(Cmd cmd) const {
    if (!IsEditCmd(cmd)) return true;
    const EditScope scope = EditScopeOf(cmd);
    const EditOp op = EditOpOf(cmd);
    if (op == EditOp::Paste || op == EditOp::Fill) return clipboardHolds(scope);
    // Block cut, copy and transposes work on a marked block only.
    return scope != EditScope::Block || selection().marked;
}

void SongCommands::ConvertMode(int mode) {
    SelectModuleMode(static_cast<u8>(mode));
}

// The scope is packed in the tag here, unlike in runEdit.
void SongCommands::Transpose(int tag, bool allInstruments) {
    TransposeByTag(tag, allInstruments, selection());
}

void InstallSongCommands(TQV2Form& form) {
    FillTransposePage(form, [](int tag, bool all) { instance().Transpose(tag, all); });
    Entries().songCommands = &instance();
}

} // namespace qv2
