/*
 * Holds the main window's menus and tool bar buttons as data and makes the text a row shows. The
 * menu table is one flat list: nesting lies in each row's depth and position, so the order of rows
 * is part of its meaning. BuildTable joins a fixed head, the edit submenus crossed from EditScopes
 * and EditRows, and a fixed tail. MainMenuTable keeps the result until the program ends,
 * MenuCaption picks the language and MenuActionText adds the key text to it. The button arrays
 * stand apart and share just the Cmd values with the table.
 */
#include "ui/main/menu_table.h"

#include <array>
#include <vector>

#include "ui/main/input/key_texts.h"

namespace qv2 {
namespace {

using K = MenuRowKind;

// One row of the edit submenus: the operation and the argument of its block key (F1, F2, F3, F4, F5, F7, F8
// as 0..6; the scope's modifier picks the binding).
struct EditRowDef {
    EditOp op;
    const char* french;
    // nullptr when the French text serves both languages, as in MenuRow, where BuildTable copies
    // it unchanged.
    const char* english;
    int keyArg; // -1: no key
};

// The value lies just past the block key arguments 0..6, so it cannot be mistaken for one of them.
// It is a marker for EditKey, which swaps it for the BlockFill binding and does not pass 7 on.
constexpr int FillKey = 7; // Block > Fill has a binding of its own

// The rows stand in the order the submenus show them. BuildTable puts a separator before NoteDown
// and before AllNoteDown, so these two must stay first in their groups. The last number counts
// along the key list above: Cut has 2, which is F3, and NoteDown has 5, which is F7, because F6 is
// not in the list.
constexpr std::array EditRows{
    EditRowDef{EditOp::Cut, "&Couper", "Cu&t", 2},
    EditRowDef{EditOp::Copy, "Copi&er", "&Copy", 3},
    EditRowDef{EditOp::Paste, "C&oller", "&Paste", 4},
    EditRowDef{EditOp::Fill, "&Remplir", "&Fill", FillKey},
    EditRowDef{EditOp::NoteDown, "Note -1", nullptr, 5},
    EditRowDef{EditOp::NoteUp, "Note +1", nullptr, 6},
    EditRowDef{EditOp::OctaveDown, "Octave -1", nullptr, -1},
    EditRowDef{EditOp::OctaveUp, "Octave +1", nullptr, -1},
    EditRowDef{EditOp::AllNoteDown, "Tous Note -1", "All Note -1", 0},
    EditRowDef{EditOp::AllNoteUp, "Tous Note +1", "All Note +1", 1},
    EditRowDef{EditOp::AllOctaveDown, "Tous Octave -1", "All Octave -1", -1},
    EditRowDef{EditOp::AllOctaveUp, "Tous Octave +1", "All Octave +1", -1},
};

struct EditScopeDef {
    EditScope scope;
    // Becomes the submenu's object name and its key in MainMenus::Menu, so it must differ from the
    // other menu names in the table.
    const char* name;
    const char* french;
    const char* english;
    KeyCommand keys; // the binding of the scope's block keys
};

// The submenus appear under Edit in this order. A scope added here gets a whole submenu from
// BuildTable, without Fill.
constexpr std::array EditScopes{
    EditScopeDef{EditScope::Track, "mtrack", "Pis&te", "Trac&k", KeyCommand::TrackBlockOp},
    EditScopeDef{EditScope::Pattern, "mpatt", "&Pattern", "Patter&n", KeyCommand::PatternBlockOp},
    EditScopeDef{EditScope::Block, "mblock", "&Bloc", "&Block", KeyCommand::BlockOp},
};

// Gives the binding whose keys an edit row shows. Copy in the Track scope gives {TrackBlockOp, 3},
// the same row in the Block scope gives {BlockOp, 3}, and OctaveDown with -1 gives an empty
// binding in every scope.
KeyBinding EditKey(const EditScopeDef& s, const EditRowDef& r) {
    // Must come before the sign test: 7 is not negative, so Fill would otherwise get {s.keys, 7},
    // an argument outside 0..6.
    if (r.keyArg == FillKey) return {KeyCommand::BlockFill, 0};
    return r.keyArg < 0 ? KeyBinding{} : KeyBinding{s.keys, r.keyArg};
}

// Puts the rows in the order MainMenus reads them. A row belongs to the nearest menu above it that
// is one level shallower, so a submenu's rows must follow it directly and a depth may grow by one
// at most, and only right after a Menu row. Moving a menu means moving its whole run of rows.
std::vector<MenuRow> BuildTable() {
    // The head ends with the Edit menu's own row, so that the depth 1 rows pushed by the loop
    // below fall under Edit. An empty {} as the key means that no key text is shown, and
    // {KeyCommand::Save} means that command with argument 0. LS1 and LS2 must stay in one menu and
    // in this order, because the recent files are kept between them.
    std::vector<MenuRow> t = {
        {0, K::Menu, Cmd::None, "mfile", "&Fichier", "&File", {}},
        {1, K::Menu, Cmd::None, "mnew", "&Nouveau", "&New", {}},
        {2, K::Item, Cmd::NewNative, "mnewqv", "Quorvalind module", nullptr, {KeyCommand::NewNative}},
        {2, K::Item, Cmd::NewXm, "mnewft", "FastTracker module", nullptr, {KeyCommand::NewXM}},
        {1, K::Item, Cmd::Open, "mopen", "&Ouvrir...", "&Open...", {KeyCommand::Open}},
        {1, K::Item, Cmd::Save, "msave", "&Sauver", "&Save", {KeyCommand::Save}},
        {1, K::Item, Cmd::SaveAs, "msaveas", "Sauver &sous...", "Save &As...", {}},
        {1, K::Separator, Cmd::None, "N1", "-", nullptr, {}},
        {1, K::Item, Cmd::Browser, "mbrowser", "Navigateur", "Browser", {KeyCommand::Browser}},
        {1,
         K::Item,
         Cmd::Parameters,
         "mparams",
         "Pa&ramètres...",
         "Pa&rameters...",
         {KeyCommand::Parameters}},
        {1, K::Menu, Cmd::None, "mexport", "&Exporter", "&Export", {}},
        {2, K::Item, Cmd::ExportWave, "mbuild", "&Wave...", nullptr, {KeyCommand::Export}},
        {1, K::RecentTop, Cmd::None, "LS1", "-", nullptr, {}},
        {1, K::RecentEnd, Cmd::None, "LS2", "-", nullptr, {}},
        {1, K::Item, Cmd::Quit, "mquit", "&Quitter", "&Quit", {KeyCommand::Quit}},

        {0, K::Menu, Cmd::None, "meditm", "&Edition", "&Edit", {}},
    };
    // Track and Pattern each add 14 rows: the submenu, 11 items and 2 separators. Block adds 15,
    // since it has Fill too, which makes 43 rows in all.
    for (const EditScopeDef& s : EditScopes) {
        t.push_back({1, K::Menu, Cmd::None, s.name, s.french, s.english, {}});
        for (const EditRowDef& r : EditRows) {
            // Fill is offered for the block alone. The test comes before the separator test, so a
            // skipped row leaves nothing behind.
            if (r.op == EditOp::Fill && s.scope != EditScope::Block) continue;
            // Splits a submenu into the clipboard group, the four Note and Octave rows and the
            // four All rows.
            if (r.op == EditOp::NoteDown || r.op == EditOp::AllNoteDown)
                t.push_back({2, K::Separator, Cmd::None, "-", "-", nullptr, {}});
            // The same row definition serves all three scopes; the scope passed to EditCmd and
            // EditKey is what tells the commands and keys apart.
            t.push_back({2, K::Item, EditCmd(s.scope, r.op), "", r.french, r.english, EditKey(s, r)});
        }
    }
    // The tail starts at depth 1 with no menu row of its own, so its rows down to Configuration
    // still belong to Edit, after the three submenus. Radio rows name their group in the last
    // field; the other rows leave it at 0. The mexts menu has no rows here because
    // ExtensionMenuView fills it, and that class also finds mpattern and mexport by name, so these
    // names must match on both sides.
    const std::vector<MenuRow> rest = {
        {1, K::Separator, Cmd::None, "N2", "-", nullptr, {}},
        {1, K::Menu, Cmd::None, "mclr", "E&ffacer", "&Delete", {}},
        {2, K::Item, Cmd::DeletePatterns, "mclrptn", "&Patterns", nullptr, {}},
        {2, K::Item, Cmd::DeleteInstruments, "mclrinst", "&Instruments", nullptr, {}},
        {2, K::Item, Cmd::DeleteSamples, "mclrsnd", "&Échantillons", "&Samples", {}},
        {1, K::Item, Cmd::Cleanup, "mcleanup", "Nettoyage...", "Cleanup...", {}},
        {1, K::Separator, Cmd::None, "N3", "-", nullptr, {}},
        {1, K::Check, Cmd::SoundEnabled, "msound", "&Son activé", "Sound Enabled", {KeyCommand::SoundOnOff}},
        {1, K::Check, Cmd::MidiEnabled, "mmidi", "&MIDI activé", "MIDI Enabled", {KeyCommand::MidiOnOff}},
        {1, K::Item, Cmd::Configuration, "mconfig", "&Configuration...", nullptr, {KeyCommand::Options}},

        {0, K::Menu, Cmd::None, "mmodule", "&Module", nullptr, {}},
        {1, K::Menu, Cmd::None, "mmode", "&Mode", nullptr, {}},
        {2, K::Radio, Cmd::ModeNative, "mmodeqv", "&Quorvalind module", nullptr, {}, ModeGroup},
        {2, K::Radio, Cmd::ModeXm, "mmodeft", "&Fasttracker module", nullptr, {}, ModeGroup},
        {1, K::Separator, Cmd::None, "N4", "-", nullptr, {}},
        {1, K::Radio, Cmd::Play, "mplay", "&Jouer", "&Play", {KeyCommand::PlaySong}, TransportGroup},
        {1,
         K::Radio,
         Cmd::PlayPattern,
         "mplaypatt",
         "Jouer &pattern",
         "Play Pa&ttern",
         {KeyCommand::PlayPattern},
         TransportGroup},
        {1,
         K::Radio,
         Cmd::PlayLoop,
         "mloop",
         "Jouer bouc&le",
         "Play &Loop",
         {KeyCommand::PlayLoop},
         TransportGroup},
        {1, K::Radio, Cmd::Stop, "mstop", "&Stop", nullptr, {KeyCommand::Stop}, TransportGroup},
        {1, K::Radio, Cmd::Edit, "medit", "&Editer", "&Edit", {KeyCommand::ToggleEdit}, TransportGroup},
        {1, K::Separator, Cmd::None, "N5", "-", nullptr, {}},
        {1, K::Item, Cmd::LoopStart, "mloopstart", "&Début de la boucle", "Loop &Start", {}},
        {1, K::Item, Cmd::LoopEnd, "mloopend", "&Fin de la boucle", "Loop &End", {}},
        {1,
         K::Check,
         Cmd::FollowPosition,
         "mfollowpos",
         "Suivre position",
         "Follow Position",
         {KeyCommand::ToggleFollowPosition}},
        {1,
         K::Check,
         Cmd::FollowLine,
         "mfollowline",
         "Suivre ligne",
         "Follow Line",
         {KeyCommand::ToggleFollowLine}},

        {0, K::Menu, Cmd::None, "mpattern", "&Pattern", nullptr, {}},
        {1, K::Item, Cmd::PatternLoad, "mpload", "&Charger...", "&Load...", {}},
        {1, K::Item, Cmd::PatternSave, "mpsave", "&Sauver...", "&Save...", {}},
        {1, K::Separator, Cmd::None, "N6", "-", nullptr, {}},
        {1, K::Check, Cmd::DrumsPatterns, "mdrums", "Motifs de batterie", "Drums Patterns", {}},
        {1, K::Check, Cmd::MainWindow, "mmainw", "Fenêtre principale", "&Main window", {}},
        {1, K::Separator, Cmd::None, "N7", "-", nullptr, {}},
        {1, K::Item, Cmd::Expand, "mpexp", "Étendre", "Expand", {}},
        {1, K::Item, Cmd::Shrink, "mpshrk", "Réduire", "Shrink", {}},
        {1,
         K::Item,
         Cmd::DeleteMutedTracks,
         "mdelmuted",
         "Effacer les pistes mutées",
         "Delete Muted Tracks",
         {}},
        {1,
         K::Item,
         Cmd::NewWithActiveTracks,
         "mnewactive",
         "Nouveau avec pistes actives",
         "New with Active Tracks",
         {}},

        {0, K::Menu, Cmd::None, "minstrument", "&Instrument", nullptr, {}},
        {1, K::Item, Cmd::InstrumentNew, "minew", "&Nouveau", "&New", {}},
        {1, K::Item, Cmd::InstrumentLoad, "miload", "&Charger...", "&Load...", {}},
        {1, K::Item, Cmd::InstrumentSave, "misave", "&Sauver...", "&Save...", {}},
        {1, K::Item, Cmd::InstrumentEdit, "miedit", "&Editer", "&Edit", {}},
        {1, K::Item, Cmd::InstrumentDelete, "midelete", "E&ffacer", "&Delete", {}},

        {0, K::Menu, Cmd::None, "msample", "É&chantillon", "&Sample", {}},
        {1, K::Item, Cmd::SampleLoad, "msload", "&Charger...", "&Load...", {}},
        {1, K::Item, Cmd::SampleSave, "mssave", "&Sauver...", "&Save...", {}},
        {1, K::Separator, Cmd::None, "N8", "-", nullptr, {}},
        {1, K::Item, Cmd::SampleCopy, "mstoclipbrd", "Co&pier", "&Copy", {KeyCommand::CopySample}},
        {1, K::Item, Cmd::SamplePaste, "msfromclipbrd", "C&oller", "&Paste", {KeyCommand::PasteSample}},
        {1, K::Separator, Cmd::None, "N9", "-", nullptr, {}},
        {1, K::Item, Cmd::SampleEdit, "msedit", "&Editer", "&Edit", {}},
        {1, K::Item, Cmd::SampleDelete, "msdelete", "E&ffacer", "&Delete", {}},
        {1, K::Item, Cmd::Recorder, "mrecord", "En&registreur...", "&Recorder...", {KeyCommand::Recorder}},

        {0, K::Menu, Cmd::None, "mwindows", "&Fenêtre", "&Window", {}},
        {1, K::Item, Cmd::WinInstruments, "miparam", "&Instruments", nullptr, {KeyCommand::InstrumentEditor}},
        {1, K::Item, Cmd::WinSamples, "msparam", "&Échantillons", "&Samples", {KeyCommand::SampleEditor}},
        {1, K::Item, Cmd::WinMixer, "mmixer", "Table de mi&xage", "Mi&xer", {KeyCommand::Mixer}},
        {1,
         K::Item,
         Cmd::WinTrackEffects,
         "mfx",
         "E&ffets de piste",
         "Track E&ffects",
         {KeyCommand::TrackEffects}},
        {1, K::Item, Cmd::WinAutomation, "mauto", "&Automatisation", "&Automation", {KeyCommand::Automation}},
        {1, K::Item, Cmd::WinPattern, "mshowpatt", "&Pattern", nullptr, {KeyCommand::PatternWindow}},
        {1,
         K::Item,
         Cmd::WinDrums,
         "mshowdrums",
         "Motif de &batterie",
         "&Drums Pattern",
         {KeyCommand::Drums}},

        {0, K::Menu, Cmd::None, "minfo", "&?", nullptr, {}},
        {1, K::Item, Cmd::Help, "mhelp", "Aide", "Help", {}},
        {1, K::Menu, Cmd::None, "mexts", "E&xtensions", nullptr, {}},
        {1, K::Menu, Cmd::None, "mhomepage", "Page d'accueil Quorvalind...", "Quorvalind &Homepage...", {}},
        {2, K::Item, Cmd::Homepage0, "mhome0", "&Premiers pas", "&Getting started", {}},
        {2, K::Item, Cmd::Homepage1, "mhome1", "&Touches", "&Keys", {}},
        {2, K::Item, Cmd::Homepage2, "mhome2", "&Formats de fichiers", "&File formats", {}},
        {2, K::Item, Cmd::Homepage3, "mhome3", "&Extensions", nullptr, {}},
        {1, K::Separator, Cmd::None, "N10", "-", nullptr, {}},
        {1, K::Item, Cmd::About, "mabout", "&A propos de Quorvalind...", "&About Quorvalind...", {}},
    };
    // Copying the rows is cheap and keeps them valid: their texts are pointers to string literals,
    // which outlive both vectors.
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// The fields after the checkable flag are the short labels. PlayLoop shows "Bcle" in French and
// "Loop" in English, PlayPattern "Patt" in both, and Open has none and falls back to its hint.
// NewDefault, ModeMenu and FullScreen have no row in the menu table, so MainMenus::Action returns
// nullptr for them. Stop is not checkable here, although its menu row is a radio row.
constexpr std::array MainButtons{
    ToolButtonDef{Cmd::NewDefault, "tnewb", "Nouveau", "New", false},
    ToolButtonDef{Cmd::Open, "topenb", "Charger", "Load", false},
    ToolButtonDef{Cmd::Save, "tsaveb", "Sauver", "Save", false},
    ToolButtonDef{Cmd::Play, "tplayb", "Jouer", "Play", true},
    ToolButtonDef{Cmd::PlayPattern, "tplaypattb", "Jouer pattern", "Play Pattern", true, "Patt"},
    ToolButtonDef{Cmd::PlayLoop, "tloopb", "Jouer boucle", "Play Loop", true, "Bcle", "Loop"},
    ToolButtonDef{Cmd::Stop, "tstopb", "Stop", "Stop", false},
    ToolButtonDef{Cmd::Edit, "teditb", "Editer", "Edit", true},
    ToolButtonDef{Cmd::ModeMenu, "tmode", "Mode", "Mode", false},
    ToolButtonDef{Cmd::FullScreen, "tfullb", "Plein écran", "Full Screen", true, "Plein", "Full"},
    ToolButtonDef{Cmd::Configuration, "tconfigb", "Configuration", "Configuration", false, "Config"},
    ToolButtonDef{Cmd::Help, "thelp", "Aide", "Help", false},
};

// These buttons carry the commands of the Window menu in the same order, so a window added to one
// list needs its entry in the other to keep them alike. Each has a short label, with an English
// one where the French would not serve.
constexpr std::array WinButtons{
    ToolButtonDef{Cmd::WinInstruments, "twinstr", "Instruments", "Instruments", false, "Ins"},
    ToolButtonDef{Cmd::WinSamples, "twspl", "Échantillons", "Samples", false, "Éch", "Smp"},
    ToolButtonDef{Cmd::WinMixer, "twmixer", "Table de mixage", "Mixer", false, "Mix"},
    ToolButtonDef{Cmd::WinTrackEffects, "twfx", "Effets de piste", "Track Effects", false, "FX"},
    ToolButtonDef{Cmd::WinAutomation, "twauto", "Automatisation", "Automation", false, "Aut"},
    ToolButtonDef{Cmd::WinPattern, "twpattern", "Pattern", "Pattern", false, "Pat"},
    ToolButtonDef{Cmd::WinDrums, "twdrums", "Batterie", "Drums", false, "Bat", "Drm"},
};

} // namespace

// The first call builds the table and later calls return the same rows. The vector is const and
// static, so the span stays valid and a row keeps its index, which MainMenus relies on when it
// stores indices for a later change of language.
std::span<const MenuRow> MainMenuTable() {
    static const std::vector<MenuRow> table = BuildTable();
    return table;
}

// Any language other than 0 counts as English. "Note -1" has no English text, so language 1 gives
// the French one as well. The pointer leads to a literal and must not be freed.
const char* MenuCaption(const MenuRow& row, int language) {
    return language != 0 && row.english != nullptr ? row.english : row.french;
}

// The key text is asked for in the same language as the caption, so a change of language has to
// make the whole text again.
std::string MenuActionText(const MenuRow& row, int language) {
    std::string text = MenuCaption(row, language);
    // The tab is added only with a key text behind it. Qt menus show what follows a tab in the
    // shortcut column; the text alone registers no shortcut.
    if (const std::string keys = KeyText(row.key, language); !keys.empty()) text.append("\t").append(keys);
    return text;
}

// The span views a constexpr array with static storage, so callers may keep it.
std::span<const ToolButtonDef> MainToolButtons() {
    return MainButtons;
}
std::span<const ToolButtonDef> WindowToolButtons() {
    return WinButtons;
}

} // namespace qv2
