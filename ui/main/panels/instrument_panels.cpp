// The three pages and their tool bars and popups.
#include "ui/main/panels/instrument_panels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "core/config_state.h"
#include "core/panel_rules.h"
#include "core/song_state.h"
#include "formats/samples/sample_commands.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/panels/panel_controls.h"

namespace qv2 {

QString Tr(const char* french, const char* english) {
    return QString::fromUtf8(Language == 0 ? french : english);
}

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A tool-bar action by its name, with the main tool bar's icon of the same command where there is one.
struct ToolIcon {
    const char* suffix;
    const char* icon;
};
constexpr ToolIcon ToolIcons[] = {{"ins", "twinstr"}, {"spl", "twspl"},   {"new", "tnewb"},
                                  {"load", "topenb"}, {"save", "tsaveb"}, {"delete", "tdelete"}};

// The editors' button: a pencil, drawn so that it differs from the recorder's dot and the main tool bar's
// edit-mode dot.
QIcon editIcon() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(8, 8);
    painter.rotate(45);
    painter.setPen(QPen(QColor(0x40, 0x30, 0x10), 1));
    painter.setBrush(QColor(0xF0, 0xC0, 0x30));
    painter.drawRect(QRectF(-2.5, -7, 5, 10)); // the body
    painter.setBrush(QColor(0xE8, 0xC8, 0xA0));
    painter.drawPolygon(QPolygonF({QPointF(-2.5, 3), QPointF(2.5, 3), QPointF(0, 7.5)})); // the point
    painter.setBrush(QColor(0xD0, 0x50, 0x50));
    painter.drawRect(QRectF(-2.5, -8, 5, 2)); // the eraser
    return QIcon(p);
}

// The recorder's button: a red dot.
QIcon recordIcon() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x80, 0x10, 0x10));
    painter.setBrush(QColor(0xE0, 0x20, 0x20));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(p);
}

QAction* tool(QAction* a, const char* name) {
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(a->text());
    const std::string_view n(name);
    const std::string_view suffix = n.size() > 2 ? n.substr(2) : std::string_view();
    for (const ToolIcon& t : ToolIcons)
        if (suffix == t.suffix) a->setIcon(ToolbarIcon(t.icon));
    if (suffix == "edit") a->setIcon(editIcon());
    if (suffix == "rec") a->setIcon(recordIcon());
    return a;
}

QSpinBox* hexSpin(const char* name, int min, int max, int digits) {
    auto* s = named(new HexSpinBox(digits), name);
    s->setRange(min, max);
    s->setFixedWidth(26 + 9 * digits);
    return s;
}

QSlider* slider(const char* name, int min, int max) {
    auto* s = named(new QSlider(Qt::Horizontal), name);
    s->setRange(min, max);
    s->setFocusPolicy(Qt::NoFocus);
    return s;
}

QLineEdit* edit(const char* name, int maxLength, int width = 0) {
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(maxLength);
    if (width != 0) e->setFixedWidth(width);
    return e;
}

