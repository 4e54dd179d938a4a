// The song header and the order list of the main window: the title, tempo, track-count, octave, add-step,
// pattern and pattern-length controls, the order list with its song length, restart, Ins and Del, loop range
// and follow switches. Each control writes the song as soon as it changes, and the controls show the song
// whenever it changes as a whole (ModuleChanged).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <string_view>
#include <vector>

#include "core/song_types.h"

#include "ui/main/entries/song_header_entry.h"
#include "ui/main/header/header_links.h"
#include "ui/main/header/order_box.h"
#include "ui/main/header/up_down.h"

namespace qv2 {

// An edit with its up-down.
struct NumberField {
    QLineEdit* edit = nullptr;
    UpDown* upDown = nullptr;
};

class SongHeader final : public QObject, public SongHeaderEntry {
    Q_OBJECT
public:
    // The controls are made in the three areas the main window gives: the header area (title, tempo, tracks,
    // pattern and length), the order-list page and the tool bar's panel (octave and add step).
    SongHeader(QWidget& headerArea, QWidget& orderPage, QWidget& toolPanel);

    HeaderLinks& links() { return links_; }

    // ---- The main window's entry (ui_entries.h) ----
    // Loop start and end, follow position and follow line.
    void Run(Cmd cmd) override;
    void DrawOrderList() override { DrawOrderList(false); }
    // After a load, New or a mode change: every control shows the song (the window part of the mode
    // refresh); bpmControl and bpmHint as the refresh computed them.
    void ModuleChanged(bool xmMode, int bpmControl, std::string_view bpmHint) override;
    // A tempo notice from the player (only acts while playing).
    void TempoChanged() override;
    // The player moved to another order position: the editor follows when FollowPosition is on.
    void FollowPlayPosition() override;
    // The mode decides the speed label and the title's length (native 64, XM 20).
    void ApplyModuleMode(bool xmMode) override;
    // The drum section was switched: the drum-order up-down and the order list follow.
    void DrumsChanged(bool enabled) override;
    // The track count changed elsewhere.
    void TracksChanged() override { ShowTrackCount(); }
    // The base octave or the add step changed elsewhere (keys, MIDI).
    void OctaveOrStepChanged() override;
    // After a palette rebuild.
    void RefreshColours() override;
    // The current pattern was chosen elsewhere or its length changed: the pattern and length edits show it,
    // the pattern window's caption and the view follow.
    void PatternSelected() override;
    // The keys of the order list and the pattern number, through the controls the mouse uses: the pattern
    // edit, the position scroll bar, the order entry's up-down.
    void StepPatternNumber(int delta) override;
    void StepPosition(int delta) override;
    void JumpToPosition(bool last) override;
    void StepOrderEntry(int delta) override;

    // Draws the five visible order positions; with setCurrent the current position's patterns become current.
    void DrawOrderList(bool setCurrent);
    void ShowTrackCount();
    void LoopStart();
    void LoopEnd();
    void SetFollowPosition(bool on);
    void SetFollowLine(bool on);

    // ---- For tests and the main window ----
    NumberField& speedField() { return speed_; }
    NumberField& bpmField() { return bpm_; }
    NumberField& lpbField() { return lpb_; }
    NumberField& tracksField() { return tracks_; }
    NumberField& octaveField() { return octave_; }
    NumberField& addStepField() { return addStep_; }
    NumberField& patternField() { return pattern_; }
    NumberField& lengthField() { return length_; }
    NumberField& songLengthField() { return songLength_; }
    NumberField& restartField() { return restart_; }
    QLineEdit& titleEdit() { return *title_; }
    QScrollBar& positionBar() { return *positionBar_; }
    UpDown& orderUpDown() { return *orderUpDown_; }
    UpDown& drumOrderUpDown() { return *drumOrderUpDown_; }
    QPushButton& insertButton() { return *insert_; }
    QPushButton& deleteButton() { return *delete_; }
    QCheckBox& followPositionBox() { return *followPosition_; }
    OrderBox& box(int i) { return *boxes_[i]; } // 0/1 above (positions, patterns), 2/3 current, 4/5 below
    QMenu& loopMenu() { return *loopMenu_; }

    // Shows the captions in Language. The header is made with the main window, before the start-up has read
    // the configured language; the main window calls it once it has.
    void ShowLanguage();

    // The order list's side boxes take clicks (box 0..5, y in the box).
    void OrderBoxPressed(int box, int y);

private:
    // A widget whose caption follows the language: a label, a check box or a menu item.
    struct Caption {
        QObject* target;
        const char* french;
        const char* english;
    };

    void buildHeader(QWidget& area);
    QLabel* label(QWidget* parent, const char* french, const char* english);
    void buildToolPanel(QWidget& panel);
    void buildOrderPage(QWidget& page);
    NumberField makeField(QWidget* parent, int minimum, int maximum, bool hex);
    void rewrite(QLineEdit* edit, const QString& text, void (SongHeader::*handler)());
    void showHint();
    void showValue(NumberField& field, int value, bool hex = false);
    void showStoredWhenEditEnds();
    void drawOrderRows();
    void followPlayer();
    void setTickFromHeader(int field);

    // Change handlers, named after the controls.
    void tempotChange();
    void bpmtChange();
    void lpbtChange();
    void ntracktApply();
    void octtChange();
    void addtChange();
    void cpatttChange();
    void lngtChange();
    void mnametChange();
    void mltChange();
    void mrtChange();
    void pposbChange();
    void orderEntryStepped(bool drums, int value);
    void insertClicked();
    void deleteClicked();

    bool eventFilter(QObject* watched, QEvent* event) override;

    HeaderLinks links_;
    QLabel* speedLabel_ = nullptr;
    QLineEdit* title_ = nullptr;
    NumberField speed_, bpm_, lpb_, tracks_, octave_, addStep_, pattern_, length_, songLength_, restart_;
    QScrollBar* positionBar_ = nullptr;
    UpDown* orderUpDown_ = nullptr;
    UpDown* drumOrderUpDown_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QCheckBox* followPosition_ = nullptr;
    OrderBox* boxes_[6] = {};
    QMenu* loopMenu_ = nullptr;
    bool xmMode_ = false;
    std::vector<Caption> captions_;
    std::function<void()> layoutRows_; // the header's two rows of cells, after their labels' widths
};

// 1 while FollowPlayPosition moves the editor to the player's position, so that the handlers do not move the
// player back.
inline u8 FollowGuard = 0;

} // namespace qv2
