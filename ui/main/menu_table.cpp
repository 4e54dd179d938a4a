#include "ui/main/menu_table.h"

#include <array>
#include <vector>

namespace qv2 {
namespace {

using K = MenuRowKind;

// One row of the edit submenus: the operation and its function key (the scope adds its modifier).
struct EditRowDef {
    EditOp op;
    const char* french;
    const char* english;
    const char* fkey; // nullptr: no key
};

constexpr std::array EditRows{
    EditRowDef{EditOp::Cut, "&Couper", "Cu&t", "F3"},
    EditRowDef{EditOp::Copy, "Copi&er", "&Copy", "F4"},
    EditRowDef{EditOp::Paste, "C&oller", "&Paste", "F5"},
    EditRowDef{EditOp::Fill, "&Remplir", "&Fill", "F5"},
    EditRowDef{EditOp::NoteDown, "Note -1", nullptr, "F7"},
    EditRowDef{EditOp::NoteUp, "Note +1", nullptr, "F8"},
    EditRowDef{EditOp::OctaveDown, "Octave -1", nullptr, nullptr},
    EditRowDef{EditOp::OctaveUp, "Octave +1", nullptr, nullptr},
    EditRowDef{EditOp::AllNoteDown, "Tous Note -1", "All Note -1", "F1"},
    EditRowDef{EditOp::AllNoteUp, "Tous Note +1", "All Note +1", "F2"},
    EditRowDef{EditOp::AllOctaveDown, "Tous Octave -1", "All Octave -1", nullptr},
    EditRowDef{EditOp::AllOctaveUp, "Tous Octave +1", "All Octave +1", nullptr},
};

struct EditScopeDef {
    EditScope scope;
    const char* name;
    const char* french;
    const char* english;
    std::array<const char*, EditRows.size()> keys; // the full key texts, by EditRows order
};

constexpr std::array EditScopes{
    EditScopeDef{EditScope::Track,
                 "mtrack",
                 "Pis&te",
                 "Trac&k",
                 {"Shift+F3", "Shift+F4", "Shift+F5", nullptr, "Shift+F7", "Shift+F8", nullptr, nullptr,
                  "Shift+F1", "Shift+F2", nullptr, nullptr}},
    EditScopeDef{EditScope::Pattern,
                 "mpatt",
                 "&Pattern",
                 "Patter&n",
                 {"Ctrl+F3", "Ctrl+F4", "Ctrl+F5", nullptr, "Ctrl+F7", "Ctrl+F8", nullptr, nullptr, "Ctrl+F1",
                  "Ctrl+F2", nullptr, nullptr}},
    EditScopeDef{EditScope::Block,
                 "mblock",
                 "&Bloc",
                 "&Block",
                 {"Alt+F3", "Alt+F4", "Alt+F5", "Shift+Alt+F5", "Alt+F7", "Alt+F8", nullptr, nullptr,
                  "Alt+F1", "Alt+F2", nullptr, nullptr}},
};

std::vector<MenuRow> BuildTable() {
    std::vector<MenuRow> t = {
        {0, K::Menu, Cmd::None, "mfile", "&Fichier", "&File", nullptr},
        {1, K::Menu, Cmd::None, "mnew", "&Nouveau", "&New", nullptr},
        {2, K::Item, Cmd::NewNative, "mnewqv", "Quorvalind module", nullptr, "Ctrl+N"},
        {2, K::Item, Cmd::NewXm, "mnewft", "FastTracker module", nullptr, "Ctrl+Shift+N"},
        {1, K::Item, Cmd::Open, "mopen", "&Ouvrir...", "&Open...", "Ctrl+O"},
        {1, K::Item, Cmd::Save, "msave", "&Sauver", "&Save", "Ctrl+S"},
        {1, K::Item, Cmd::SaveAs, "msaveas", "Sauver &sous...", "Save &As...", nullptr},
        {1, K::Separator, Cmd::None, "N1", "-", nullptr, nullptr},
        {1, K::Item, Cmd::Browser, "mbrowser", "Browser", nullptr, "Ctrl+B"},
        {1, K::Item, Cmd::Parameters, "mparams", "Pa&ramètres...", "Pa&rameters...", nullptr},
        {1, K::Menu, Cmd::None, "mexport", "&Exporter", "&Export", nullptr},
        {2, K::Item, Cmd::ExportWave, "mbuild", "&Wave...", nullptr, "Ctrl+E"},
        {1, K::RecentTop, Cmd::None, "LS1", "-", nullptr, nullptr},
        {1, K::RecentEnd, Cmd::None, "LS2", "-", nullptr, nullptr},
        {1, K::Item, Cmd::Quit, "mquit", "&Quitter", "&Quit", nullptr},

        {0, K::Menu, Cmd::None, "meditm", "&Edition", "&Edit", nullptr},
    };
    for (const EditScopeDef& s : EditScopes) {
        t.push_back({1, K::Menu, Cmd::None, s.name, s.french, s.english, nullptr});
        for (size_t i = 0; i < EditRows.size(); ++i) {
            const EditRowDef& r = EditRows[i];
            if (r.op == EditOp::Fill && s.scope != EditScope::Block) continue;
            if (r.op == EditOp::NoteDown || r.op == EditOp::AllNoteDown)
                t.push_back({2, K::Separator, Cmd::None, "-", "-", nullptr, nullptr});
            t.push_back({2, K::Item, EditCmd(s.scope, r.op), "", r.french, r.english, s.keys[i]});
        }
    }
    const std::vector<MenuRow> rest = {
        {1, K::Separator, Cmd::None, "N2", "-", nullptr, nullptr},
        {1, K::Menu, Cmd::None, "mclr", "E&ffacer", "&Delete", nullptr},
        {2, K::Item, Cmd::DeletePatterns, "mclrptn", "&Patterns", nullptr, nullptr},
        {2, K::Item, Cmd::DeleteInstruments, "mclrinst", "&Instruments", nullptr, nullptr},
        {2, K::Item, Cmd::DeleteSamples, "mclrsnd", "&Échantillons", "&Samples", nullptr},
        {1, K::Item, Cmd::Cleanup, "mcleanup", "Nettoyage...", "Cleanup...", nullptr},
        {1, K::Separator, Cmd::None, "N3", "-", nullptr, nullptr},
        {1, K::Check, Cmd::SoundEnabled, "msound", "&Son activé", "Sound Enabled", "Ctrl+F12"},
        {1, K::Check, Cmd::MidiEnabled, "mmidi", "&MIDI activé", "MIDI Enabled", "Ctrl+Shift+F12"},
        {1, K::Item, Cmd::Configuration, "mconfig", "&Configuration...", nullptr, "Ctrl+F"},

        {0, K::Menu, Cmd::None, "mmodule", "&Module", nullptr, nullptr},
        {1, K::Menu, Cmd::None, "mmode", "&Mode", nullptr, nullptr},
        {2, K::Radio, Cmd::ModeNative, "mmodeqv", "&Quorvalind module", nullptr, nullptr, ModeGroup},
        {2, K::Radio, Cmd::ModeXm, "mmodeft", "&Fasttracker module", nullptr, nullptr, ModeGroup},
        {1, K::Separator, Cmd::None, "N4", "-", nullptr, nullptr},
        {1, K::Radio, Cmd::Play, "mplay", "&Jouer", "&Play", nullptr, TransportGroup},
        {1, K::Radio, Cmd::PlayPattern, "mplaypatt", "Jouer &pattern", "Play Pa&ttern", nullptr,
         TransportGroup},
        {1, K::Radio, Cmd::PlayLoop, "mloop", "Jouer bouc&le", "Play &Loop", nullptr, TransportGroup},
        {1, K::Radio, Cmd::Stop, "mstop", "&Stop", nullptr, nullptr, TransportGroup},
        {1, K::Radio, Cmd::Edit, "medit", "&Editer", "&Edit", "Space", TransportGroup},
        {1, K::Separator, Cmd::None, "N5", "-", nullptr, nullptr},
        {1, K::Item, Cmd::LoopStart, "mloopstart", "&Début de la boucle", "Loop &Start", nullptr},
        {1, K::Item, Cmd::LoopEnd, "mloopend", "&Fin de la boucle", "Loop &End", nullptr},
        {1, K::Check, Cmd::FollowPosition, "mfollowpos", "Suivre position", "Follow Position", nullptr},
        {1, K::Check, Cmd::FollowLine, "mfollowline", "Suivre ligne", "Follow Line", nullptr},

        {0, K::Menu, Cmd::None, "mpattern", "&Pattern", nullptr, nullptr},
        {1, K::Item, Cmd::PatternLoad, "mpload", "&Charger...", "&Load...", nullptr},
        {1, K::Item, Cmd::PatternSave, "mpsave", "&Sauver...", "&Save...", nullptr},
        {1, K::Separator, Cmd::None, "N6", "-", nullptr, nullptr},
        {1, K::Check, Cmd::DrumsPatterns, "mdrums", "Drums Patterns", nullptr, nullptr},
        {1, K::Check, Cmd::MainWindow, "mmainw", "Fenêtre principale", "&Main window", nullptr},
        {1, K::Separator, Cmd::None, "N7", "-", nullptr, nullptr},
        {1, K::Item, Cmd::Expand, "mpexp", "Expand", nullptr, nullptr},
        {1, K::Item, Cmd::Shrink, "mpshrk", "Shrink", nullptr, nullptr},
        {1, K::Item, Cmd::DeleteMutedTracks, "mdelmuted", "Effacer les pistes mutées", "Delete Muted Tracks",
         nullptr},
        {1, K::Item, Cmd::NewWithActiveTracks, "mnewactive", "Nouveau avec pistes actives",
         "New with Active Tracks", nullptr},

        {0, K::Menu, Cmd::None, "minstrument", "&Instrument", nullptr, nullptr},
        {1, K::Item, Cmd::InstrumentNew, "minew", "&Nouveau", "&New", nullptr},
        {1, K::Item, Cmd::InstrumentLoad, "miload", "&Charger...", "&Load...", nullptr},
        {1, K::Item, Cmd::InstrumentSave, "misave", "&Sauver...", "&Save...", nullptr},
        {1, K::Item, Cmd::InstrumentEdit, "miedit", "&Editer", "&Edit", nullptr},
        {1, K::Item, Cmd::InstrumentDelete, "midelete", "E&ffacer", "&Delete", nullptr},

        {0, K::Menu, Cmd::None, "msample", "É&chantillon", "&Sample", nullptr},
        {1, K::Item, Cmd::SampleLoad, "msload", "&Charger...", "&Load...", nullptr},
        {1, K::Item, Cmd::SampleSave, "mssave", "&Sauver...", "&Save...", nullptr},
        {1, K::Separator, Cmd::None, "N8", "-", nullptr, nullptr},
        {1, K::Item, Cmd::SampleCopy, "mstoclipbrd", "Co&pier", "&Copy", "Ctrl+C"},
        {1, K::Item, Cmd::SamplePaste, "msfromclipbrd", "C&oller", "&Paste", "Ctrl+V"},
        {1, K::Separator, Cmd::None, "N9", "-", nullptr, nullptr},
        {1, K::Item, Cmd::SampleEdit, "msedit", "&Editer", "&Edit", nullptr},
        {1, K::Item, Cmd::SampleDelete, "msdelete", "E&ffacer", "&Delete", nullptr},
        {1, K::Item, Cmd::Recorder, "mrecord", "&Recorder...", nullptr, "Ctrl+R"},

        {0, K::Menu, Cmd::None, "mwindows", "&Fenêtre", "&Window", nullptr},
        {1, K::Item, Cmd::WinInstruments, "miparam", "&Instruments", nullptr, "F9"},
        {1, K::Item, Cmd::WinSamples, "msparam", "&Échantillons", "&Samples", "F10"},
        {1, K::Item, Cmd::WinMixer, "mmixer", "Mi&xer", nullptr, "F11"},
        {1, K::Item, Cmd::WinTrackEffects, "mfx", "Track E&ffects", nullptr, "Shift+F11"},
        {1, K::Item, Cmd::WinAutomation, "mauto", "&Automation", nullptr, "Ctrl+F11"},
        {1, K::Item, Cmd::WinPattern, "mshowpatt", "&Pattern", nullptr, "F12"},
        {1, K::Item, Cmd::WinDrums, "mshowdrums", "&Drums Pattern", nullptr, "Shift+F12"},

        {0, K::Menu, Cmd::None, "minfo", "&?", nullptr, nullptr},
        {1, K::Item, Cmd::Help, "mhelp", "Aide", "Help", nullptr},
        {1, K::Menu, Cmd::None, "mexts", "E&xtensions", nullptr, nullptr},
        {1, K::Menu, Cmd::None, "mhomepage", "Page d'accueil Quorvalind...", "Quorvalind &Homepage...",
         nullptr},
        {2, K::Item, Cmd::Homepage0, "mhome0", "&Premiers pas", "&Getting started", nullptr},
        {2, K::Item, Cmd::Homepage1, "mhome1", "&Touches", "&Keys", nullptr},
        {2, K::Item, Cmd::Homepage2, "mhome2", "&Formats de fichiers", "&File formats", nullptr},
        {2, K::Item, Cmd::Homepage3, "mhome3", "&Extensions", nullptr, nullptr},
        {1, K::Separator, Cmd::None, "N10", "-", nullptr, nullptr},
        {1, K::Item, Cmd::About, "mabout", "&A propos de Quorvalind...", "&About Quorvalind...", nullptr},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

constexpr std::array MainButtons{
    ToolButtonDef{Cmd::NewDefault, "tnewb", "Nouveau", "New", false},
    ToolButtonDef{Cmd::Open, "topenb", "Charger", "Load", false},
    ToolButtonDef{Cmd::Save, "tsaveb", "Sauver", "Save", false},
    ToolButtonDef{Cmd::Play, "tplayb", "Jouer", "Play", true},
    ToolButtonDef{Cmd::PlayPattern, "tplaypattb", "Jouer pattern", "Play Pattern", true},
    ToolButtonDef{Cmd::PlayLoop, "tloopb", "Jouer boucle", "Play Loop", true},
    ToolButtonDef{Cmd::Stop, "tstopb", "Stop", "Stop", false},
    ToolButtonDef{Cmd::Edit, "teditb", "Editer", "Edit", true},
    ToolButtonDef{Cmd::ModeMenu, "tmode", "Mode", "Mode", false},
    ToolButtonDef{Cmd::FullScreen, "tfullb", "Plein écran", "Full Screen", true},
    ToolButtonDef{Cmd::Configuration, "tconfigb", "Configuration", "Configuration", false},
    ToolButtonDef{Cmd::Help, "thelp", "Aide", "Help", false},
};

constexpr std::array WinButtons{
    ToolButtonDef{Cmd::WinInstruments, "twinstr", "Instruments", "Instruments", false},
    ToolButtonDef{Cmd::WinSamples, "twspl", "Samples", "Samples", false},
    ToolButtonDef{Cmd::WinMixer, "twmixer", "Mixer", "Mixer", false},
    ToolButtonDef{Cmd::WinTrackEffects, "twfx", "Track Effects", "Track Effects", false},
    ToolButtonDef{Cmd::WinAutomation, "twauto", "Automation", "Automation", false},
    ToolButtonDef{Cmd::WinPattern, "twpattern", "Pattern", "Pattern", false},
    ToolButtonDef{Cmd::WinDrums, "twdrums", "Drums", "Drums", false},
};

} // namespace

std::span<const MenuRow> MainMenuTable() {
    static const std::vector<MenuRow> table = BuildTable();
    return table;
}

const char* MenuCaption(const MenuRow& row, int language) {
    return language != 0 && row.english != nullptr ? row.english : row.french;
}

std::string MenuActionText(const MenuRow& row, int language) {
    std::string text = MenuCaption(row, language);
    if (row.key != nullptr) text.append("\t").append(row.key);
    return text;
}

std::span<const ToolButtonDef> MainToolButtons() {
    return MainButtons;
}
std::span<const ToolButtonDef> WindowToolButtons() {
    return WinButtons;
}

} // namespace qv2
