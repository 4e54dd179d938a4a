/*
 * Runs a three-page installer window: the controls are built, connected and painted here, while
 * the data and decisions stay in wizard_. The constructor builds the window, and start() then
 * loads the wizard's path, texts and menu folders into it. User actions are passed to wizard_ and
 * its updated fields are copied back into the controls. The page index in steps decides what nextb
 * does: it moves on from pages 0 and 1 and installs on page 2. Check boxes and file type ticks
 * reach wizard_ just before installing.
 */
#include "installer/forms/install_form.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "installer/forms/logo_picture.h"

namespace qv2::setup {

namespace {

constexpr int ClientWidth = 366, ClientHeight = 248;
constexpr int PathEditLimit = 259;

QString Q(std::string_view text) {
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Geometry {
    QWidget* widget;
    QRect rect;
};

} // namespace

TInstallForm::TInstallForm(SetupContext& context, SetupLanguage language, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      wizard_(context, language) {
    setWindowTitle(Q(SetupCaption));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);

    // The order fixes the page indexes 0, 1 and 2 that nextbClick, prevbClick and the nextb
    // connection test.
    for (QWidget* page : {&pathp, &extp, &shortp}) steps.addWidget(page);
    for (QWidget* child : {static_cast<QWidget*>(&steps), static_cast<QWidget*>(&nextb),
                           static_cast<QWidget*>(&prevb), static_cast<QWidget*>(&logo), &p})
        child->setParent(this);
    // These children are members, not heap objects. Each is declared after its page in the class,
    // so it is destroyed first and detaches itself; a page destroyed earlier would try to delete
    // it.
    for (QWidget* child :
         {static_cast<QWidget*>(&pathl), static_cast<QWidget*>(&patht), static_cast<QWidget*>(&browseb),
          static_cast<QWidget*>(&freel), static_cast<QWidget*>(&neededl)})
        child->setParent(&pathp);
    extl.setParent(&extp);
    ext.setParent(&extp);
    for (QWidget* child :
         {static_cast<QWidget*>(&shortl), static_cast<QWidget*>(&progc), static_cast<QWidget*>(&startc),
          static_cast<QWidget*>(&deskc), static_cast<QWidget*>(&menut), static_cast<QWidget*>(&menul),
          static_cast<QWidget*>(&backb)})
        child->setParent(&shortp);
    placeControls();

    patht.setMaxLength(PathEditLimit);
    menut.setMaxLength(static_cast<int>(MenuNameLimit));
    // Keeps a slash from being typed into the menu name. The validator belongs to menut, which
    // deletes it.
    menut.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), &menut));
    prevb.setEnabled(false);
    nextb.setDefault(true);
    backb.setText(QStringLiteral("↑"));
    backb.setToolTip(QStringLiteral(".."));
    for (auto item : ExtensionItemTexts) {
        auto entry = std::make_unique<QListWidgetItem>(Q(item));
        // Without ItemIsSelectable a row can be ticked but not highlighted.
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
        // The list takes ownership of the released item.
        ext.addItem(entry.release());
    }
    progc.setChecked(true);
    logo.setPixmap(LogoPicture());
    p.setAutoFillBackground(false);
    applyCaptions();

    // textChanged also fires on setText, which browsebClick relies on to refresh the free space
    // text and nextb.
    connect(&patht, &QLineEdit::textChanged, this, [this] { pathtChange(); });
    connect(&browseb, &QPushButton::clicked, this, [this] { browsebClick(); });
    // The page is read at click time, so one connection serves both moving on and installing.
    connect(&nextb, &QPushButton::clicked, this, [this] { page() == 2 ? installbClick() : nextbClick(); });
    connect(&prevb, &QPushButton::clicked, this, [this] { prevbClick(); });
    connect(&progc, &QCheckBox::clicked, this, [this] { progcClick(); });
    connect(&menul, &QListWidget::itemClicked, this, [this] { menulClick(); });
    connect(&menul, &QListWidget::itemDoubleClicked, this, [this] { menulDblClick(); });
    connect(&backb, &QPushButton::clicked, this, [this] { backbClick(); });
    // textEdited fires for typing but not for setText, so names copied from wizard_ are not
    // written back to it.
    connect(&menut, &QLineEdit::textEdited, this,
            [this](const QString& t) { wizard_.menuName = t.toStdString(); });

    // Subtracting the window's own centre gives its top left corner: on an available area of 1920
    // x 1040 at 0,0 that is (959,519) - (182,123) = (777,396).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TInstallForm::placeControls() {
    // Positions are relative to the parent: patht at (8,28) on a page at (100,6) appears at
    // (108,34) in the window.
    const Geometry layout[] = {
        {&steps, {100, 6, 260, 203}},  {&prevb, {190, 216, 80, 25}},  {&nextb, {278, 216, 80, 25}},
        {&logo, {24, 8, 44, 200}},     {&p, {92, 6, 2, 203}},         {&pathl, {8, 10, 240, 16}},
        {&patht, {8, 28, 244, 22}},    {&browseb, {168, 56, 84, 25}}, {&freel, {8, 140, 244, 16}},
        {&neededl, {8, 160, 244, 16}}, {&extl, {8, 10, 240, 16}},     {&ext, {8, 28, 244, 110}},
        {&shortl, {8, 4, 240, 16}},    {&progc, {8, 22, 240, 18}},    {&menut, {24, 42, 198, 22}},
        {&backb, {226, 42, 26, 22}},   {&menul, {24, 66, 228, 90}},   {&startc, {8, 160, 240, 18}},
        {&deskc, {8, 180, 240, 18}},
    };
    for (const auto& g : layout) g.widget->setGeometry(g.rect);
}

