// The song header and order list in the main window: made with the window, installed as its header entry,
// and linked to the windows it reaches.
#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/main/header/song_header.h"
#include "ui/main/main_form.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

void TQV2Form::BuildSongHeader() {
    songHeader_ = new SongHeader(*header_, *mpage_, *toolPanel_); // owned by the header area
    previousHeaderEntry_ = Entries().header;
    Entries().header = songHeader_;
    HeaderLinks& links = songHeader_->links();
    links.patternViewRedraw = [] { Entries().pattern->RedrawView(); };
    links.clampCursorAndRedraw = [] { Entries().pattern->ClampCursorAndRedraw(); };
    links.patternSelected = [this](int pattern) { patternFrame_->ShowPattern(pattern); };
    links.drumsRelayout = [] { Entries().toolWindows->DrumsColumns(); };
    links.drumsPatternEdit = [](int) { Entries().toolWindows->DrumsPatternEdit(); }; // CurDrumPattern is set
    links.automationFollowPattern = [] { Entries().toolWindows->AutomationFollowPattern(); };
    links.timeDisplayRestart = [] { Entries().panels->RestartTimeDisplay(); };
    links.statusPanels = [this] {
        statusPanels_[1]->setText(QStringLiteral("Octave : %1-%2").arg(BaseOctave).arg(BaseOctave + 1));
        statusPanels_[2]->setText(QString::fromLatin1(Language == 1 ? "Add : " : "Pas : ") +
                                  QString::number(AddStep));
        Entries().pattern->BaseOctaveChanged();
        Entries().pattern->AddStepChanged();
    };
    links.followPositionShown = [this](bool on) { SetChecked(Cmd::FollowPosition, on); };
    links.followLineShown = [this](bool on) {
        SetChecked(Cmd::FollowLine, on);
        pane_->FollowButton().setChecked(on);
    };
}

void TQV2Form::ReleaseSongHeader() {
    if (Entries().header == songHeader_) Entries().header = previousHeaderEntry_;
}

} // namespace qv2
