// Composing one pattern cell into the row bitmap: every column by its rules (note, instrument, volume and
// panning columns, native and XM effects), tone-portamento dimming, the cursor field and the row attributes.
// Glyph rows are copied 32 bits at a time with the attributes ORed in.
#pragma once

#include "core/song_types.h"
#include "ui/main/glyphs/glyph_blit.h"

namespace qv2 {

struct CellLook {
    bool xmMode = false;
    const u8* visible = nullptr; // ColumnVisible
    bool preview = false;        // every column drawn, no cursor, dimming or row attributes
    bool showZeroes = false;
    int cursorColumn = -1; // the cursor field in this cell, -1 none
    bool selected = false;
    bool cursorRow = false;
    bool beat = false; // a beat row ("Show marks"); ignored on the cursor row and in a selection
};

// Composes the cell (5 or 7 bytes) into row (x 0 = two blank pixels before the note), `width` pixels wide;
// the rest of the row is left as it was.
void ComposeCell(GlyphRow& row, const u8* font, const u8* cell, const CellLook& look, int width);
// ORs the dimmed bit over the 8 pixels of a cursor column of the composed cell (columns at full width).
void DimCellColumn(GlyphRow& row, bool xmMode, int column);

} // namespace qv2
