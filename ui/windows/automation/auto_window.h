// The automation window (`TAutoForm`): the envelopes of one track in one pattern. A strip of track
// buttons, the automated effect's title, the envelope box, the parameter list with "Enabled" and the value
// edit, the line text, and the window's own "Envelope" menu (Load, Save, Cut, Copy, Paste, Scale, Presets).
#pragma once

#include <vector>

#include "ui/windows/automation/logic/auto_slots.h"
#include "ui/windows/tool_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;

namespace qv2 {

class AutomationBox;
class AutomationStrip;
class AutomationTitle;
enum class AutomationPreset;

class TAutoForm final : public ToolWindowBase {
    Q_OBJECT
public:
    explicit TAutoForm(QWidget* mainWindow);
    ~TAutoForm() override;

    // ---- The calls of the other windows ----
    void SelectTrack(int track); // nothing for the shown track
    void SyncToCurrentPattern(); // the main window: the current pattern changed
    void SetupEnvelopeRange();   // AutomationPattern := CurPattern; the editor's value range
    void DrawPlayCursor(bool eraseOnly);
    void RedrawEnvelope(bool full);
    void RefreshEffect(); // the track's effect or its automated effect changed: title, list, envelope
    void Relayout();      // the track count or the drum section changed: the strip
    void ApplyColors();   // the options dialog applied colours
    void DisplayStep(int step) override; // step 6: the play line
    bool AutomationKey(u8 scan, bool ctrl, bool shift);

    // ---- The menu's commands (they check their own conditions) ----
    void LoadEnvelope();
    void SaveEnvelope();
    void CutEnvelope();
    void CopyEnvelope();
    void PasteEnvelope();
    void ScaleEnvelope();
    void Preset(AutomationPreset preset);

    // ---- What the tests and the screenshots use ----
    QListWidget* ParamList() const { return list_; }
    QCheckBox* EnabledBox() const { return enabled_; }
    QLineEdit* ValueEdit() const { return value_; }
    AutomationBox* Box() const { return box_; }
    AutomationStrip* Strip() const { return strip_; }
    AutomationTitle* Title() const { return title_; }
    QLabel* LineText() const { return line_; }
    QMenu* EnvelopeMenu() const { return menu_; }
    void SetEnabled(bool on); // "Enabled" clicked
    void TitleClick(Qt::MouseButton button, QPoint global);
    void TitleDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activated(bool active) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void DefaultPlacement() override;

private:
    void BuildMenu();
    void ApplyLanguage();
    void EnableMenu();
    void FillParamList();
    void ListChanged();
    void ShowTitle();
    void ShowValue(s32 value);
    void ValueEntered();
    void ApplySlotRule();
    u8 ListedSlot() const;
    u8 TargetSlot() const; // the edited slot, else the listed one
    void AfterEdit();

    QMenuBar* menuBar_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* presets_ = nullptr;
    std::vector<QAction*> actions_;
    AutomationStrip* strip_ = nullptr;
    QLabel* line_ = nullptr;
    AutomationTitle* title_ = nullptr;
    AutomationBox* box_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* value_ = nullptr;
    std::vector<ParamEntry> params_;
    int shownTrack_ = -1; // the track SelectTrack last showed
};

// The automation window of the program, nil before it is made (auto_install.cpp).
TAutoForm* AutomationForm();

} // namespace qv2
