// The browser list's order: a click on a column sorts by it, ascending first and reversed by each further
// click on the same column; the folder's files are listed by type, in the direction the last click on the
// type column left.
#pragma once

#include <string_view>
#include <vector>

#include "ui/windows/browser/logic/browser_items.h"

namespace qv2 {

// S: column + 1 after an ascending sort, -(column + 1) after a descending one, 0 at first. T: the copy of S
// the comparison reads (a descending sort by column c while T is c + 1).
struct SortState {
    int s = 0;
    int t = 0;
};

// Texts by their byte codes, a..z folded to upper case (no locale rules): < 0, 0 or > 0.
int CompareBrowserTexts(std::string_view a, std::string_view b);
// Two items for column c (0 the name): sizes for column 2 when both are song samples, else the detail texts
// of column c, then the captions; reversed when t is c + 1.
int CompareBrowserItems(const BrowserItem& a, const BrowserItem& b, int column, int t);

// Sorts items for column c with the comparison's copy t; the old index of each item, in the new order.
std::vector<std::size_t> SortBrowserItems(std::vector<BrowserItem>& items, int column, int t);
// A click on column c: T := S, the sort, then S := -S when S was c + 1, else c + 1. The old indexes.
std::vector<std::size_t> ColumnClicked(std::vector<BrowserItem>& items, int column, SortState& state);

} // namespace qv2
