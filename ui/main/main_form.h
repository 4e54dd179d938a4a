// TQV2Form: the program's main window and the owner of its menus and tool bars. It carries the song header
// and order list, the transpose page, the instrument and sample pages, the logo and scope area with the time
// display, and, docked, the pattern editor's pane. The window keeps no song state of its own.
//
// Its code is spread by concern: main_form.cpp (the widgets), main_form_commands.cpp (the command table's
// dispatch), and the files named after the other concerns beside it.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <map>
#include <memory>
#include <string_view>

#include "app/app_init.h"
#include "ui/main/commands.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/pattern_pane.h"
#include "ui/main/program/display_refresh.h"
#include "ui/main/program/hand_over.h"
#include "ui/main/program/hand_over_queue.h"

class QAction;
class QMenu;
class QScreen;
class QToolButton;

namespace qv2 {

class MainMenus;
class SongHeader;
class SongHeaderEntry;

class SingleInstance;
class PatternFrame;

// True for the commands the song-commands entry carries out (Edit, Pattern, Export).
bool IsSongCommand(Cmd cmd);

class TQV2Form final : public QMainWindow, private AppWindowSide {
    Q_OBJECT
public:
    explicit TQV2Form(QWidget* parent = nullptr);
    ~TQV2Form() override;

    // The creation: the start-up sequence on the back-ends, then the window set up from the configuration.
    // The menus exist before it runs.
    void Create(const AppBackends& backends);
    // The single-instance lock the end of the program releases (the program block's).
    void SetInstance(SingleInstance* instance) { instance_ = instance; }
    // The close query: Msg[0]; false when the program must keep running (Cancel, or a failed Yes save).
    bool AskToEnd();
    // The release steps, once (SIGTERM, the end of a session, the close).
    void Release();
    bool Released() const { return released_; }
    // SIGTERM: released without asking, then the program ends.
    void ReleaseAndQuit();
    // The session is ending (log-off or shutdown): the close question, when the session manager lets the
    // program ask (interaction allowed). True when the session may end: the close that follows then asks
    // nothing, until the user works in the program again (another program may cancel the end). False keeps
    // the program and the song.
    bool AgreeToSessionEnd(bool interactionAllowed);
    bool SessionAgreed() const { return sessionAgreed_; }
    // The program was activated or deactivated.
    void ApplicationActivated(bool active);
    // Keep-on-disk samples whose files are newer than their stored time: reload them when the user says so.
    void CheckSamplesOnDisk();
    // The first showing: the command line, the grid may draw, the pattern window when not docked.
    void FirstShow(const QStringList& arguments);
    // The display refresh (started last by Create, stopped first by Release).
    DisplayRefresh& DisplayTimer() { return display_; }

    // ---- Parts that other windows fill or reach ----
    QWidget& Client() { return *client_; }
    QTabWidget& Page2() { return *page2_; } // order list (mpage) and transpose (tpage) pages
    QWidget& OrderPage() { return *mpage_; }
    QWidget& TransposePage() { return *tpage_; }
    QTabWidget& Page() { return *page_; } // one page: the panels (instrument, sample and XM sample pages)
    QWidget& InstrumentPage() { return *ipage_; } // where the panels' pages are placed
    QWidget& HeaderArea() { return *header_; }    // the song header: title, numbers and tempo controls
    QWidget& LogoArea() { return *logoArea_; }    // logo (modes 0, 1) or scopes (2, 3), 256 x 64
    QWidget& TimeBox() { return *timep_; }
    QWidget& ToolPanel() { return *toolPanel_; } // the octave and add-step edits at the end of maintools
    QToolBar& MainTools() { return *maintools_; }
    QToolBar& WinTools() { return *wintools_; }
    PatternPane& Pane() { return *pane_; }
    MainMenus& Menus() { return *menus_; }
    QAction* Action(Cmd cmd) const;
    QAction* ToolAction(Cmd cmd) const;
    QMenu* Menu(const char* name) const;
    QLabel& StatusPanel(int i) { return *statusPanels_[i]; }
    QProgressBar& Progress() { return *statep_; }

    // Runs a command of the menus, the tool bars or the keyboard module.
    void RunCommand(Cmd cmd);

