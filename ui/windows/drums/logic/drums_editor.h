// What the drums window does with the mouse, the clipboard and the floating layer, without widgets: the
// three modes (move, select, pen) and their rules, the band, the drag, and which drum pattern the floating
// notes belong to. The window turns its events into these calls and redraws as told.
//
// The current drum pattern is read from the song at every call (CurDrumPattern and its block): no pointer
// to a block is kept between events, since loads, clears and conversions free blocks. Floating notes belong
// to the drum pattern they were lifted from or pasted into; before anything touches another pattern they
// are dropped back into theirs.
#pragma once

#include <optional>

#include "ui/windows/drums/logic/drum_clipboard.h"
#include "ui/windows/drums/logic/drums_geometry.h"

namespace qv2 {

enum class DrumsMode : u8 { Move = 0, Select = 1, Pen = 2 };
enum class DrumsButton { Left, Right, Other };

// Where the pen was last heard, in the view of that moment.
struct DrumsStroke {
    int x = 0;
    int y = 0;
    int firstLine = 0;
    bool zoom = false;
};

struct DrumsModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The buttons held during a move.
struct DrumsButtons {
    bool left = false;
    bool right = false;
    bool other = false;
};

// What an event changed, for the window to show.
struct DrumsEffect {
    bool redraw = false;        // the grid (notes, band, scroll)
    bool volumePicked = false;  // the volume for new notes changed
    bool scrolled = false;      // the first visible line changed
    std::optional<DrumsHit> at; // the position label shows this cell and tick
};

// The current drum pattern as the song holds it now (no block: cells nullptr).
DrumPatternRef CurrentDrumPattern();
DrumPatternRef DrumPatternOf(int pattern);

class DrumsEditor {
public:
    static constexpr int DefaultVolume = 128;

    DrumsMode mode = DrumsMode::Pen;
    int volume = DefaultVolume; // for new notes, 0..255
    DrumsView view;

    DrumsLayout Layout() const { return MakeDrumsLayout(view, CurrentDrumsTiming()); }
    // The first visible line limited to the scroll range of the current pattern.
    void ClampFirstLine();

    // ---- The mouse ----
    DrumsEffect Press(int x, int y, DrumsButton button, DrumsModifiers mods);
    DrumsEffect Move(int x, int y, DrumsButtons held);
    DrumsEffect Release(DrumsModifiers mods);
    bool ButtonDown() const { return buttonDown_; }
    bool Dragging() const { return dragging_; }
    // The band while it is drawn (select mode, button down): its corners as drawn, in any order.
    bool Banding() const { return banding_; }
    DrumBand Band() const;

    // ---- The floating layer ----
    const FloatingLayer& Layer() const { return layer_; }
    // The drum pattern the floating notes belong to; -1 when none float.
    int LayerPattern() const { return layer_.HasNotes() ? layerPattern_ : -1; }
    // The floating notes are dropped into their pattern (switching patterns, Load, Save, a module save).
    void MergeLayer();
    // The floating notes are discarded (Delete, or the song's patterns were cleared).
    void DiscardLayer();

    // ---- The clipboard ----
    bool CanPaste() const { return clipboard_.filled; }
    void Copy();
    void Cut();
    void Paste();

private:
    // Floating notes of another pattern go back there before the current one is touched.
    void syncLayer();
    void pressPen(const DrumPatternRef& p, const DrumsHit& hit, DrumsButton button, DrumsModifiers mods,
                  DrumsEffect& e);
    void pressMove(const DrumPatternRef& p, const DrumsHit& hit, DrumsButton button, DrumsModifiers mods,
                   DrumsEffect& e);
    void pick(const TDrumCell& cell, DrumsEffect& e);
    void paint(const DrumPatternRef& p, const DrumsHit& hit, bool erase);
    void edgeScroll(int x, const DrumPatternRef& p, DrumsEffect& e);

    FloatingLayer layer_;
    int layerPattern_ = -1;
    DrumClipboard clipboard_;
    bool buttonDown_ = false;
    bool dragging_ = false;
    bool banding_ = false;
    DrumsHit anchor_;    // the drag's last cell, or the band's first corner
    DrumsHit bandEnd_;   // the band's other corner
    DrumsHit lastPaint_; // the pen's last cell while the button is down
    DrumsStroke stroke_; // the pen's last position while the button is down
};

} // namespace qv2
