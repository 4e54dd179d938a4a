/*
 * Builds the recorder window and ties the input device to the window's activation: becoming active
 * opens the chosen source, losing activation or being hidden closes it. The constructor lays out
 * the controls, then hooks up three callbacks through which the Recorder reports new scope pixels,
 * recording changes and errors. A change of source, format or rate goes through sourceChanged,
 * which reopens the input with the controls' present values. showState derives the button, the
 * gain bar and the scope from the Recorder's own state, so it can follow any step. inErrorBox_ and
 * its timer keep the activation changes around an error box from opening or closing the input.
 */
#include "ui/windows/recorder/recorder_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

#include "app/recorder/recorder_texts.h"
#include "core/services.h"
#include "core/text_routines.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/input/activation.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/sample_editor/sample_editor_texts.h"
#include "ui/windows/shared/logic/rate_items.h"
#include "ui/windows/shared/rate_list.h"

namespace qv2 {

namespace {

// How long the activation changes after the recorder's own error box are taken for the box's.
constexpr int ErrorBoxSettleMs = 500;
// The scope stands at x 34, right of the gain bar.
constexpr int ScopeLeft = 34;
constexpr int DefaultSeconds = 10;

// The system's sound-card icon, or a small card drawn here.
QIcon soundCardIcon() {
    // fromTheme gives a null icon when the theme has no such entry, as on platforms without icon
    // themes; the drawing below is for that case.
    QIcon themed = QIcon::fromTheme(QStringLiteral("audio-card"));
    if (!themed.isNull()) return themed;
    QPixmap card(16, 16);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.setPen(QColor(0x20, 0x50, 0x20));
    p.setBrush(QColor(0x30, 0x90, 0x40));
    p.drawRect(1, 3, 14, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0xB0, 0x30));
    for (int x = 3; x < 14; x += 3) p.drawRect(x, 12, 2, 2);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(4, 5, 5, 4);
    return QIcon(card);
}

} // namespace

