#include "ui/main/main_form.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolButton>

#include "core/config_state.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/input/text_box_drops.h"
#include "ui/main/layout/main_layout.h"
#include "ui/main/menu_table.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

QRect RectOf(const Box& b) {
    return {b.x, b.y, b.w, b.h};
}

// A plain child widget with an object name, owned by its parent.
template <class W = QWidget>
W* Child(QWidget* parent, const char* name) {
    auto child = std::make_unique<W>(parent);
    child->setObjectName(name);
    return child.release(); // owned by the parent
}

} // namespace

TQV2Form::TQV2Form(QWidget* parent)
    : QMainWindow(parent), handOvers_([] { return !ModalOrPopupActive(); },
                                      [this](const HandOverMessage& m) {
                                          // Paths are taken relative to the folder the later start ran in.
                                          // The window is not brought forward.
                                          if (!released_) RunStartRequest(DecideStart(m.text, m.folder));
                                      }) {
    RefuseDropsOnTextBoxes(); // before any text box of the program is made ready to show
    setObjectName("QV2Form");
    menus_ = new MainMenus(*menuBar(), Language); // owned by the menu bar
    connect(menus_, &MainMenus::command, this, &TQV2Form::RunCommand);
    connect(menus_, &MainMenus::recentChosen, this, &TQV2Form::OpenRecent);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuEnabling(*menu); });
    // Filled by the extension host when extensions are loaded.
    if (QMenu* extensions = menus_->Menu("mexts")) extensions->menuAction()->setEnabled(false);
    BuildClient();
    BuildToolBars();
    BuildSongHeader();
    ApplyLayout();
}

TQV2Form::~TQV2Form() {
    ReleaseSongHeader();
}

void TQV2Form::BuildClient() {
    client_ = Child(this, "client");
    setCentralWidget(client_);

    page2_ = Child<QTabWidget>(client_, "page2");
    mpage_ = Child(page2_, "mpage");
    tpage_ = Child(page2_, "tpage");
    page2_->addTab(mpage_, QStringLiteral("Positions"));
    page2_->addTab(tpage_, QStringLiteral("Transpose"));

    // One page: the panels placed in it hold the instrument page and the sample page of each mode.
    page_ = Child<QTabWidget>(client_, "page");
    ipage_ = Child(page_, "ipage");
    page_->addTab(ipage_, QStringLiteral("Instrument"));

    // The song header (title, numbers, tempo controls) is placed in this area by its own code.
    header_ = Child(client_, "header");
    header_->setGeometry(Page2Box.x + Page2Box.w, ToolbarHeight, PageBox.x - Page2Box.x - Page2Box.w,
                         GridTop - ToolbarHeight);
    header_->lower();

    logoArea_ = Child<QFrame>(client_, "logoarea");
    static_cast<QFrame*>(logoArea_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logoArea_->setGeometry(RectOf(LogoBox).adjusted(-2, -2, 2, 2));

    timep_ = Child<QFrame>(client_, "timep");
    static_cast<QFrame*>(timep_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    timep_->setGeometry(RectOf(TimeBoxBox));

    statusBar_ = Child<QFrame>(client_, "states");
    auto* statusLayout = new QHBoxLayout(statusBar_); // owned by the status bar
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = Child<QLabel>(statusBar_, "statuspanel");
        statusPanels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanels_[i]->setFixedWidth(StatusPanelWidths[i]);
        statusLayout->addWidget(statusPanels_[i]);
    }
    statusLayout->addStretch();

    statep_ = Child<QProgressBar>(client_, "statep");
    statep_->setRange(0, 100);
    statep_->setTextVisible(false);

    pane_ = Child<PatternPane>(client_, "patternpane");
    patternFrame_ = new PatternFrame(this); // a window of its own, owned by the main window
    connect(&pane_->FollowButton(), &QToolButton::clicked, this, [this] { RunCommand(Cmd::FollowLine); });
    connect(&pane_->TrackScroll(), &QScrollBar::valueChanged, this,
            [](int first) { Entries().pattern->ScrollToTrack(first); });
    connect(&pane_->CellInfo(), &CellInfoBox::clicked, this, [this] {
        const CellInfoBox& box = pane_->CellInfo();
        Entries().pattern->ShowColumnPopup(box.mapToGlobal(QPoint(box.width(), 0)));
    });
    // A press on a background lets the focused control go, so that keys reach the editors again.
    for (QWidget* background : {client_, static_cast<QWidget*>(page_), static_cast<QWidget*>(page2_), mpage_,
                                tpage_, ipage_, header_})
        background->installEventFilter(this);
}

void TQV2Form::BuildToolBars() {
    maintools_ = Child<QToolBar>(client_, "maintools");
    maintools_->setIconSize(QSize(20, 20));
    maintools_->setMovable(false);
    for (const ToolButtonDef& def : MainToolButtons()) {
        QAction* action = maintools_->addAction(QString::fromUtf8(Language != 0 ? def.english : def.french));
        action->setObjectName(def.name);
        action->setToolTip(QString::fromUtf8(Language != 0 ? def.english : def.french));
        action->setCheckable(def.checkable);
        action->setData(static_cast<int>(def.cmd));
        const Cmd cmd = def.cmd;
        connect(action, &QAction::triggered, this, [this, cmd] { RunCommand(cmd); });
        toolActions_[cmd] = action;
    }
    // The base-octave and add-step edits are placed here by the song header's code.
    toolPanel_ = Child(maintools_, "toolpanel");
    maintools_->addWidget(toolPanel_);

    wintools_ = Child<QToolBar>(client_, "wintools");
    wintools_->setIconSize(QSize(16, 16));
    wintools_->setMovable(false);
    for (const ToolButtonDef& def : WindowToolButtons()) {
        QAction* action = wintools_->addAction(QString::fromUtf8(def.english));
        action->setObjectName(def.name);
        action->setToolTip(QString::fromUtf8(def.english));
        const Cmd cmd = def.cmd;
        connect(action, &QAction::triggered, this, [this, cmd] { RunCommand(cmd); });
        toolActions_[cmd] = action;
    }
}

bool TQV2Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        if (QWidget* focus = focusWidget()) focus->clearFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

QAction* TQV2Form::Action(Cmd cmd) const {
    return menus_->Action(cmd);
}

QAction* TQV2Form::ToolAction(Cmd cmd) const {
    const auto it = toolActions_.find(cmd);
    return it == toolActions_.end() ? nullptr : it->second;
}

QMenu* TQV2Form::Menu(const char* name) const {
    return menus_->Menu(name);
}

void TQV2Form::ApplyLayout() {
    const bool docked = PatternInMain != 0;
    const MainLayout l = ComputeMainLayout(client_->width(), client_->height(), docked);
    maintools_->setGeometry(0, 0, std::max(client_->width(), ClientWidth), ToolbarHeight);
    wintools_->setGeometry(RectOf(WinToolsBox));
    page2_->setGeometry(RectOf(Page2Box));
    page_->setGeometry(RectOf(l.page));
    statusBar_->setGeometry(RectOf(l.status));
    statep_->setGeometry(RectOf(l.progress));
    for (int i = 1; i < 3; ++i) statusPanels_[i]->setVisible(docked);
    if (docked) {
        if (pane_->parentWidget() == client_) {
            pane_->setGeometry(RectOf(l.pane));
            pane_->show();
        }
    } else if (pane_->parentWidget() == client_) {
        pane_->hide();
    }
}

} // namespace qv2
