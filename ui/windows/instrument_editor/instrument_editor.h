// The instrument editor ("Instruments"): edits the current instrument in place, without an apply step, on
// three pages. General: name, fade-out, auto-vibrato, new-note action and duplicate check, the sample list
// (the 16 XM samples, or the native slots with their volume and fine pitch) with its tool bar, and the note
// map on a piano. Synthetizer (native mode): the resonant filter and its attack and decay. Envelopes: the
// volume, panning and filter envelopes in a graph edited with the mouse and the arrow keys, their flags and
// point indexes, a menu to load, save, copy, paste and scale them. It shows the voices that play the
// instrument: the keys they hold and a line at each envelope position.
#pragma once

#include <QPointer>

#include <memory>

#include "core/song_types.h"
#include "ui/main/keyboard/key_bindings.h"
#include "ui/windows/instrument_editor/logic/live_display.h"
#include "ui/windows/tool_window.h"

class QMenu;
class QDragEnterEvent;
class QDropEvent;

namespace qv2 {

class EnvelopeGraph;
class PianoView;

class TIParamForm final : public ToolWindowBase {
    Q_OBJECT
public:
    static constexpr int HelpContext = 22;

    explicit TIParamForm(QWidget* mainWindow);
    ~TIParamForm() override;

    // ---- What other windows call ----
    // The native-only controls follow ModuleMode; then the General page and the volume envelope.
    void ApplyModuleMode();
    void SelectEnvelopeOfInstrument();
    // The list filled for the current instrument; the row of the current sample selected.
    void FillSampleList();
    // The list's row follows the current sample (CurSample; in native mode the slot that plays it), which
    // stays as it is: the row, the slot's values and the piano's tint shown again.
    void ShowCurrentSample();
    void RefreshSynthPage();
    // Mask bit 1: fade-out, vibrato and envelope flags; bit 0: the point indexes; then the graph.
    void RefreshEnvelopePage(int mask);
    void DrawEnvelope(int fill);
    void UpdateLiveDisplay();
    void BuildKeyboardImages();
    void ApplyToolbarStyle();
    // Every key of the piano drawn again.
    void samplecChange();
    // The current instrument shown again: name and lists, then the sample list, the Synthetizer page, the
    // envelope and its page, the piano.
    void UpdateInstrumentParams();

    // The window's keys: Enter deselects the envelope point, the arrows move the selected one.
    bool InstrumentEditorKey(u8 scan, KeyModifiers mods);

    // ---- Commands of the tool bar and the menus ----
    void OpenSample();
    void SaveSample();
    void EditSample();
    void DeleteSample();
    void AddSample();
    void RemoveSample();
    void ReplaceSample();
    void AutoRangeCommand();
    void ApplyToAll(int tag);
    void ShowEnvelopeType(int type);
    void LoadEnvelope();
    void SaveEnvelope();
    void CopyEnvelope();
    void PasteEnvelope();
    void ScaleEnvelope();
    // A file dropped on the window: an instrument file (".qvi") or an XI instrument (".xi").
    void DropFile(const QString& fileName);

    // ---- State and controls (tests, screenshots) ----
    int ShownEnvelopeType() const { return shownType_; }
    TEnvelope& ShownEnvelope() const;
    const TEnvelope& EnvelopeClipboard() const { return clipboard_; }
    LiveDisplay& Live() { return live_; }
    EnvelopeGraph& Graph() const { return *graph_; }
    PianoView& Piano() const { return *piano_; }
    QMenu* ToolsMenu() const { return popup4_; }
    QMenu* EnvelopeMenu() const { return popup5_; }
    template <class T>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    // The custom event UM_ENVELOPECHANGED (wParam Fill).
    static const int EnvelopeChangedEvent;

protected:
    bool event(QEvent* event) override;
    void DisplayStep(int step) override;
    void Activated(bool active) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Controls;
    void buildGeneralPage();
    void buildSampleTools();
    void buildSynthPage();
    void buildEnvelopePage();
    void buildMenus();
    void connectGraph();
    void connectPiano();
    void sampleSelected(int row);
    int rowOfCurrentSample() const;
    void showSlotValues();
    void showNoteActions();
    void showPointer(int tick, int value);
    void envelopeEdited(bool rebuildFirst);
    void rebuildTables() const;
    void postEnvelopeChanged(int fill);
    void runMenuBelow(QMenu* menu, QWidget* button);
    void writeIndex(u8 TEnvelope::*field, int value);
    u8 instrument() const;
    bool xmMode() const;

    std::unique_ptr<Controls> c_;
    EnvelopeGraph* graph_ = nullptr;
    PianoView* piano_ = nullptr;
    QMenu* popup4_ = nullptr;
    QMenu* popup5_ = nullptr;
    int shownType_ = 0;
    bool envelopeShown_ = false;
    TEnvelope clipboard_{};
    LiveDisplay live_;
};

} // namespace qv2
