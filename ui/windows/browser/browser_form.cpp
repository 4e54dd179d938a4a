/*
 * Builds the browser window and handles its popups, view styles and resizing. The constructor
 * makes the views and menus before the roots and handlers, since the later steps reach into
 * widgets and actions made by the earlier ones. The details tree and the icon list show one model
 * through one selection model, so a change of style keeps both the rows and what is selected.
 */
#include "ui/windows/browser/browser_form.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/main/input/activation.h"
#include "ui/windows/browser/browser_images.h"
#include "ui/windows/browser/browser_texts.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {

namespace T = browser_texts;

namespace {

// The browser takes every key for the editors while it is active (the keyboard module's Tag 3).
constexpr int BrowserTag = 3;

} // namespace

TBrowserForm::TBrowserForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, {ToolWindow::Browser, HelpContextBrowser, StoreRule::WhileVisible,
                                  RestoreRule::PositionAndSize, BrowserTag}) {
    setObjectName(QStringLiteral("BrowserForm"));
    setWindowTitle(Tr(T::Caption));
    setWindowIcon(BrowserWindowIcon());
    setFont(SystemFont(SystemFontKind::Message));
    setMinimumSize(MinWidth, MinHeight);
    buildViews();
    buildMenus();
    buildRoots();
    connectHandlers();
    // Must come after buildMenus, because it checks an action in styles_, and those pointers are
    // null until then.
    SetViewStyle(Details);
    // songNode_ is still null on this first call, so it builds the node and returns without
    // filling the list.
    BuildSongTree();
}

void TBrowserForm::buildViews() {
    auto* v = new QVBoxLayout(this); // owned by the window
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setObjectName(QStringLiteral("split"));
    split_->setChildrenCollapsible(false);
    const QFont iconFont = SystemFont(SystemFontKind::IconTitle);

    tree_ = new QTreeWidget(split_); // owned by the splitter
    tree_->setObjectName(QStringLiteral("list"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true); // the computer and the song open and close by their arrows too
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setMinimumWidth(MinTreeWidth);
    tree_->setFont(iconFont);
    tree_->setIconSize(QSize(16, 16));
    tree_->setExpandsOnDoubleClick(true);

    model_ = new QStandardItemModel(this); // owned by the window
    selection_ = new QItemSelectionModel(model_, this);
    views_ = new QStackedWidget(split_); // owned by the splitter
    views_->setMinimumWidth(MinTreeWidth);
    details_ = new QTreeView(views_);
    details_->setObjectName(QStringLiteral("content"));
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setSortingEnabled(false); // the order is the browser's own, set by its comparison
    details_->header()->setSectionsClickable(true);
    details_->header()->setStretchLastSection(false);
    details_->header()->setSortIndicatorShown(false);
    icons_ = new QListView(views_);
    icons_->setObjectName(QStringLiteral("contentIcons"));
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        // The order counts: setModel gives the view a selection model of its own, which the next
        // line replaces with the shared one. Qt accepts that only because selection_ was made on
        // the same model.
        view->setModel(model_);
        view->setSelectionModel(selection_);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setFont(iconFont);
        views_->addWidget(view);
    }
    split_->addWidget(tree_);
    split_->addWidget(views_);
    // Index 1 is views_. The tree's factor stays 0, so extra width goes to the list until
    // resizeEvent sets both sizes itself.
    split_->setStretchFactor(1, 1);
    split_->setSizes({InitialTreeWidth, 400});
    v->addWidget(split_, 1);

    auto* bar = new QStatusBar(this); // owned by the window
    bar->setObjectName(QStringLiteral("status"));
    bar->setSizeGripEnabled(true);
    status_ = new QLabel(bar);
    status_->setFont(SystemFont(SystemFontKind::Status));
    bar->addWidget(status_, 1);
    v->addWidget(bar);
}

