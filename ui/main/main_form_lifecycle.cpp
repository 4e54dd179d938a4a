// The window's creation (the start-up sequence and the set-up from the configuration), the close query and
// the release at the end.
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QTimer>

#include "app/app_init.h"
#include "app/app_state.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/song_header.h"
#include "ui/main/main_form.h"
#include "ui/main/main_state.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/single_instance.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

void ReadFont(const QFont& font, ShortString<255>& name, s32& height) {
    name = font.family().toStdString();
    height = QFontInfo(font).pixelSize();
}

} // namespace

void TQV2Form::Create(const AppBackends& backends) {
    Busy(true);
    AppInit(*this, backends);
    // The pattern fonts and the colour table of the 8-bit images, before any of them is drawn.
    LoadPatternFonts();
    SelectFont(PatternFont);
    RebuildDisplayPalette(palette());
    songHeader_->RefreshColours();
    if (!MessageFontName.empty()) {
        QFont font(QString::fromStdString(MessageFontName.str()));
        font.setPixelSize(std::max(MessageFontHeight, 1));
        setFont(font);
    }
    // The logo area is set up by the live displays when they are placed (DisplayMode).
    IdleStatusText = Msg[MsgReady];
    ClearStatusText();
    ShowOctaveAndStep();
    Place();
    menus_->SetLanguage(Language);
    ApplyToolbarTexts();
    LastModuleFolder = ModuleFolder.view();
    LastPatternFolder = ModuleFolder.view();
    LastInstrumentFolder = InstrumentFolder.view();
    LastSampleFolder = SampleFolder.view();
    BuildRecentFilesMenu();
    ApplyModuleMode();
    ApplyToolbarLook();
    setAcceptDrops(true);
    SetChecked(Cmd::FullScreen, Display[DispFullScreen] != 0);
    SetChecked(Cmd::MainWindow, PatternInMain != 0);
    SetChecked(Cmd::FollowPosition, FollowPosition != 0);
    SetChecked(Cmd::FollowLine, FollowLine != 0);
    if (PatternInMain == 0) {
        patternFrame_->Hold(*pane_);
        patternFrame_->Place();
    }
    // A change of screen, geometry or resolution stands for a display change.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::geometryChanged, this, &TQV2Form::DisplayChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TQV2Form::DisplayChanged);
    }
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TQV2Form::DisplayChanged);
    Busy(false);
    display_.Start(); // last: every refresh step skips the windows that do not exist yet
}

void TQV2Form::ReadSystemFonts() {
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    ReadFont(general, MessageFontName, MessageFontHeight);
    ReadFont(general, IconFontName, IconFontHeight);
    ReadFont(QApplication::font("QStatusBar"), StatusFontName, StatusFontHeight);
}

void TQV2Form::StopDisplayRefresh() {
    display_.Stop();
}

void TQV2Form::ReleaseInstanceLock() {
    if (instance_ != nullptr) instance_->Release();
}

bool TQV2Form::AskToEnd() {
    const MsgAnswer answer = prompter().message(Msg[0], ProductCaption, MsgIcon::Question,
                                                MsgButtons::YesNoCancel, MsgAnswer::Cancel);
    if (answer == MsgAnswer::Cancel) return false;
    // A save that fails or is cancelled keeps the program and the song.
    return answer == MsgAnswer::No || Save();
}

void TQV2Form::Release() {
    if (released_) return;
    released_ = true;
    AppShutdown(*this);
}

void TQV2Form::ReleaseAndQuit() {
    Release();
    close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TQV2Form::FirstShow(const QStringList& arguments) {
    if (shown_) return;
    shown_ = true;
    // Without a window manager nothing else gives the program the keyboard.
    activateWindow();
    ProcessCommandLine(arguments);
    Entries().pattern->ResizeView(); // the grid may draw from now on
    if (PatternInMain == 0) patternFrame_->show();
}

void TQV2Form::closeEvent(QCloseEvent* event) {
    if (!released_ && !sessionAgreed_ && !AskToEnd()) {
        event->ignore();
        return;
    }
    Release();
    event->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace qv2