void TInstallForm::applyCaptions() {
    const FormCaptions& c = CaptionsFor(wizard_.language());
    pathl.setText(Q(c.path));
    browseb.setText(Q(c.browse));
    shortl.setText(Q(c.shortcuts));
    progc.setText(Q(c.programsMenu));
    startc.setText(Q(c.startMenu));
    deskc.setText(Q(c.desktop));
    prevb.setText(Q(c.previous));
    extl.setText(Q(c.extensions));
    nextb.setText(Q(wizard_.texts().next));
}

bool TInstallForm::start() {
    if (!wizard_.start()) return false;
    neededl.setText(Q(wizard_.neededText));
    steps.setCurrentIndex(0);
    {
        // With the signal blocked, pathtChange runs exactly once, by the call below. Relying on
        // the signal would skip it when the text is unchanged, such as an empty path.
        const QSignalBlocker block(patht);
        patht.setText(Q(wizard_.pathText));
    }
    pathtChange();
    showMenuFolders();
    return true;
}

void TInstallForm::showPathState() {
    freel.setText(Q(wizard_.freeText));
    nextb.setEnabled(wizard_.nextEnabled);
}

void TInstallForm::pathtChange() {
    wizard_.pathChanged(patht.text().toStdString());
    showPathState();
}

void TInstallForm::browsebClick() {
    if (wizard_.browse()) patht.setText(Q(wizard_.pathText));
}

void TInstallForm::nextbClick() {
    steps.setCurrentIndex(page() + 1);
    prevb.setEnabled(true);
    // page() is already the new page here, so the install caption appears on arriving at page 2.
    if (page() == 2) nextb.setText(Q(wizard_.texts().install));
}

// The index cannot drop below 0, because prevb is disabled on page 0.
void TInstallForm::prevbClick() {
    steps.setCurrentIndex(page() - 1);
    nextb.setText(Q(wizard_.texts().next));
    if (page() == 0) {
        prevb.setEnabled(false);
        // Works out the free space text and the state of nextb again for the path page.
        pathtChange();
    }
}

void TInstallForm::installbClick() {
    // ext must hold at least ExtensionItems rows, as item() returns null past the end.
    for (int i = 0; i < ExtensionItems; ++i)
        wizard_.extensionChecked[i] = ext.item(i)->checkState() == Qt::Checked;
    wizard_.programsMenu = progc.isChecked();
    wizard_.startMenu = startc.isChecked();
    wizard_.desktop = deskc.isChecked();
    wizard_.menuName = menut.text().toStdString();
    // finished() is emitted before the window closes. Any other outcome leaves the window open for
    // another try.
    if (wizard_.install() == InstallOutcome::Finished) {
        emit finished();
        close();
    } else {
        showMenuFolders(); // the menu folder may have moved into the created folder
    }
}

void TInstallForm::progcClick() {
    menul.setEnabled(progc.isChecked());
    menut.setEnabled(progc.isChecked());
}

void TInstallForm::showMenuFolders() {
    menul.clear();
    for (const auto& name : wizard_.menuFolders) menul.addItem(Q(name));
    menut.setText(Q(wizard_.menuName));
}

// With no current row Qt gives -1, which is passed on as nullopt rather than turned into a huge
// unsigned index.
void TInstallForm::menulClick() {
    const int row = menul.currentRow();
    wizard_.menuClicked(row >= 0 ? std::optional<std::size_t>(row) : std::nullopt);
    menut.setText(Q(wizard_.menuName));
}

// The list is filled again because a double click may change which folders wizard_ offers;
// menulClick has already run for the first click.
void TInstallForm::menulDblClick() {
    const int row = menul.currentRow();
    wizard_.menuDoubleClicked(row >= 0 ? std::optional<std::size_t>(row) : std::nullopt);
    showMenuFolders();
}

void TInstallForm::backbClick() {
    wizard_.menuBack();
    showMenuFolders();
}

void TInstallForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The white area behind the logo, in a sunken two-line bevel.
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect area(6, 6, 80, 203);
    painter.fillRect(area, Qt::white);
    // The bottom and right lines are drawn last, so the corners they share with the other two take
    // the bottomRight colour.
    const auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    // The white area covers x 6 to 85. This outer bevel runs from 4 to 86 and the inner one from 5
    // to 85, so the inner one must be drawn after the fill to stay visible at the right and
    // bottom.
    bevel(area.adjusted(-2, -2, 1, 1), pal.color(QPalette::Mid), pal.color(QPalette::Light));
    bevel(area.adjusted(-1, -1, 0, 0), pal.color(QPalette::Dark), pal.color(QPalette::Midlight));
    // The separator panel.
    painter.setPen(pal.color(QPalette::Mid));
    // p is 2 pixels wide and does not fill its background, so the lines at x 92 and 93 show
    // through it as a groove.
    painter.drawLine(p.geometry().topLeft(), p.geometry().bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(p.geometry().topRight(), p.geometry().bottomRight());
}

} // namespace qv2::setup
