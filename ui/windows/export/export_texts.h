// The captions of the export and summary dialogs in both languages. The preset, format and frequency lines
// are English in both (export_quality.h).
#pragma once

#include "ui/windows/shared/ui_text.h"

namespace qv2::export_texts {

inline constexpr UiText Caption{"Exportation", "Export"};
inline constexpr UiText File{"Fichier :", "File :"};
inline constexpr UiText Browse{"Parcourir", "Browse"};
inline constexpr UiText Quality{"Qualité", "Quality"};
inline constexpr UiText Options{"Options", "Options"};
inline constexpr UiText Gain{"Gain :", "Gain :"};
inline constexpr UiText SaveSummary{"Sauver le résumé", "Save Summary"};
inline constexpr UiText Tracks{"Pistes", "Tracks"};
inline constexpr UiText Positions{"Positions", "Positions"};
inline constexpr UiText All{"Tout", "All"};
inline constexpr UiText Pattern{"Pattern", "Pattern"};
inline constexpr UiText Loop{"Boucle", "Loop"};
inline constexpr UiText Range{"Plage :", "Range :"};
inline constexpr UiText Size{"Taille :", "Size:"};
inline constexpr UiText Summary{"Résumé...", "Summary..."};
inline constexpr UiText Reset{"&Rétablir", "&Reset"};
inline constexpr UiText Help{"&Aide", "&Help"};
inline constexpr UiText Export{"&Exporter", "&Export"};
inline constexpr UiText Close{"&Fermer", "&Close"};
inline constexpr UiText Cancel{"A&nnuler", "Ca&ncel"};

// The track list's popup, in item order.
inline constexpr UiText TrackMenu[4] = {
    {"&Tout sélectionner", "Select &all"},
    {"&Ne rien sélectionner", "Select &nothing"},
    {"&Inverser la sélection", "&Invert selection"},
    {"Pistes &actives", "&Active tracks"},
};

// The tool bar: its buttons' icons (by tool-bar button name) and hints, in button order.
struct ToolButtonText {
    const char* icon;
    UiText hint;
};
inline constexpr ToolButtonText ToolButtons[4] = {
    {"tplayb", {"Jouer", "Play"}},
    {"tstopb", {"Stop", "Stop"}},
    {"tprevposb", {"Position précédente", "Previous position"}},
    {"tnextposb", {"Position suivante", "Next position"}},
};

// The summary dialog.
inline constexpr UiText SummaryCaption{"Résumé", "Summary"};
// The six tags' check boxes, in the order of IncludeTags.
inline constexpr UiText SummaryTags[6] = {
    {"Titre :", "Title :"},
    {"Artiste :", "Artist :"},
    {"Copyright :", "Copyright :"},
    {"Commentaires :", "Comments :"},
    {"Date de création :", "Creation date :"},
    {"Genre :", "Genre :"},
};
inline constexpr UiText Ok{"OK", "OK"};
inline constexpr UiText SummaryCancel{"Annuler", "Cancel"};

} // namespace qv2::export_texts