    // ---- What the song code and the other windows call (their UiHooks) ----
    void SetCaption(std::string_view caption);
    // The status text, shown at once (the loaders call it for their progress messages).
    void SetStatusText(std::string_view text);
    void ClearStatusText();
    void ApplyModuleMode();
    void TracksChanged();
    void UpdateDrumsControls();
    void BuildRecentFilesMenu();
    // The transport radio group and the play buttons: mode 1..3 shows that one down, anything else none.
    void TransportChanged(int mode);
    // A check mark of the menus (sound, MIDI ...).
    void SetChecked(Cmd cmd, bool on);
    // The busy cursor, nesting.
    void Busy(bool on);
    void ShowProgress(int position, int max);
    // True once every window is made (the program block made them).
    bool WindowsMade() const { return windowsMade_; }
    void SetWindowsMade() { windowsMade_ = true; }

    // ---- Commands ----
    void New(int mode);
    void Open();
    bool Save();
    bool SaveAs();
    void Play(int state);
    void Stop();
    void Edition();
    void SoundSwitch();
    void MidiSwitch();
    void DrumsSwitch();
    void FullScreen();
    // A window command: the tool window shown, hidden or brought forward, or the main window forward.
    void ToggleToolWindow(ToolWindow w);
    // Docks the pattern editor in the main window, or gives it its own window.
    void Dock(bool docked);
    PatternFrame& PatternWindowFrame() { return *patternFrame_; }
    SongHeader& Header() { return *songHeader_; }
    void OpenRecent(int index);
    // Loads the module and, when it loaded, plays the song.
    void OpenStartupFile(const std::string& path);
    // The program's arguments (the first is the program), once at the first showing.
    void ProcessCommandLine(const QStringList& arguments);
    // The message of a later start: carried out once no box, dialog or popup menu is open.
    void HandOver(const HandOverMessage& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildClient();
    void BuildToolBars();
    void BuildSongHeader();
    void ReleaseSongHeader();
    void ApplyLayout();
    void Place();
    void StorePosition();
    void Activated(bool active);
    void ShowOctaveAndStep();
    bool RunWindowCommand(Cmd cmd);
    void UpdateMenuEnabling(QMenu& menu);
    void ShowModeMenu();
    QWidget* ToolWindowWidget(ToolWindow w); // made now when it does not exist yet
    void ShowToolWindow(ToolWindow w);
    void HideToolWindow(ToolWindow w);
    void ApplyToolbarTexts();

public:
    // The screen changed (depth, geometry or resolution): the colour depth is read again and the tool bars
    // and the windows' images follow.
    void DisplayChanged();
    // The same with the screen's new depth in bits per pixel.
    void ApplyDisplayChange(int bitsPerPixel);
    void ApplyToolbarLook();
    // The display palette again (colours or the system palette changed); the images take it.
    void RebuildPalettes();

private:
    // AppWindowSide
    void InstallCursor() override;
    void ReadSystemFonts() override;
    void CloseHelp() override {}
    void StopDisplayRefresh() override;
    void ReleaseInstanceLock() override;
    bool WriteModule(const std::string& path);
    void RunStartRequest(const StartAction& action);
    // The screen whose geometry and resolution changes are display changes.
    void WatchScreen(QScreen* screen);

    QWidget* client_ = nullptr;
    QToolBar* maintools_ = nullptr;
    QToolBar* wintools_ = nullptr;
    QWidget* toolPanel_ = nullptr;
    QTabWidget* page2_ = nullptr;
    QWidget* mpage_ = nullptr;
    QWidget* tpage_ = nullptr;
    QTabWidget* page_ = nullptr;
    QWidget* ipage_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* logoArea_ = nullptr;
    QWidget* timep_ = nullptr;
    QWidget* statusBar_ = nullptr;
    QLabel* statusPanels_[3] = {};
    QProgressBar* statep_ = nullptr;
    PatternPane* pane_ = nullptr;
    PatternFrame* patternFrame_ = nullptr;
    MainMenus* menus_ = nullptr;
    std::map<Cmd, QAction*> toolActions_;
    bool windowsMade_ = false;
    SongHeader* songHeader_ = nullptr;
    SongHeaderEntry* previousHeaderEntry_ = nullptr;
    bool released_ = false;
    bool sessionAgreed_ = false;
    std::unique_ptr<QObject> sessionWatch_; // ends the agreement at the user's next key or click
    bool checkingDisk_ = false;
    bool shown_ = false;
    QMetaObject::Connection screenGeometry_;
    QMetaObject::Connection screenDpi_;
    bool created_ = false; // the start-up has run: the palettes exist
    SingleInstance* instance_ = nullptr;
    DisplayRefresh display_;
    int busyDepth_ = 0;
    HandOverQueue handOvers_;
};

} // namespace qv2
