// The browser's captions in both languages.
#pragma once

#include "ui/windows/shared/ui_text.h"

namespace qv2::browser_texts {

inline constexpr UiText Caption{"Navigateur", "Browser"};
// The tree's roots: "Computer" stands for the desktop and the computer; its drives are the home folder, the
// whole file system and the volumes mounted when the window was made.
inline constexpr UiText Computer{"Ordinateur", "Computer"};
inline constexpr UiText Home{"Dossier personnel", "Home"};
inline constexpr UiText FileSystem{"Système de fichiers", "File system"};
// The song's groups.
inline constexpr UiText Instruments{"Instruments", "Instruments"};
inline constexpr UiText Samples{"Échantillons", "Samples"};
inline constexpr UiText Patterns{"Patterns", "Patterns"};

// The list's popup and its View submenu (tags 0..3).
inline constexpr UiText View{"A&ffichage", "&View"};
inline constexpr UiText Styles[4] = {
    {"&Grandes icônes", "Lar&ge Icons"},
    {"&Petites icônes", "S&mall Icons"},
    {"&Liste", "&List"},
    {"&Détails", "&Details"},
};
// The item popup.
inline constexpr UiText Load{"&Charger", "&Load"};
inline constexpr UiText Save{"&Sauver...", "&Save..."};
inline constexpr UiText Delete{"&Effacer", "&Delete"};

} // namespace qv2::browser_texts