void TBrowserForm::buildMenus() {
    cpopup_ = new QMenu(this); // owned by the window
    cpopup_->setObjectName(QStringLiteral("cpopup"));
    viewSubmenu_ = cpopup_->addMenu(Tr(T::View));
    viewSubmenu_->setObjectName(QStringLiteral("pdisplay"));
    auto* group = new QActionGroup(this); // owned by the window
    // One number serves as the index into T::Styles and styles_ and as the ViewStyle value, so the
    // captions, the actions and the enum must keep the same order: tag 3 is Details in all three.
    for (int tag = 0; tag < 4; ++tag) {
        styles_[tag] = viewSubmenu_->addAction(Tr(T::Styles[tag]), this,
                                               [this, tag] { SetViewStyle(static_cast<ViewStyle>(tag)); });
        styles_[tag]->setCheckable(true);
        group->addAction(styles_[tag]);
    }
    ipopup_ = new QMenu(this); // owned by the window
    ipopup_->setObjectName(QStringLiteral("ipopup"));
    pload_ = ipopup_->addAction(Tr(T::Load), this, &TBrowserForm::Load);
    ipopup_->setDefaultAction(pload_);
    psave_ = ipopup_->addAction(Tr(T::Save), this, &TBrowserForm::Save);
    ipopup_->addSeparator();
    pdelete_ = ipopup_->addAction(Tr(T::Delete), this, &TBrowserForm::Delete);
    // The enabled states are worked out anew at each opening, so a change of selection need not
    // update these actions.
    connect(ipopup_, &QMenu::aboutToShow, this, [this] {
        const ItemMenuState state = CheckSelected();
        pload_->setEnabled(state.load);
        psave_->setEnabled(state.save);
        pdelete_->setEnabled(state.remove);
    });
    connect(viewSubmenu_, &QMenu::aboutToShow, this, [this] { styles_[style_]->setChecked(true); });
}

void TBrowserForm::SetViewStyle(ViewStyle style) {
    style_ = style;
    styles_[style]->setChecked(true);
    // Details leaves icons_ as it was last set; the other styles set up its layout in full on each
    // call, so none of them depends on the style before.
    if (style == Details) {
        views_->setCurrentWidget(details_);
        return;
    }
    // Large icons stand above their names; small icons sit beside them, row by row in even columns; the list
    // runs down in columns.
    const int size = style == LargeIcons ? 32 : 16;
    // Set before the rest, as a change of mode can bring its own defaults for flow, movement and
    // spacing.
    icons_->setViewMode(style == LargeIcons ? QListView::IconMode : QListView::ListMode);
    icons_->setIconSize(QSize(size, size));
    icons_->setFlow(style == List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    icons_->setWordWrap(style == LargeIcons);
    icons_->setSpacing(style == LargeIcons ? 0 : 2);
    fitNames();
    views_->setCurrentWidget(icons_);
}

// Decides by the selection alone, not by the point clicked: no selected row gives the view popup,
// one or more the item popup.
QMenu& TBrowserForm::PopupFor() const {
    return SelectedRows().empty() ? *cpopup_ : *ipopup_;
}

void TBrowserForm::listContextMenu(const QPoint& at) {
    auto* view = qobject_cast<QAbstractItemView*>(views_->currentWidget());
    if (view == nullptr) return;
    const ActivationKeeper keeper;
    // The point is in viewport coordinates; mapping it from the view itself would be off by the
    // header's height in the details. exec returns when the menu closes, so keeper lives until
    // then.
    PopupFor().exec(view->viewport()->mapToGlobal(at));
}

void TBrowserForm::DefaultPlacement() {
    resize(560, 360);
}

void TBrowserForm::resizeEvent(QResizeEvent* event) {
    ToolWindowBase::resizeEvent(event);
    // The first size the window takes is the one the tree's share is measured against.
    if (rememberedClient_ == 0) {
        rememberedClient_ = event->size().width();
        return;
    }
    // The tree keeps its share of the width, never narrower than 128 pixels.
    const TreeWidth w = ResizeTree(tree_->width(), rememberedClient_, event->size().width());
    rememberedClient_ = w.remembered;
    const int total = split_->width() > 0 ? split_->width() : event->size().width();
    // The list gets what the tree and the handle leave: with a total of 560, a tree of 192 and a
    // handle of 5, that is 363. In a very narrow window it still asks for MinTreeWidth.
    split_->setSizes({w.tree, std::max(total - w.tree - split_->handleWidth(), MinTreeWidth)});
}

} // namespace qv2
