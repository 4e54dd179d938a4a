// The main window while it works: playback with the view following and the scopes, the time box running,
// edit mode; the display options (grid looks, pattern fonts, a second colour scheme, the tool bars' looks);
// the popups that open from the grid, the order list and the Mode button; the questions and dialogs of the
// song, mode, instrument and sample commands; the progress bar during a save; a full recent-files menu; 32
// tracks scrolled sideways. Starts and ends with the native demo song loaded.
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <string>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/mode_conversion.h"
#include "core/pattern_commands.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/commands.h"
#include "ui/main/entries/panels_entry.h"
#include "ui/main/entries/pattern_editor_entry.h"
#include "ui/main/entries/song_header_entry.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/song_header.h"
#include "ui/main/main_form.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern_pane.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

using shots::Save;
using shots::SaveBox;
using shots::SaveImage;
using shots::SavePopup;
using shots::Wait;

// The display settings and colours, put back after each look.
struct SavedLook {
    std::array<u8, 16> display;
    s32 font;
    std::array<TColor, NumColors> colors;

    SavedLook() : font(PatternFont) {
        std::copy(std::begin(Display), std::end(Display), display.begin());
        std::copy(std::begin(ColorTable), std::end(ColorTable), colors.begin());
    }
    void Restore() const {
        std::copy(display.begin(), display.end(), std::begin(Display));
        PatternFont = font;
        std::copy(colors.begin(), colors.end(), std::begin(ColorTable));
    }
};

// What the options dialog's Apply refreshes in the main window after a display change.
void ShowLook(TQV2Form& form) {
    SelectFont(PatternFont);
    form.ApplyToolbarLook();
    form.RebuildPalettes();
    Entries().toolWindows->DisplayPaletteChanged();
    Entries().header->DrawOrderList();
    Entries().pattern->PatternViewRelayout();
}

// The main window's top: tool bars, order list, header, panels (the tool bars' looks).
void SaveTop(TQV2Form& form, const QString& name) {
    shots::Settle();
    const int top = form.Pane().mapTo(&form, QPoint(0, 0)).y();
    SaveImage(form.grab(QRect(0, 0, form.width(), top)), name);
}

void SavePlayback(TQV2Form& form) {
    Entries().panels->SetDisplayMode(2);
    form.Play(PlaySong);
    Wait(1500);
    Save(form, QStringLiteral("playing-scope"));
    Entries().panels->SetDisplayMode(3);
    Wait(700);
    Save(form, QStringLiteral("playing-track-scopes"));
    Save(form.TimeBox(), QStringLiteral("time-box-running"));
    form.Stop();
    Entries().panels->SetDisplayMode(0);
    Wait(100);
    form.Edition();
    Save(form, QStringLiteral("edit-mode"));
    form.Edition();
}

void SaveDisplayOptions(TQV2Form& form) {
    const SavedLook saved;
    struct GridLook {
        const char* name;
        DisplayIndex flag; // turned on over the plain look
    };
    constexpr GridLook grids[] = {
        {"display-separators", DispFramework},
        {"display-beat-marks", DispShowMarks},
        {"display-zeroes", DispShowZeroes},
        {"display-hexadecimal-rows", DispHexadecimal},
        {"display-track-headers", DispTrackNumbering},
    };
    for (const DisplayIndex flag :
         {DispFramework, DispShowMarks, DispShowZeroes, DispHexadecimal, DispTrackNumbering})
        Display[flag] = 0;
    ShowLook(form);
    Save(form.Pane(), QStringLiteral("display-plain"));
    for (const GridLook& g : grids) {
        Display[g.flag] = 1;
        ShowLook(form);
        Save(form.Pane(), QString::fromLatin1(g.name));
        Display[g.flag] = 0;
    }
    Display[DispFramework] = 1;
    Display[DispShowMarks] = 1;
    for (int font = 0; font <= MaxPatternFont; ++font) {
        PatternFont = font;
        ShowLook(form);
        Save(form.Pane(), QStringLiteral("display-font-") + QString::number(font));
    }
    PatternFont = saved.font;
    // A light scheme: dark text on white, blue cursor, grey lines ($00BBGGRR).
    constexpr TColor paper[] = {0x402000, 0xC06000, 0xFF8000, 0x0060C0, 0xFF8000, 0x00FFFF, 0xFFFF00,
                                0xFF0000, 0xFFFFFF, 0xFFC080, 0xFFE0C0, 0xD0D0D0, 0xA0A0A0};
    std::copy(std::begin(paper), std::end(paper), std::begin(ColorTable));
    ShowLook(form);
    Save(form, QStringLiteral("display-colour-scheme-light"));
    saved.Restore();
    Display[DispFlatButtons] = 1;
    ShowLook(form);
    SaveTop(form, QStringLiteral("toolbars-flat"));
    Display[DispFlatButtons] = 0;
    ShowLook(form);
    SaveTop(form, QStringLiteral("toolbars-raised"));
    Display[DispFlatButtons] = saved.display[DispFlatButtons];
    Display[Disp256Colors] = 0;
    ShowLook(form);
    SaveTop(form, QStringLiteral("toolbars-16-colours"));
    saved.Restore();
    ShowLook(form);
}

