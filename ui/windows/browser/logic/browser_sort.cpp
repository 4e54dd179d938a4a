/*
 * Orders the list's rows by a clicked column and keeps the direction between clicks. A click
 * copies s to t, sorts with t, then sets s for the next click; the comparison sees only t. The
 * sort works on indexes and hands them back, so a caller can carry its own per-row state along.
 */
#include "ui/windows/browser/logic/browser_sort.h"

#include <algorithm>
#include <numeric>

#include "ui/windows/browser/logic/browser_codes.h"

namespace qv2 {

namespace {

unsigned char folded(char c) {
    // Unsigned, so bytes above 127 sort after ASCII and not before it.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

template <class T>
int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CompareBrowserTexts(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int r = threeWay(folded(a[i]), folded(b[i])); r != 0) return r;
    // When one text begins the other, the shorter comes first: "AB" before "abc".
    return threeWay(a.size(), b.size());
}

int CompareBrowserItems(const BrowserItem& a, const BrowserItem& b, int column, int t) {
    int r = 0;
    if (column == 2 && KindOf(a.code) == KindSample && KindOf(b.code) == KindSample) {
        r = threeWay(a.size, b.size);
    } else if (column > 0) {
        const auto detail = [column](const BrowserItem& item) {
            const auto i = static_cast<std::size_t>(column - 1);
            // A row without this detail counts as empty text and comes first when ascending.
            return i < item.details.size() ? std::string_view(item.details[i]) : std::string_view();
        };
        r = CompareBrowserTexts(detail(a), detail(b));
    }
    if (r == 0) r = CompareBrowserTexts(a.caption, b.caption);
    // The caption tie-break is reversed too, not just the column.
    return t == column + 1 ? -r : r;
}

std::vector<std::size_t> SortBrowserItems(std::vector<BrowserItem>& items, int column, int t) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CompareBrowserItems(items[a], items[b], column, t) < 0;
    });
    std::vector<BrowserItem> sorted;
    sorted.reserve(items.size());
    // The items are moved from only now, as the comparison above still reads them.
    for (const std::size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
    return order;
}

std::vector<std::size_t> ColumnClicked(std::vector<BrowserItem>& items, int column, SortState& state) {
    // Clicks on column 1 from {0, 0}: t = 0 sorts ascending, s = 2; then t = 2 sorts descending, s
    // = -2; then t = -2 sorts ascending again.
    state.t = state.s;
    std::vector<std::size_t> order = SortBrowserItems(items, column, state.t);
    state.s = state.s == column + 1 ? -state.s : column + 1;
    return order;
}

} // namespace qv2