// WA_OpaquePaintEvent tells Qt not to erase the background first, so paintEvent has to cover the
// whole widget. It does so because the widget is fixed at the image's own size.
RecorderScope::RecorderScope(QWidget* parent)
    : QWidget(parent), image_(MakeIndexedImage(ScopeWidth, ScopeHeight)) {
    setObjectName(QStringLiteral("scope"));
    setFixedSize(ScopeWidth, ScopeHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Copies row by row because a QImage line may be padded, while the source rows follow one another
// directly: with a width of 224, row 2 starts at byte 448. update() merely queues a repaint, so
// several pictures arriving before the event loop runs cost one paint.
void RecorderScope::Show(const ScopePixels& pixels) {
    for (int y = 0; y < ScopeHeight; ++y)
        std::memcpy(image_.scanLine(y), pixels.data() + static_cast<std::size_t>(y) * ScopeWidth, ScopeWidth);
    update();
}

// Sets every pixel to palette index 0; which colour that is gets decided at paint time.
void RecorderScope::Clear() {
    image_.fill(0);
    update();
}

void RecorderScope::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // The colour table is put in at each paint, so a rebuilt palette needs no new pixels, just an
    // update() of the scope.
    ApplyDisplayColorTable(image_);
    DrawIndexedImage(p, 0, 0, image_);
}

RecorderForm::RecorderForm(QWidget* mainWindow, audio::AudioBackend& backend)
    : ToolWindowBase(mainWindow,
                     Setup{ToolWindow::Recorder, 0, StoreRule::WhileActive, RestoreRule::Position, 0}),
      recorder_(std::make_unique<Recorder>(backend)) {
    setObjectName(QStringLiteral("RecordForm"));
    setWindowTitle(LangText("Enregistreur", "Recorder"));
    // The controls are the window's children (parent-owned).
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    sourceLabel_ = new QLabel(QStringLiteral("Source :"), this);
    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("sourcec"));
    const QIcon card = soundCardIcon();
    // Open and Reopen are handed the bare index of the list, so the items must stay in the order
    // of Sources().
    for (const audio::DeviceInfo& d : recorder_->Sources())
        source_->addItem(card, QString::fromStdString(RecorderSourceName(d)));
    // With no source the index is −1, which makes the combo box show its placeholder text; that −1
    // is also what openSelected passes on.
    source_->setCurrentIndex(source_->count() > 0 ? 0 : -1);
    source_->setPlaceholderText(LangText("Aucune entrée", "No input"));
    // A product name may be long: the list shows the start of it, its popup all of it.
    source_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    source_->setMinimumContentsLength(20);
    bits_ = new QCheckBox(QStringLiteral("16-bit"), this);
    stereo_ = new QCheckBox(LangText("Stéréo", "Stereo"), this);
    frequencyLabel_ = new QLabel(LangText("Fréquence :", "Frequency :"), this);
    frequency_ = MakeRateList(this);
    // rate_ is not read from the list here but starts at 44100 by itself, so the default item has
    // to stand for that same rate.
    frequency_->setCurrentIndex(DefaultRateItem);
    lengthLabel_ = new QLabel(LangText("Durée :", "Length :"), this);
    length_ = new QLineEdit(QString::number(DefaultSeconds), this);
    length_->setObjectName(QStringLiteral("lengtht"));
    length_->setMaximumWidth(60);
    secLabel_ = new QLabel(QStringLiteral("sec"), this);
    button_ = new QPushButton(LangText("&Démarrer", "&Start"), this);
    button_->setObjectName(QStringLiteral("startb"));
    // Disabled until showState finds the input open.
    button_->setEnabled(false);

    grid->addWidget(sourceLabel_, 0, 0);
    grid->addWidget(source_, 0, 1, 1, 3);
    grid->addWidget(bits_, 1, 1);
    grid->addWidget(stereo_, 1, 2, 1, 2);
    grid->addWidget(frequencyLabel_, 2, 0);
    grid->addWidget(frequency_, 2, 1, 1, 3);
    grid->addWidget(lengthLabel_, 3, 0);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(length_);
    lengthRow->addWidget(secLabel_);
    lengthRow->addStretch(1);
    grid->addLayout(lengthRow, 3, 1, 1, 2);
    grid->addWidget(button_, 3, 3);

    auto* below = new QWidget(this);
    // The gain bar and the scope are placed by hand in a box of 34 + 224 = 258 by 128 pixels,
    // without a layout, so hiding or showing the bar does not shift the scope.
    below->setFixedSize(ScopeLeft + ScopeWidth, ScopeHeight);
    gain_ = new QSlider(Qt::Vertical, below);
    gain_->setObjectName(QStringLiteral("gaint"));
    gain_->setRange(0, GainBarMax);
    gain_->setValue(GainBarDefault);
    gain_->setInvertedAppearance(true); // position 0 at the top: the most gain
    gain_->setGeometry(4, 0, ScopeLeft - 8, ScopeHeight);
    gain_->setToolTip(LangText("Gain", "Gain"));
    gain_->hide();
    scope_ = new RecorderScope(below);
    scope_->move(ScopeLeft, 0);
    column->addWidget(below);
    // The layout keeps the window at its size hint, so the user cannot resize it and a longer
    // button text can still widen it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    recorder_->onScope = [this] { scope_->Show(recorder_->Scope()); };
    recorder_->onRecordingChanged = [this] { showState(); };
    recorder_->onError = [this](const std::string& text) { showError(text); };
    errorBoxSettle_ = new QTimer(this); // owned by the window
    errorBoxSettle_->setSingleShot(true);
    errorBoxSettle_->setInterval(ErrorBoxSettleMs);
    // Nothing else clears the flag, so every path that sets it has to start the timer afterwards.
    connect(errorBoxSettle_, &QTimer::timeout, this, [this] { inErrorBox_ = false; });
    // Connected after the defaults are set, so filling the list and choosing the first items above
    // do not run sourceChanged.
    connect(source_, &QComboBox::currentIndexChanged, this, [this](int) { sourceChanged(); });
    connect(bits_, &QCheckBox::toggled, this, [this](bool) { sourceChanged(); });
    connect(stereo_, &QCheckBox::toggled, this, [this](bool) { sourceChanged(); });
    // The rate applies when its edit ends, never at each keystroke.
    const auto rateEdited = [this] {
        // Text that is not a rate leaves rate_ alone. Enter in the list's edit field can raise
        // both signals connected below; the second then finds the rate unchanged and does not
        // reopen the input again.
        if (const std::optional<std::uint32_t> rate = TypedRate(frequency_->currentText().toStdString());
            rate && *rate != rate_) {
            rate_ = *rate;
            sourceChanged();
        }
    };
    connect(frequency_, &QComboBox::activated, this, rateEdited);
    connect(frequency_->lineEdit(), &QLineEdit::editingFinished, this, rateEdited);
    connect(gain_, &QSlider::valueChanged, this,
            [this](int position) { recorder_->SetGainPosition(position); });
    connect(button_, &QPushButton::clicked, this, [this] { buttonClicked(); });
}

