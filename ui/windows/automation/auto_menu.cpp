// The automation window's "Envelope" commands. Each checks the menu's conditions itself, whichever route
// runs it (the menu, the keys).
#include <QCheckBox>

#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/text_routines.h"
#include "core/user_texts.h"
#include "formats/io/file_activity.h"
#include "formats/native/envelope_file.h"
#include "formats/samples/sample_registry_link.h"
#include "ui/windows/automation/auto_box.h"
#include "ui/windows/automation/auto_window.h"
#include "ui/windows/automation/logic/auto_edits.h"

namespace qv2 {
namespace {

constexpr int MsgLoadEnvelope = 46;
constexpr int MsgSaveEnvelope = 47;
constexpr char EnvelopeExtension[] = ".qve";

// The name with ".qve" at its end, whatever it ended with.
std::string WithEnvelopeExtension(const std::string& path) {
    // The position is taken as that of the first character after the dot: for "pad.wav", 4 keeps
    // "pad" and gives "pad.qve". With no dot just before it, the whole path is kept and the
    // extension added.
    const std::size_t pos = ExtensionPos(path);
    const bool hasExtension = pos > 0 && path[pos - 1] == '.';
    return (hasExtension ? path.substr(0, pos - 1) : path) + EnvelopeExtension;
}

} // namespace

void TAutoForm::LoadEnvelope() {
    const u8 slot = TargetSlot();
    if (!AllowedAutomationCommands(AutomationPattern, AutomationTrack, slot, box_->ScaleMode()).load) return;
    FileChoice choice;
    choice.title = Msg[MsgLoadEnvelope];
    choice.filter = FileFilters[FilterEnvelope];
    choice.folder = LastInstrumentFolder.str();
    const std::optional<std::string> path = prompter().openFile(choice);
    if (!path) return;
    LastInstrumentFolder = FolderOf(*path);
    const int p = AutomationPattern;
    const int t = AutomationTrack;
    // Read before the load, because afterwards the pointer no longer tells whether the block was
    // already there.
    const bool hadBlock = AutomationData[p][t] != nullptr;
    if (!LoadEnvelopeFile(*path, static_cast<u8>(p), static_cast<u8>(t), slot)) return;
    // The mask grew as "Enabled" makes it grow.
    if (!hadBlock && AutomationEffect[p][t] == 0 && t < NumMixTracks)
        AutomationEffect[p][t] = TrackSettings[t].EffectSlot;
    // The slot may have come from the list's row rather than from an edited envelope, so it
    // becomes the edited one before the list, box and title are drawn from it.
    AutomationSlot = slot;
    box_->Deselect();
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
}

void TAutoForm::SaveEnvelope() {
    // Takes the edited slot alone, without the fallback to the list's row that loading and pasting
    // use: a row without an envelope has nothing to save.
    const u8 slot = AutomationSlot;
    if (!AllowedAutomationCommands(AutomationPattern, AutomationTrack, slot, box_->ScaleMode()).save) return;
    FileChoice choice;
    choice.title = Msg[MsgSaveEnvelope];
    choice.filter = FileFilters[FilterEnvelope];
    choice.folder = LastInstrumentFolder.str();
    choice.name = std::string(Msg[MsgUntitled]) + EnvelopeExtension;
    const std::optional<std::string> chosen = prompter().saveFile(choice);
    if (!chosen) return;
    LastInstrumentFolder = FolderOf(*chosen);
    const SlotRange r = RangeOf(AutomationPattern, AutomationTrack, slot);
    const EnvelopeEditorRange range{static_cast<u16>(AutomationRows(AutomationPattern)),
                                    static_cast<u16>(r.min), static_cast<u16>(r.max)};
    SaveEnvelopeFile(WithEnvelopeExtension(*chosen), static_cast<u8>(AutomationPattern),
                     static_cast<u8>(AutomationTrack), slot, range);
}

void TAutoForm::CutEnvelope() {
    if (!AllowedAutomationCommands(AutomationPattern, AutomationTrack, AutomationSlot, box_->ScaleMode()).cut)
        return;
    const bool english = Language == 1;
    if (!prompter().askYesNo(MsgWith(MsgEraseParts, english ? "this envelope" : "cette enveloppe"))) return;
    CutAutomation(AutomationPattern, AutomationTrack, AutomationSlot);
    // Must come before the redraw: a point index of the removed envelope means nothing now, and
    // RedrawEnvelope empties the value edit only when no point is selected.
    box_->Deselect();
    RedrawEnvelope(true);
}

void TAutoForm::CopyEnvelope() {
    if (!AllowedAutomationCommands(AutomationPattern, AutomationTrack, AutomationSlot, box_->ScaleMode())
             .copy)
        return;
    CopyAutomation(AutomationPattern, AutomationTrack, AutomationSlot);
}

void TAutoForm::PasteEnvelope() {
    // With no envelope being edited this is the list's row, so a copied envelope can be aimed at a
    // parameter that is not switched on yet.
    const u8 slot = TargetSlot();
    if (slot == NoSlot ||
        !AllowedAutomationCommands(AutomationPattern, AutomationTrack, slot, box_->ScaleMode()).paste)
        return;
    if (!PasteAutomation(AutomationPattern, AutomationTrack, slot)) return;
    // Set only after the paste succeeded; a refusal leaves the edited slot, the selection and the
    // display as they were.
    AutomationSlot = slot;
    box_->Deselect();
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
}

void TAutoForm::ScaleEnvelope() {
    if (!AllowedAutomationCommands(AutomationPattern, AutomationTrack, AutomationSlot, box_->ScaleMode())
             .scale)
        return;
    box_->EnterScaleMode();
}

void TAutoForm::Preset(AutomationPreset preset) {
    const u8 slot = TargetSlot();
    // Testing NoSlot here also keeps it out of the shift that builds the mask bit below.
    if (slot == NoSlot || box_->ScaleMode()) return;
    const int p = AutomationPattern;
    const int t = AutomationTrack;
    // The slot's bit switched on as the check box does (a block made, the track's effect taken).
    if ((AutomationMask[p][t] & (1u << slot)) == 0 && !EnableAutomationSlot(p, t, slot)) return;
    if (!ApplyAutomationPreset(p, t, slot, preset)) return;
    // FillParamList moves the list to the row of AutomationSlot, so the slot has to be set before
    // it runs.
    AutomationSlot = slot;
    box_->Deselect();
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
}

} // namespace qv2
