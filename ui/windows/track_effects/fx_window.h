// The track-effects window (`TFXForm`): the track list with its up-down, the effect list, "Effect enabled",
// "Automation", and one page per built-in effect (or the Common page) whose controls edit the parameters of
// the track's effect; Copy and Paste Parameters from the pages' popup menu. The page shown always follows
// the track's effect: the page buttons show it, they do not choose.
#pragma once

#include <array>
#include <vector>

#include "ui/windows/tool_window.h"
#include "ui/windows/track_effects/logic/fx_commands.h"
#include "ui/windows/track_effects/logic/fx_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace qv2 {

class UpDown;

class TFXForm final : public ToolWindowBase {
    Q_OBJECT
public:
    explicit TFXForm(QWidget* mainWindow);
    ~TFXForm() override;

    // Puts the masked parameters (the Common page: all rows) into their controls without writing back, and
    // takes the mask's bits out of FXChangedParams.
    void UpdateControls(u32 mask);
    // A track's effect changed (the effect views' hook, the engine's notice): shown again when it is this
    // window's track; the track list's bold entries follow.
    void RefreshEffectViews(int track);
    void DisplayStep(int step) override; // step 6: the parameters automation changed
    void ApplyLanguage();
    // The effect list from the registry as it stands (creation; the registry is complete by then).
    void FillEffectList();

    // ---- What the tests and the screenshots use ----
    QListWidget* TrackList() const { return trackList_; }
    QComboBox* EffectList() const { return effectList_; }
    QCheckBox* EnabledBox() const { return enabled_; }
    FxPage ShownPage() const { return shown_; }
    QWidget* PageWidget(FxPage page) const;
    QSlider* Bar(FxPage page, int param) const;
    QLineEdit* Edit(FxPage page, int param) const;
    QComboBox* Combo(FxPage page, int param) const;
    QComboBox* DelayUnit(FxPage page) const;
    // The effect list's choice as the user makes it.
    void ChooseEffectEntry(int index);
    void CopyParameters();
    void PasteParameters();
    const FxParamClipboard& Clipboard() const { return clipboard_; }
    // The pages' popup menu at a global position.
    void PagePopup(QPoint global);

protected:
    void Activated(bool active) override;
    void changeEvent(QEvent* event) override;

private:
    struct Control {
        FxPage page = FxPage::Common;
        int param = 0;
        FxControlKind kind = FxControlKind::Bar;
        int min = 0;
        int max = 0;
        QLabel* label = nullptr;
        QSlider* bar = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        QComboBox* unit = nullptr; // Delay: "ticks" / "lines"
    };

    // fx_pages.cpp
    void BuildPages();
    void AddControl(QWidget* page, int row, Control c);
    void BuildPictures();
    Control* Find(FxPage page, int param);
    const Control* Find(FxPage page, int param) const;
    void ShowControl(Control& c, int value);
    void BarMoved(Control& c, int value);
    void EditTyped(Control& c, bool finished);
    void ComboChosen(Control& c, int index);
    void UnitChosen(Control& c);
    void SetupCommonPage(int slot);
    void ShowFilterRows(int type);
    bool LinesUnit(const Control& c) const;

    // fx_window.cpp
    void RebuildTrackList();
    void MarkEnabledTracks(); // bold: the track's effect is on
    void TrackChanged();
    void EffectChanged(int slot, bool userChoice);
    void ShowPage(FxPage page);
    void EnabledClicked(bool on);
    void AutomationClicked();

    QLabel* trackLabel_ = nullptr;
    QListWidget* trackList_ = nullptr;
    UpDown* upDown_ = nullptr;
    QLabel* effectLabel_ = nullptr;
    QComboBox* effectList_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    QPushButton* automation_ = nullptr;
    std::array<QToolButton*, FxPageCount> pageButtons_{};
    QStackedWidget* pages_ = nullptr;
    std::vector<Control> controls_;
    std::vector<FxListEntry> trackEntries_;
    std::vector<FxListEntry> effectEntries_;
    FxParamClipboard clipboard_;
    FxPage shown_ = FxPage::NoEffect;
    int commonSlot_ = -1;
    bool changing_ = false; // inside a track or effect change: the views' hook waits for its end
};

// The track-effects window of the program, nil before it is made (fx_install.cpp).
TFXForm* TrackEffectsForm();

} // namespace qv2
