// What the sample editor's mouse, wheel, keys and zoom commands do to the view, the cursor, the selection
// (SmpCursor, SmpSelStart, SmpSelEnd) and the current sample's loop points, without a widget. Each call says
// what must be drawn again: everything, a range of columns, or the view scrolled by some frames.
//
// A press in the waveform takes, in this order: the loop start's handle (top 8 rows, within 8 pixels of its
// column), the loop end's (rows below H − 24, within 8 pixels), the selection's start and end (within 4
// pixels), or else starts a new selection at the frame under it. The dragged bound follows the mouse (loop
// points written to the header at once, so that playback follows them); outside the box the view scrolls.
// A press in the scroll bar steps by a zoom's frames (arrows) or a view's (page parts) and repeats while
// held; the thumb moves by dragging. The release puts the selection in order.
#pragma once

#include <cstdint>
#include <optional>

#include "formats/samples/sample_target.h"
#include "ui/windows/sample_editor/logic/wave_view.h"

namespace qv2 {

// What is to be drawn again. Columns are inclusive and may lie outside the box (the drawing clips them).
struct WaveUpdate {
    bool full = false;
    int firstColumn = 0;
    int lastColumn = -1;       // below firstColumn: no columns
    std::int64_t scrolled = 0; // frames the view moved (its image shifts, the scroll bar follows)

    bool Any() const { return full || lastColumn >= firstColumn || scrolled != 0; }
    void AddColumns(int first, int last);
    void Merge(const WaveUpdate& other);
};

enum class DragPart { NewSelection, SelectionStart, SelectionEnd, LoopStart, LoopEnd };
enum class WavePointer { IBeam, SizeHorizontal, Arrow };

// The current sample as the view needs it.
struct WaveSample {
    std::optional<SampleTarget> target;
    std::uint32_t frames = 0;
    bool hasData = false;
    std::uint8_t loopType = 0;
    std::uint32_t loopStart = 0;
    std::uint32_t loopEnd = 0;
};
// The sample the mode selects (CurSample, of CurInstrument in XM mode); no target when the numbers are
// outside the mode's tables.
WaveSample CurrentWaveSample();

class WaveEditor {
public:
    WaveView& View() { return view_; }
    const WaveView& View() const { return view_; }

    // ---- Mouse (left button) ----
    WaveUpdate Press(int x, int y);
    // A double click above the scroll bar selects all; in the scroll bar it is a press.
    WaveUpdate DoubleClick(int x, int y);
    WaveUpdate Move(int x, int y);
    WaveUpdate Release(int x, int y);
    // The next step of a held arrow or page part (the repeat timer).
    WaveUpdate Repeat();
    bool ButtonDown() const { return buttonDown_; }
    bool InScrollBar() const { return buttonDown_ && inScrollBar_; }
    // The scroll-bar part pressed and held (an arrow drawn pressed); nullopt without one.
    std::optional<ScrollPart> HeldScrollPart() const;
    // A drag in the waveform ends as a release does (the clipboard commands end it first); true when one did.
    bool EndDrag();
    WavePointer PointerAt(int x, int y) const;

    // ---- Wheel: delta as the main loop hands it to this window ----
    WaveUpdate Wheel(int delta, bool middleButton);

    // ---- Commands and keys ----
    WaveUpdate SelectAll();
    WaveUpdate ZoomIn();
    WaveUpdate ZoomOut();
    WaveUpdate ZoomOneToOne();
    WaveUpdate ZoomSelection();
    WaveUpdate SeeEverything();
    // Home and End: cursor and an empty selection at the first frame, or after the last (End only with
    // frames).
    WaveUpdate Home();
    WaveUpdate End();
    // Scrolls as little as brings frames first..end into view; from `first` on when they are wider than it.
    WaveUpdate ShowFrames(std::uint32_t first, std::uint32_t end);

private:
    WaveUpdate scrollTo(std::int64_t start, std::uint32_t frames);
    WaveUpdate step(const WaveSample& s);
    DragPart partAt(const WaveSample& s, int x, int y) const;
    std::uint32_t frameAt(int x, std::uint32_t frames) const;
    WaveUpdate dragTo(const WaveSample& s, int x);
    void finishSelection(const WaveSample& s, int x);

    WaveView view_;
    bool buttonDown_ = false;
    bool inScrollBar_ = false;
    DragPart dragPart_ = DragPart::NewSelection;
    ScrollPart scrollPart_ = ScrollPart::Thumb;
    int lastX_ = 0;
};

} // namespace qv2