void SavePopups(TQV2Form& form) {
    TPatternForm& editor = *PatternEditor();
    const QPoint at = form.mapToGlobal(QPoint(200, 400));
    editor.EffectPopup().popup(at);
    if (!editor.EffectPopup().actions().isEmpty()) {
        if (QMenu* list = editor.EffectPopup().actions().front()->menu()) {
            list->popup(at + QPoint(editor.EffectPopup().width(), 0));
            Save(*list, QStringLiteral("pattern-effect-list"));
            list->hide();
        }
    }
    editor.EffectPopup().hide();
    QMenu& loop = form.Header().loopMenu();
    loop.popup(form.mapToGlobal(QPoint(60, 110)));
    Save(loop, QStringLiteral("order-list-popup"));
    loop.hide();
    SavePopup(QStringLiteral("mode-dropdown"), [&] { form.RunCommand(Cmd::ModeMenu); });
}

// Every question and dialog is closed with No or Cancel: the song stays as it is.
void SaveQuestions(TQV2Form& form) {
    SaveBox(QStringLiteral("box-new-xm"), [&] { form.New(1); });
    constexpr const char* parts[] = {"box-clear-patterns", "box-clear-instruments", "box-clear-samples"};
    for (int tag = 0; tag < 3; ++tag) SaveBox(QString::fromLatin1(parts[tag]), [tag] { ClearSongPart(tag); });
    SaveBox(QStringLiteral("box-change-mode"), [] { ChangeModuleMode(1); });
    CurInstrument = 2;
    CurSample = 2;
    Entries().panels->InstrumentNumberChanged();
    Entries().panels->SampleNumberChanged();
    struct Command {
        const char* name;
        Cmd cmd;
    };
    constexpr Command commands[] = {
        {"box-delete-instrument", Cmd::InstrumentDelete}, {"box-delete-sample", Cmd::SampleDelete},
        {"dialog-load-instrument", Cmd::InstrumentLoad},  {"dialog-save-instrument", Cmd::InstrumentSave},
        {"dialog-load-sample", Cmd::SampleLoad},          {"dialog-save-sample", Cmd::SampleSave},
    };
    for (const Command& c : commands)
        SaveBox(QString::fromLatin1(c.name), [&c] { Entries().panels->Run(c.cmd); });
}

// The window as the save's progress reaches half way.
void SaveProgress(TQV2Form& form) {
    QPixmap picture;
    const QMetaObject::Connection watch =
        QObject::connect(&form.Progress(), &QProgressBar::valueChanged, &form, [&](int value) {
            const int max = form.Progress().maximum();
            if (picture.isNull() && max > 0 && value * 2 >= max) picture = form.grab();
        });
    Entries().panels->DisplayStep4(); // the time box as the loaded song starts it
    shots::Settle();
    form.Save();
    QObject::disconnect(watch);
    if (!picture.isNull()) SaveImage(picture, QStringLiteral("progress-saving"));
}

void SaveRecentFiles(TQV2Form& form) {
    const u8 savedCount = RecentFileCount;
    std::array<std::string, MaxRecentFiles> saved;
    for (int i = 0; i < MaxRecentFiles; ++i) saved[i] = RecentFiles[i].str();
    const char* const names[] = {"Demo song.qv2", "Chip tune.xm",    "Night drive.qv2",   "Space lords.it",
                                 "Tiny loop.mod", "Second rave.s3m", "Bass study.qv2",    "Long evening.xm",
                                 "Intro.qv2",     "Drums only.qv2",  "Strings draft.xm",  "Old tune.mod",
                                 "Fanfare.it",    "Sketch 12.qv2",   "Remix (final).qv2", "Last one.xm"};
    for (int i = 0; i < MaxRecentFiles; ++i) RecentFiles[i] = std::string("/home/user/Music/") + names[i];
    RecentFileCount = MaxRecentFiles;
    form.BuildRecentFilesMenu();
    if (QMenu* file = form.Menu("mfile")) {
        file->popup(form.mapToGlobal(QPoint(0, 20)));
        Save(*file, QStringLiteral("menu-recent-files"));
        file->hide();
    }
    for (int i = 0; i < MaxRecentFiles; ++i) RecentFiles[i] = saved[i];
    RecentFileCount = savedCount;
    form.BuildRecentFilesMenu();
}

// 32 tracks, notes in the last eight, the view scrolled to the right end.
void SaveWideSong(TQV2Form& form) {
    SetTrackCount(32);
    for (int r = 0; r < 64; r += 4) {
        for (int t = 24; t < 32; ++t) {
            u8* c = PatternCellAt(0, r, t);
            c[0] = static_cast<u8>(37 + (r + t * 3) % 24);
            c[1] = static_cast<u8>(1 + t % 5);
        }
    }
    Entries().pattern->PatternViewRelayout();
    QScrollBar& scroll = form.Pane().TrackScroll();
    scroll.setValue(scroll.maximum());
    Save(form, QStringLiteral("tracks-32-scrolled"));
    scroll.setValue(0);
}

const bool registered = shots::Register("main-window", [](shots::Context& c) {
    TQV2Form& form = c.form;
    LoadModule(c.native);
    std::fill(std::begin(TrackArmed), std::end(TrackArmed), u8{0}); // armed by the pattern editor's states
    PatternEditor()->RepaintTrackHeaders();
    SavePlayback(form);
    SaveDisplayOptions(form);
    SavePopups(form);
    SaveQuestions(form);
    LoadModule(c.native);
    SaveProgress(form);
    SaveRecentFiles(form);
    SaveWideSong(form);
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
