// TPatternForm: the pattern editor. It owns the grid (the one TPatternDisplay and the widget that shows it,
// placed in the pattern pane, which the main window docks or the pattern window frames), the edit cursor,
// the mouse selection, the track headers with their mute, solo and arm clicks, the effect and track popups,
// the follow state, note entry and the keyboard module, and installs itself as the main window's pattern
// editor entry.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "engine/note_entry.h"
#include "ui/main/entries/pattern_editor_entry.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/pattern/pattern_display.h"

class QMenu;
class QWidget;

namespace qv2 {

class PatternPane;
class PatternGrid;
class TPreviewForm;

// Where the editor's calls into the main window go: its commands, its controls and status panels.
class PatternFormHost {
public:
    virtual ~PatternFormHost() = default;
    virtual void RunBinding(KeyBinding binding) = 0;
    // Status texts: the column name (panel 2), the octave and the step texts.
    virtual void SetColumnName(const QString& text) = 0;
    virtual void SetOctaveText(const QString& text) = 0;
    virtual void SetStepText(const QString& text) = 0;
    // The main window's instrument edit shows `instrument` (a double click on a cell).
    virtual void SelectInstrument(int instrument) = 0;
    virtual bool IsEditorWindow(const QWidget* window) const = 0;
    // The play position moved to another order position: the main window follows it.
    virtual void FollowPlayPosition() = 0;
    // FollowLine changed: the menu item's check mark.
    virtual void FollowLineChanged(bool on) = 0;
    // The drum row being played changed while drums are on: the drums window marks it.
    virtual void DrumsPlayCursor() = 0;
};

class TPatternForm final : public QObject, public PatternEditorEntry, private KeyboardHost {
    Q_OBJECT
public:
    TPatternForm(PatternPane& pane, PatternFormHost& host);
    ~TPatternForm() override;

    TPatternDisplay& Display() { return display_; }
    PatternGrid& Grid() { return *grid_; }
    KeyboardModule& Keyboard() { return keyboard_; }

    // ---- PatternEditorEntry ----
    bool KeyboardMessage(QKeyEvent& event) override;
    bool EditorsTakeKeys() const override;
    void EndBlockSelect() override;
    BlockSelection CurrentBlockSelection() const override {
        return {display_.SelectionActive != 0, display_.SelStartTrack, display_.SelStartRow,
                display_.SelEndTrack, display_.SelEndRow};
    }
    void BaseOctaveChanged() override { ShowOctave(); }
    bool GridExists() const override { return true; }
    int VisibleTracks() const override { return display_.VisibleTracks(); }
    int FirstVisibleTrack() const override { return display_.FirstTrack; }
    void ScrollToTrack(int first) override;
    void SetCursorRow(int row) override;
    void ResizeView() override;
    void RedrawView() override;
    void ClampCursorAndRedraw() override;
    void FollowStep() override { FollowPlayback(); }
    void TrackHeadersChanged() override { RepaintTrackHeaders(); }
    void PaintCellInfo(QPainter& painter, const QRect& box) override;
    void MidiLiveNote(u32 wParam, u32 lParam) override;
    void MidiAdvanceCursor() override;
    void AddStepChanged() override { ShowEditStep(); }
    void NextSampleNumber(bool forward) override;
    void NextInstrumentNumber(bool forward) override;
    void PatternViewReset() override;
    void PatternViewRelayout() override { ResizeView(); }
    void PatternReplaced() override { ClampCursorAndRedraw(); }

    // ---- The pattern editor's routines ----
    void FollowPlayback();
    void ShowEditStep() override;
    void ShowColumnName() override;
    void ShowOctave() override;
    void RepaintTrackHeaders();
    void SelectFont(int index);
    void ReloadPalette();
    void SetFollowButton(bool pressed) override;
    // The window showing the grid became active (EditActive := EditMode) or inactive (0).
    void Activated(bool active);
    NoteEntryResult EnterNoteAndRedraw(const NoteEntry& entry);

    // ---- Mouse, in the grid host's coordinates ----
    void MouseDown(Qt::MouseButton button, QPoint at, QPoint global);
    void MouseMove(QPoint at);
    void MouseUp();
    void DoubleClick(QPoint at);
    // The header text's right edge for a visible track (the click area of mute, solo and arm).
    int HeaderTextEnd(int screenTrack) const;

    // ---- Popups ----
    QMenu& EffectPopup() { return *effectPopup_; }
    QMenu& TrackPopup() { return *trackPopup_; }
    QMenu& TrackEffectMenu() { return *trackEffectMenu_; }
    void OpenColumnPopup();
    TPreviewForm* ColumnPopup() const;

private:
    // KeyboardHost.
    void RunBinding(KeyBinding binding) override { host_.RunBinding(binding); }
    void RedrawRow(int row) override;
    void ScrollTrackIntoView(int track) override;
    void SetSelectionStart(int track, int row) override { display_.SetSelectionStart(track, row); }
    void SetSelectionEnd(int endTrack, int endRow) override;
    void NormaliseSelection() override { display_.NormaliseSelection(); }
    bool IsEditorWindow(const QWidget* window) const override { return host_.IsEditorWindow(window); }

    void buildPopups();
    void openTrackPopup(int track, QPoint global);
    void fillTrackEffectMenu();
    void openEffectPopup(QPoint global);
    void syncScrollBar();

    PatternPane& pane_;
    PatternFormHost& host_;
    TPatternDisplay display_;
    PatternGrid* grid_ = nullptr; // owned by the pane
    KeyboardModule keyboard_;
    std::unique_ptr<QMenu> effectPopup_;
    std::unique_ptr<QMenu> trackPopup_;
    QMenu* trackEffectMenu_ = nullptr;
    int popupTrack_ = 0;
    QPointer<TPreviewForm> preview_;
};

} // namespace qv2