QToolButton* arrow(const char* name, Qt::ArrowType type) {
    auto* b = named(new QToolButton, name);
    b->setArrowType(type);
    b->setAutoRaise(true);
    b->setFixedSize(18, 16);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* caption(const char* name) {
    auto* l = named(new QLabel, name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QGridLayout* valueGrid() {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    return g;
}

// The three pages share their margins and spacing, so that their controls keep the same heights.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 2, 4, 4);
    v->setSpacing(3);
    return v;
}

// An edit just wide enough for `sample` in its font.
void fitWidth(QLineEdit* e, const QString& sample) {
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(sample) + 10);
}

// A label, the value's edit and its track bar across the columns that follow.
void sliderRow(QGridLayout* g, int row, const QString& text, QLineEdit* edit, QSlider* bar, int span) {
    g->addWidget(label(text), row, 0);
    g->addWidget(edit, row, 1);
    g->addWidget(bar, row, 2, 1, span);
}

// The note edit with the note and octave arrows.
NoteArrows noteRow(QGridLayout* g, int row, QLineEdit* edit, int span, const char* prefix) {
    const std::string p(prefix);
    NoteArrows a{
        arrow((p + "notesdown").c_str(), Qt::LeftArrow), arrow((p + "notesup").c_str(), Qt::RightArrow),
        arrow((p + "octavesdown").c_str(), Qt::DownArrow), arrow((p + "octavesup").c_str(), Qt::UpArrow)};
    auto* h = new QHBoxLayout;
    h->addWidget(a.down);
    h->addWidget(a.up);
    h->addWidget(new QLabel(Tr("Oct.", "Oct.")));
    h->addWidget(a.octaveDown);
    h->addWidget(a.octaveUp);
    h->addStretch(1);
    g->addWidget(label(Tr("Note", "Note")), row, 0);
    g->addWidget(edit, row, 1);
    g->addLayout(h, row, 2, 1, span);
    return a;
}

// What tells the two sample pages apart: names, ranges and widths. The value controls are named by their
// prefix ("s": snbrt, snamet, svolb ...; "xs": xsnbrt ...), the note edit and its arrows by theirs.
struct SamplePageLook {
    const char* page;
    const char* tools;
    const char* caption; // null: no caption row (the number box shows the number)
    const char* valuePrefix;
    const char* notePrefix;
    int lastNumber, digits, nameLength, panMin, panMax;
    int span; // columns right of the value edits
};
constexpr SamplePageLook NativeLook{"spage", "stools", nullptr, "s", "", 255, 2, 32, -128, 127, 3};
constexpr SamplePageLook XMLook{"xspage", "xtools", "xcaption", "xs", "x", 15, 1, 22, 0, 255, 2};

} // namespace

