// The drums window's commands: Load and Save of the drum pattern as a pattern file, the drum clipboard, the
// floating layer's Delete, and the window's keys.
#include <QAction>

#include "core/drum_patterns.h"
#include "core/song_state.h"
#include "formats/native/pattern_file.h"
#include "formats/native/pattern_file_commands.h"
#include "ui/main/input/activation.h"
#include "ui/main/keyboard/key_bindings.h"
#include "ui/windows/drums/drums_form.h"

namespace qv2 {

namespace {

// Scan codes of the window's keys.
constexpr u8 ScanX = 45, ScanC = 46, ScanV = 47, ScanKeypadMinus = 74, ScanKeypadPlus = 78, ScanDelete = 0xD3;

} // namespace

void TDrumsForm::Load() {
    editor_.MergeLayer();
    redrawGrid();
    const ActivationKeeper keeper(this);
    // The loader replaces the block under the render gate; its drumsChanged hook shows the new pattern.
    if (LoadPatternCommand(static_cast<u8>(CurDrumPattern), PatternKindDrum)) showPattern();
}

void TDrumsForm::Save() {
    editor_.MergeLayer();
    redrawGrid();
    if (DrumPatternData[CurDrumPattern] == nullptr) return;
    const ActivationKeeper keeper(this);
    SavePatternCommand(static_cast<u8>(CurDrumPattern), PatternKindDrum);
}

void TDrumsForm::Copy() {
    editor_.Copy();
    Action("dpasteb").setEnabled(editor_.CanPaste());
    redrawGrid();
}

void TDrumsForm::Cut() {
    editor_.Cut();
    Action("dpasteb").setEnabled(editor_.CanPaste());
    redrawGrid();
}

void TDrumsForm::Paste() {
    editor_.Paste();
    redrawGrid();
}

void TDrumsForm::ClearFloatingLayer() {
    editor_.DiscardLayer();
    redrawGrid();
}

bool TDrumsForm::DrumsKey(u8 scan, const KeyModifiers& mods) {
    if (mods.ctrl && !mods.alt) {
        switch (scan) {
        case ScanX: Cut(); return true;
        case ScanC: Copy(); return true;
        case ScanV: Paste(); return true;
        default: return false;
        }
    }
    if (mods.ctrl || mods.shift || mods.alt) return false;
    switch (scan) {
    case ScanKeypadMinus: StepVolume(-1); return true;
    case ScanKeypadPlus: StepVolume(1); return true;
    case ScanDelete: ClearFloatingLayer(); return true;
    default: return false;
    }
}

} // namespace qv2
