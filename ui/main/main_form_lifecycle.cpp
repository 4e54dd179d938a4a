// The window's creation (the start-up sequence and the set-up from the configuration), the close query and
// the release at the end.
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

#include "app/app_init.h"
#include "app/app_state.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/output/output_errors.h"
#include "ui/main/drawing/cursors.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/song_header.h"
#include "ui/main/main_form.h"
#include "ui/main/main_state.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/qt_translations.h"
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
    InstallQtTranslations(Language); // Qt's own buttons and dialogs speak the program's language
    menus_->SetLanguage(Language);
    songHeader_->ShowLanguage(); // made with the window, before the configured language was read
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
    WatchScreen(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        WatchScreen(screen);
        DisplayChanged();
    });
    created_ = true;
    Busy(false);
    display_.Start(); // last: every refresh step skips the windows that do not exist yet
}

void TQV2Form::InstallCursor() {
    // "CUR1" in the cursor table; the pattern editor's area carries it, wherever it is docked.
    InstallScreenCursor(ProgramCursorNumber, ProgramCursor());
    pane_->setCursor(ScreenCursor(ProgramCursorNumber));
}

void TQV2Form::WatchScreen(QScreen* screen) {
    disconnect(screenGeometry_);
    disconnect(screenDpi_);
    if (screen == nullptr) return;
    screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, &TQV2Form::DisplayChanged);
    screenDpi_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TQV2Form::DisplayChanged);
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

namespace {

// Calls back at the next key press or mouse press anywhere in the program.
class NextUserInput final : public QObject {
public:
    explicit NextUserInput(std::function<void()> then) : then_(std::move(then)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && then_)
            std::exchange(then_, nullptr)();
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

bool TQV2Form::AgreeToSessionEnd(bool interactionAllowed) {
    if (released_) return true;
    if (interactionAllowed && !AskToEnd()) return false;
    sessionAgreed_ = true;
    // Another program may still cancel the end of the session, and Qt does not say so: once the user works
    // in the program again, closing it asks again.
    sessionWatch_ = std::make_unique<NextUserInput>([this] { sessionAgreed_ = false; });
    return true;
}

void TQV2Form::Release() {
    if (released_) return;
    released_ = true;
    handOvers_.Clear();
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
    // Moved to another screen: that screen's changes count from now on.
    if (QWindow* window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
            WatchScreen(screen);
            DisplayChanged();
        });
    }
    // A device that failed at start-up says so now, over the window.
    ShowHeldDeviceBoxes();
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
