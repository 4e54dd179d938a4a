// The options dialog's line captions in both languages, and the swatch rows of its Display page.
#pragma once

#include <array>

#include "core/config_colors.h"

namespace qv2 {

// Caption tables fixed at compile time, French beside English. A caption's place in its table is
// the number of the setting it names, so an entry moved or inserted would label the wrong setting.
// Accented letters are UTF-8 bytes written as hex escapes, and a literal is split where the next
// letter is itself a hex digit: after \xa9 the "a" of "ation" would otherwise be read as part of
// the escape. Swatch rows differ in that each one names the colours it shows by index.
struct OptionText {
    const char* french;
    const char* english;
};

// Options[0..13].
inline constexpr std::array<OptionText, 14> OptionTexts{{
    {"Afficher le logo au d\xc3\xa9marrage", "Display logo on startup"},
    {"Sauver la configuration en quittant", "Save configuration on quitting"},
    {"Jouer apr\xc3\xa8s le chargement d'un module", "Play after loading a module"},
    {"Cr\xc3\xa9"
     "ation automatique des instruments",
     "Automatic instrument creation"},
    {"Confirmer le remplacement des fichiers", "Confirm overwriting"},
    {"Cr\xc3\xa9"
     "er des backups (*.bak)",
     "Create backups (*.bak)"},
    {"Keyjazz", "Keyjazz"},
    {"Remplacer l'\xc3\xa9l\xc3\xa9ment en cours (Navigateur)", "Replace the current item (Browser)"},
    {"Arr\xc3\xaat en cas de surcharge du CPU", "Stop on CPU overhead"},
    {"Jouer/arr\xc3\xaater avec la m\xc3\xaame touche", "Start/Stop on the same key"},
    {"\xc3\x89"
     "dition multi-piste",
     "Multichannel edit"},
    {"D\xc3\xa9tection de la note des \xc3\xa9"
     "chantillons",
     "Sample note detection"},
    {"Confirmer la suppression des \xc3\xa9"
     "chantillons associ\xc3\xa9s",
     "Confirm on deleting linked samples"},
    {"Pas d'aper\xc3\xa7u des \xc3\xa9"
     "chantillons pendant la lecture",
     "No sample preview during playback"},
}};

// Display[0..7].
inline constexpr std::array<OptionText, 8> DisplayTexts{{
    {"Voir les z\xc3\xa9ros", "Show zeroes"},
    {"Num\xc3\xa9rotation des pistes", "Track numbering"},
    {"Encadrements", "Framework"},
    {"Hexad\xc3\xa9"
     "cimal",
     "Hexadecimal"},
    {"Ic\xc3\xb4nes 256 couleurs", "256 colors"},
    {"Boutons plats", "Flat buttons"},
    {"Afficher la position du curseur", "Cursor position display"},
    {"Afficher les marques", "Show marks"},
}};

// KeyboardFunctions[0..7].
inline constexpr std::array<OptionText, 8> FunctionKeyTexts{{
    {"\xc3\x89"
     "dition",
     "Edit"},
    {"Jouer", "Play"},
    {"Jouer le pattern", "Play pattern"},
    {"Jouer en boucle", "Play loop"},
    {"Arr\xc3\xaat", "Stop"},
    {"Pas -1", "Add -1"},
    {"Pas +1", "Add +1"},
    {"Pause/Reprise", "Pause/Restart"},
}};

// A row of swatches: its label and its colours (-1: none).
struct SwatchRow {
    const char* french;
    const char* english;
    // Indexes of colours, not colour values. A reader has to test for -1 before using one as an
    // index.
    std::array<int, 2> colors;
};
// Six rows show eleven of the colours, since the marks row fills only one of its two places. The
// two keyboard colours, ColKeyBlack and ColKeyWhite, have no row here.
inline constexpr std::array<SwatchRow, 6> SwatchRows{{
    {"Texte :", "Text :", {ColBackground, ColText}},
    {"S\xc3\xa9lection :", "Selection :", {ColSelection, ColSelection2}},
    {"Curseur :", "Cursor :", {ColCursor, ColCursor2}},
    {"Marques :", "Marks :", {ColMarks, -1}},
    {"Rep\xc3\xa8res :", "Lines :", {ColLines, ColLines2}},
    {"D\xc3\xa9grad\xc3\xa9 :", "Gradient :", {ColMeterLow, ColMeterHigh}},
}};

} // namespace qv2