// recorder_ is destroyed after this body has run, and an error it reported then would open a
// message box on a window half taken down. The handler is a function that does nothing rather than
// an empty std::function, because calling an empty one throws.
RecorderForm::~RecorderForm() {
    recorder_->onError = [](const std::string&) {};
}

// Takes the rate from rate_ and not from the list's text, so a number still being typed is not
// used. With both boxes checked and the starting rate the result is {44100, 2, 2}, with neither
// {44100, 1, 1}.
audio::PcmFormat RecorderForm::ChosenFormat() const {
    return {rate_, static_cast<std::uint8_t>(stereo_->isChecked() ? 2 : 1),
            static_cast<std::uint8_t>(bits_->isChecked() ? 2 : 1)};
}

// Asks the recorder instead of remembering what was clicked, so repeated calls do no harm. The
// scope is wiped when the input is closed, or its last picture would stay on show.
void RecorderForm::showState() {
    const bool open = recorder_->IsOpen();
    button_->setEnabled(open);
    button_->setText(recorder_->Recording() ? LangText("&Arrêter", "&Stop")
                                            : LangText("&Démarrer", "&Start"));
    gain_->setVisible(open);
    if (!open) scope_->Clear();
}

// Does not look at how Open went: showState asks IsOpen, so an input that did not open leaves the
// button disabled and the gain bar hidden.
void RecorderForm::openSelected() {
    recorder_->Open(source_->currentIndex(), ChosenFormat());
    showState();
}

void RecorderForm::closeDevice() {
    recorder_->Close();
    showState();
}

void RecorderForm::sourceChanged() {
    // Only while the window holds the input: otherwise the next activation opens what is chosen.
    if (!recorder_->HoldsOutput()) return;
    recorder_->Reopen(source_->currentIndex(), ChosenFormat());
    showState();
}

// The length is read at the moment of starting, so editing it during a recording does not touch
// the running one.
void RecorderForm::buttonClicked() {
    if (recorder_->Recording())
        recorder_->Stop();
    else
        recorder_->Start(static_cast<std::uint32_t>(DigitsToInt(length_->text().toStdString())));
    showState();
    ReleaseFocus();
}

void RecorderForm::showError(const std::string& text) {
    inErrorBox_ = true;
    // A timer still running from an earlier box could otherwise clear the flag while this box is
    // open.
    errorBoxSettle_->stop();
    {
        // The inner block ends the keeper's life before the timer starts, so the 500 ms count from
        // after its destructor.
        const ActivationKeeper keeper(this);
        prompter().message(text, RecorderCaption(), MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok);
    }
    // The activations that follow the box are the box's, not the user's: the activation given back when it
    // closes, and with a window manager its own focus moves after that. Any of them reopening a failing input
    // would show the box again, for ever.
    errorBoxSettle_->start();
}

// During an error box both directions are ignored: losing the activation to the box does not close
// the input, and getting it back does not open it.
void RecorderForm::Activated(bool active) {
    if (inErrorBox_) return;
    if (active) {
        Entries().pattern->EndBlockSelect();
        ReleaseFocus();
        openSelected();
    } else {
        closeDevice();
    }
}

// Closes the input whatever inErrorBox_ says, since a hidden window must not hold it. It may run
// after Activated(false) has already closed it.
void RecorderForm::hideEvent(QHideEvent* event) {
    closeDevice();
    ToolWindowBase::hideEvent(event);
}

} // namespace qv2
