// Bevelled frames and buttons drawn by hand with the system's 3-D colours: button highlight
// (QPalette::Light), 3-D light (Midlight), button shadow (Dark), 3-D dark shadow (Shadow), face (Button).
// Each bevel is two one-pixel lines: the outer along the rectangle's border, the inner one pixel inside it.
// An edge ends one pixel short of its far corner, which the crossing edge sets.
#pragma once

#include <QPainter>
#include <QPalette>

namespace qv2 {

// Around (0, 0) .. (w - 1, h - 1): the framed area looks sunk in.
void DrawSunkenFrame(QPainter& p, const QPalette& pal, int w, int h);
// The same lines with the colours exchanged: the framed area looks raised.
void DrawRaisedFrame(QPainter& p, const QPalette& pal, int w, int h);
// DrawSunkenFrame around the w × h rectangle whose top-left corner is (x + 1, y).
void DrawFrameAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h);
// Fills the w × h rectangle at (x + 1, y) with the face colour, then a raised bevel around it.
void DrawRaisedButtonAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h);
// The same fill with the bevel's colours exchanged top-left against bottom-right (a pressed button).
void DrawSunkenButtonAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h);

} // namespace qv2
