// The program's cursor table: custom mouse cursors by number, installed at start-up and carried by the
// widgets that show them. Number 16 is "CUR1", the program's own cursor, carried by the pattern editor's
// area (docked in the main window or in the pattern window).
#pragma once

#include <QCursor>

namespace qv2 {

inline constexpr int ProgramCursorNumber = 16;

// Puts the cursor in the table under the number (0..31; others are ignored).
void InstallScreenCursor(int number, const QCursor& cursor);
// The cursor under the number; the arrow when none is installed.
QCursor ScreenCursor(int number);
// Whether a cursor is installed under the number.
bool ScreenCursorInstalled(int number);
// Empties the table, as before start-up.
void ResetScreenCursors();

} // namespace qv2