InstrumentPanels::InstrumentPanels(QWidget* parent) : QWidget(parent), c_(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("panels"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = named(new QStackedWidget, "pages");
    layout->addWidget(pages_);
    buildPopups();
    buildInstrumentPage();
    // The sample pages hold their places from the start; their controls come with buildPage.
    addPage(named(new QWidget, NativeLook.page), popup4_);
    addPage(named(new QWidget, XMLook.page), popup4_);
    connectInstrumentPage();
    showStoredWhenEditsEnd(InstrumentPage);
    applyModuleMode();
}

void InstrumentPanels::buildPage(Page page) {
    if (built_[page]) return;
    built_[page] = true;
    if (page == SamplePage) {
        buildSamplePage();
        connectSamplePage();
    } else {
        buildXMSamplePage();
        connectXMSamplePage();
    }
    showStoredWhenEditsEnd(page);
    if (!shownBeforeBuilt_[page]) return;
    if (page == SamplePage)
        showSample();
    else
        showXMSample();
}

InstrumentPanels::~InstrumentPanels() {
    // The edits end (focus out) while the children are destroyed, after this object's own part is gone: their
    // handlers must not run then.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

QToolBar* InstrumentPanels::makeToolBar(const char* name, Page own) {
    auto* bar = named(new QToolBar, name);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    // The buttons side by side, so that every one of them fits the page's width.
    bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"));
    QAction* ins = bar->addAction(Tr("Instr.", "Instr."), [this] { showPage(InstrumentPage); });
    QAction* spl = bar->addAction(Tr("Éch.", "Smp."), [this] { showSamplePage(); });
    ins->setCheckable(true);
    spl->setCheckable(true);
    ins->setChecked(own == InstrumentPage);
    spl->setChecked(own != InstrumentPage);
    tool(ins, own == InstrumentPage ? "tiins" : own == SamplePage ? "tsins" : "txins");
    tool(spl, own == InstrumentPage ? "tispl" : own == SamplePage ? "tsspl" : "txspl");
    bar->addSeparator();
    return bar;
}

QToolBar* InstrumentPanels::makeSampleToolBar(const char* name, Page own) {
    QToolBar* bar = makeToolBar(name, own);
    const std::string p = own == XMSamplePage ? "tx" : "ts";
    const auto add = [&](const QString& text, const char* suffix, auto&& run) {
        tool(bar->addAction(text, run), (p + suffix).c_str());
    };
    if (own == XMSamplePage)
        add(Tr("Charger", "Load"), "load", [] { LoadXMSampleCommand(); });
    else
        add(Tr("Charger", "Load"), "load", [] { LoadSamplesCommand(0); });
    add(Tr("Sauver", "Save"), "save", [] { SaveSampleCommand(); });
    add(Tr("Éditer", "Edit"), "edit", [this] { links.openSampleEditor(); });
    add(Tr("Effacer", "Delete"), "delete", [] { DeleteSampleCommand(); });
    add(Tr("Enreg.", "Rec."), "rec", [this] { links.openRecorder(); });
    return bar;
}

void InstrumentPanels::buildInstrumentPage() {
    auto* page = named(new QWidget, "ipage");
    QVBoxLayout* v = pageLayout(page);
    QToolBar* bar = makeToolBar("itools", InstrumentPage);
    tool(bar->addAction(Tr("Nouveau", "New"), [] { NewInstrumentCommand(); }), "tinew");
    auto* load = named(new QToolButton, "tiload");
    load->setText(Tr("Charger", "Load"));
    load->setIcon(ToolbarIcon("topenb"));
    load->setToolTip(load->text());
    load->setPopupMode(QToolButton::MenuButtonPopup);
    load->setMenu(iloadpopup_);
    connect(load, &QToolButton::clicked, this, [] { LoadInstrumentCommand(false); });
    bar->addWidget(load);
    tool(bar->addAction(Tr("Sauver", "Save"), [] { SaveInstrumentCommand(); }), "tisave");
    tool(bar->addAction(Tr("Éditer", "Edit"), [this] { links.openInstrumentEditor(); }), "tiedit");
    tool(bar->addAction(Tr("Effacer", "Delete"), [] { DeleteInstrumentCommand(); }), "tidelete");
    v->addWidget(bar);

    c_->icaption = caption("icaption");
    v->addWidget(c_->icaption);
    auto* row = new QHBoxLayout;
    c_->inbrt = hexSpin("inbrt", 0, 256, 2);
    c_->einamet = edit("einamet", 32);
    row->addWidget(label(Tr("N°", "No.")));
    row->addWidget(c_->inbrt);
    row->addWidget(c_->einamet, 1);
    v->addLayout(row);
    c_->linstr = named(new QListWidget, "linstr");
    c_->linstr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c_->linstr, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ipopup_->popup(c_->linstr->mapToGlobal(at)); });
    v->addWidget(c_->linstr, 1);
    addPage(page, popup3_);
}

QGridLayout* InstrumentPanels::buildSampleRows(QVBoxLayout* v, Page own, SampleRows& r, int noteRowAt) {
    const SamplePageLook& n = own == XMSamplePage ? XMLook : NativeLook;
    const auto name = [&n](const char* role) { return std::string(n.valuePrefix) + role; };
    v->addWidget(makeSampleToolBar(n.tools, own));
    if (n.caption != nullptr) {
        r.caption = caption(n.caption);
        v->addWidget(r.caption);
    }
    QGridLayout* g = valueGrid();
    v->addLayout(g);
    v->addStretch(1);
    g->setColumnStretch(2, 1);
    r.number = hexSpin(name("nbrt").c_str(), 0, n.lastNumber, n.digits);
    r.name = edit(name("namet").c_str(), n.nameLength);
    g->addWidget(label(Tr("N°", "No.")), 0, 0);
    g->addWidget(r.number, 0, 1);
    g->addWidget(r.name, 0, 2, 1, n.span);
    r.volume = slider(name("volb").c_str(), 0, 128);
    r.volumeText = edit(name("volt").c_str(), 2, 34);
    sliderRow(g, 1, Tr("Volume", "Volume"), r.volumeText, r.volume, n.span);
    r.panning = slider(name("panb").c_str(), n.panMin, n.panMax);
    r.panningText = edit(name("pant").c_str(), 4, 40);
    sliderRow(g, 2, Tr("Pan.", "Pan."), r.panningText, r.panning, n.span);
    r.note = edit((std::string(n.notePrefix) + "notet").c_str(), 3, 40);
    r.arrows = noteRow(g, noteRowAt, r.note, n.span, n.notePrefix);
    return g;
}

