/*
 * Works out menu states, the status text and the tree width from plain values, without touching a
 * window. Only the status text reads shared state, the interface language.
 */
#include "ui/windows/browser/logic/browser_rules.h"

#include <algorithm>

#include "core/config_state.h"
#include "core/rounding.h"
#include "ui/windows/browser/logic/browser_codes.h"

namespace qv2 {

ItemMenuState CheckSelected(const std::vector<u32>& codes) {
    // all_of is true for an empty list, so without this return an empty selection would allow
    // Delete.
    if (codes.empty()) return {};
    const bool songItems = std::all_of(codes.begin(), codes.end(), IsSongItem);
    const bool files = std::all_of(codes.begin(), codes.end(), IsFileItem);
    ItemMenuState state;
    if (songItems) {
        state.remove = true;
        state.save = codes.size() == 1;
    } else if (files) {
        const bool module =
            std::any_of(codes.begin(), codes.end(), [](u32 c) { return KindOf(c) == KindModuleFile; });
        state.load = codes.size() == 1 || !module;
    }
    return state;
}

std::string BrowserStatusText(int count, int selected) {
    const bool french = Language == 0;
    if (selected == 0) return std::to_string(count) + (french ? " objet(s)" : " item(s)");
    return std::to_string(selected) + (french ? " objet(s) sélectionné(s)" : " selected item(s)");
}

TreeWidth ResizeTree(int treeWidth, int rememberedClient, int newClient) {
    // Without a remembered width there is nothing to divide by, so the tree stays as it is.
    if (rememberedClient <= 0) return {treeWidth, rememberedClient};
    const auto scaled = static_cast<int>(RoundHalfEven(static_cast<long double>(treeWidth) * newClient /
                                                       static_cast<long double>(rememberedClient)));
    // Tree 200, remembered 800: a client of 600 gives {150, 600}; one of 400 gives 100, too
    // narrow, so {128, 800}.
    if (scaled >= MinTreeWidth) return {scaled, newClient};
    return {MinTreeWidth, rememberedClient};
}

} // namespace qv2
