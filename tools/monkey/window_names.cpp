/*
 * Turns a window title and its modal flag into a fixed name by searching one table from the top.
 * The first row whose modal condition and French or English text fit gives the name. The list of
 * known names is derived from the same table and keeps its order.
 */
#include "tools/monkey/window_names.h"

#include <array>

namespace qv2::monkey {

namespace {

enum class Match { Whole, Prefix };
// Either ignores the flag. A window titled "Samples" is the "sample editor" when not modal and
// "add samples" when modal.
enum class Modal { Either, Yes, No };

// Titles are compared byte by byte as UTF-8. A literal is split after a hex escape when the next
// letter, such as c, would be read as another hex digit.
struct Title {
    std::string_view name;
    std::string_view french;
    std::string_view english;
    Match match = Match::Whole;
    Modal modal = Modal::Either;
};

// Titles with a number or a file name after them match by their start.
constexpr std::array<Title, 19> Titles{{
    {"main window", "Quorvalind 2", "Quorvalind 2", Match::Prefix},
    {"instrument editor", "Instruments", "Instruments"},
    {"sample editor",
     "\xc3\x89"
     "chantillons",
     "Samples", Match::Whole, Modal::No},
    {"mixer", "Table de mixage", "Mixer"},
    {"track effects", "Effets de piste", "Track Effects"},
    {"automation", "Automatisation", "Automation"},
    {"pattern window", "Pattern - ", "Pattern - ", Match::Prefix},
    {"drums", "Motif de batterie - ", "Drums Pattern - ", Match::Prefix},
    {"groove", "Groove", "Groove"},
    {"browser", "Navigateur", "Browser"},
    {"recorder", "Enregistreur", "Recorder"},
    {"options", "Configuration", "Configuration"},
    {"always-visible windows", "Fen\xc3\xaatres", "Windows"},
    {"module parameters", "Param\xc3\xa8tres", "Parameters"},
    {"cleanup", "Nettoyage", "Cleanup"},
    {"export", "Exportation", "Export"},
    {"export summary", "R\xc3\xa9sum\xc3\xa9", "Summary"},
    {"add samples", "Echantillons", "Samples", Match::Whole, Modal::Yes},
    {"about", "A propos de Quorvalind", "About Quorvalind"},
}};

// Computed at compile time from Titles, so a new row appears here by itself. The array has static
// storage, which keeps the returned span valid.
constexpr auto Names = [] {
    std::array<std::string_view, Titles.size()> names{};
    for (std::size_t i = 0; i < Titles.size(); ++i) names[i] = Titles[i].name;
    return names;
}();

// With Prefix, "Pattern - 3" fits "Pattern - "; with Whole, one extra character is enough to fail.
bool Matches(std::string_view title, std::string_view text, Match match) {
    return match == Match::Whole ? title == text : title.starts_with(text);
}

} // namespace

std::string WindowName(std::string_view title, bool modal) {
    for (const Title& t : Titles) {
        if (t.modal == Modal::Yes && !modal) continue;
        if (t.modal == Modal::No && modal) continue;
        if (Matches(title, t.french, t.match) || Matches(title, t.english, t.match))
            return std::string(t.name);
    }
    return "other: " + std::string(title);
}

std::span<const std::string_view> KnownWindowNames() {
    return Names;
}

} // namespace qv2::monkey