void InstrumentPanels::buildSamplePage() {
    QWidget* page = pages_->widget(SamplePage);
    QVBoxLayout* v = pageLayout(page);
    QGridLayout* g = buildSampleRows(v, SamplePage, c_->s, 3);
    c_->ssynchro = named(new QCheckBox(Tr("Synchronisé", "Beat sync")), "ssynchro");
    // "Sur disque": the two check boxes fit the page's width side by side in French too.
    c_->skeep = named(new QCheckBox(Tr("Sur disque", "Keep-on-disk")), "skeep");
    c_->skeep->setToolTip(Tr("Garder sur disque", "Keep on disk"));
    // The two check boxes share a row, so that the page holds its rows at the XM page's heights.
    auto* checks = new QHBoxLayout;
    checks->setSpacing(6);
    checks->addWidget(c_->ssynchro);
    checks->addWidget(c_->skeep);
    checks->addStretch(1);
    g->addLayout(checks, 4, 0, 1, 5);
    c_->sbeats = edit("sbeats", 16);
    c_->sbpm = edit("sbpm", 16);
    fitWidth(c_->sbeats, QStringLiteral("00.0000"));
    fitWidth(c_->sbpm, QStringLiteral("000.0000"));
    // Beats and BPM in a row of their own widths: in the grid's columns BPM would not fit.
    auto* tempo = new QHBoxLayout;
    tempo->setSpacing(4);
    tempo->addWidget(label(Tr("Temps", "Beats")));
    tempo->addWidget(c_->sbeats);
    tempo->addStretch(1);
    tempo->addWidget(label(Tr("BPM", "BPM")));
    tempo->addWidget(c_->sbpm);
    g->addLayout(tempo, 5, 0, 1, 5);
}

void InstrumentPanels::buildXMSamplePage() {
    QWidget* page = pages_->widget(XMSamplePage);
    QVBoxLayout* v = pageLayout(page);
    QGridLayout* g = buildSampleRows(v, XMSamplePage, c_->x, 4);
    c_->xptchb = slider("xptchb", -128, 127);
    c_->xptcht = edit("xptcht", 4, 40);
    sliderRow(g, 3, Tr("Fin", "Fine"), c_->xptcht, c_->xptchb, XMLook.span);
    // The fine-tune row stands above the note row: Tab follows the rows.
    QWidget::setTabOrder(c_->x.panningText, c_->xptcht);
    QWidget::setTabOrder(c_->xptcht, c_->x.note);
}

void InstrumentPanels::addPage(QWidget* page, QMenu* popup) {
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [page, popup](const QPoint& at) { popup->popup(page->mapToGlobal(at)); });
    pages_->addWidget(page);
}

void InstrumentPanels::showPage(Page page) {
    buildPage(page);
    pages_->setCurrentIndex(page);
    links.dropFocus();
}

InstrumentPanels::Page InstrumentPanels::page() const {
    return static_cast<Page>(pages_->currentIndex());
}

void InstrumentPanels::showSamplePage() {
    showPage(ModuleMode != 0 ? XMSamplePage : SamplePage);
}

void InstrumentPanels::applyModuleMode() {
    c_->einamet->setMaxLength(ModuleMode != 0 ? 22 : 32);
    {
        const QSignalBlocker block(c_->inbrt);
        c_->inbrt->setRange(0, InstrumentMax(ModuleMode != 0) + 1);
    }
    if (page() != InstrumentPage) showSamplePage();
    showInstrument();
    if (ModuleMode == 0) showSample();
}

void InstrumentPanels::mousePressEvent(QMouseEvent* event) {
    links.dropFocus();
    QWidget::mousePressEvent(event);
}

} // namespace qv2
