// What the main window calls in the instrument and sample panels and the live displays (logo area scopes,
// time display). Filled by the panels when they are placed in the main window (the panels issue); until then
// every call does nothing.
#pragma once

#include <string_view>
#include <vector>

#include "core/ui_hooks.h"
#include "ui/main/commands.h"

class QMenu;

namespace qv2 {

class PanelsEntry {
public:
    virtual ~PanelsEntry() = default;

    // ---- Pages ----
    // The instrument page is made the active page (Shift+F9, after a mode change).
    virtual void ShowInstrumentPage() {}
    // The sample page of the module mode is made the active page (Shift+F10).
    virtual void ShowSamplePage() {}
    // Whether a sample page is the active page (the keypad digits choose a sample there).
    virtual bool SamplePageShown() const { return false; }
    // The number edits show CurInstrument / CurSample again.
    virtual void InstrumentNumberChanged() {}
    virtual void SampleNumberChanged() {}
    virtual void XmSampleNumberChanged() {}
    // The instrument list and name edit (the UiHooks of the same names).
    virtual void FillInstrumentList(const std::vector<InstrumentListItem>& /*items*/, int /*selected*/) {}
    virtual void InstrumentRenamed(int /*instrument*/, std::string_view /*caption*/) {}
    virtual void ShowInstrumentName(std::string_view /*name*/) {}
    virtual void MarkInaudibleInstruments(const std::vector<int>& /*instruments*/) {}
    // The Sample menu's Load and Save follow the module mode (XM or native commands).
    virtual void BindSampleMenu(bool /*xmMode*/) {}
    // Whether Sample > Copy may be chosen: the current sample has data.
    virtual bool CurrentSampleHasData() const { return false; }
    // Whether Sample > Paste may be chosen: the clipboard holds audio.
    virtual bool ClipboardHasWave() const { return false; }
    // The Instrument and Sample menu commands (Cmd::Instrument*, Cmd::Sample*).
    virtual void Run(Cmd /*cmd*/) {}
    // The sample page's menus that the sample editor opens too: Load, Save, Record (popup4), and the sample
    // processing drop-down (fxpopup). Null until the panels exist.
    virtual QMenu* SampleMenu() const { return nullptr; }
    virtual QMenu* ProcessingMenu() const { return nullptr; }

    // ---- Live displays ----
    // The logo area changes between the logo and the scopes (DisplayMode).
    virtual void SetDisplayMode(int /*mode*/) {}
    // The display refresh's step 1 (scopes and meters) and step 4 (time display).
    virtual void DisplayStep1() {}
    virtual void DisplayStep4() {}
    // A display-control command of the song (the engine's notice; the parameter of the command).
    virtual void DisplayControl(u32 /*param*/) {}
    // The time display starts again from the current position.
    virtual void RestartTimeDisplay() {}
    // The colour table changed: the scope image takes it again.
    virtual void RefreshColours() {}
};

} // namespace qv2
