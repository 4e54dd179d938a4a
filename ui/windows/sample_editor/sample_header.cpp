/*
 * Shows the current sample's name, bit depth, channels, rate and loop type in a row of controls,
 * and writes the user's edits straight into the sample. The panel keeps no copy of these values:
 * Fill and the handlers look up the current sample each time they run. Showing a sample must not
 * count as an edit, so signals are blocked while the controls are filled. After an edit a callback
 * tells the owner what to refresh.
 */
#include "ui/windows/sample_editor/sample_header.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/cp1252.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/user_texts.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_edits.h"
#include "ui/main/input/activation.h"
#include "ui/windows/sample_editor/logic/sample_header_rules.h"
#include "ui/windows/sample_editor/sample_editor_texts.h"
#include "ui/windows/shared/logic/rate_items.h"
#include "ui/windows/shared/rate_list.h"

namespace qv2 {

namespace {

constexpr int MsgConvertSample = 20;

} // namespace

SampleHeaderPanel::SampleHeaderPanel(QWidget* parent) : QWidget(parent) {
    // The controls are the panel's children (parent-owned).
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("snamet"));
    name_->setMinimumWidth(80);
    bits_ = new QCheckBox(this);
    bits_->setObjectName(QStringLiteral("bitc"));
    stereo_ = new QCheckBox(this);
    stereo_->setObjectName(QStringLiteral("stereoc"));
    frequencyLabel_ = new QLabel(this);
    frequency_ = MakeRateList(this);
    frequency_->setMinimumContentsLength(9);
    loopLabel_ = new QLabel(this);
    loop_ = new QComboBox(this);
    loop_->setObjectName(QStringLiteral("loopc"));
    row->addWidget(name_, 1);
    row->addWidget(bits_);
    row->addWidget(stereo_);
    row->addSpacing(4);
    row->addWidget(frequencyLabel_);
    row->addWidget(frequency_);
    row->addSpacing(4);
    row->addWidget(loopLabel_);
    row->addWidget(loop_);
    SetTexts();

    // textEdited is sent for typing but not for setText, so each keystroke stores the name at once
    // while a refill stores nothing.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::optional<SampleTarget> t = CurrentSampleTarget();
        if (!t) return;
        SetSampleName(t->instrument, t->slot, t->xm, Utf8ToCp1252(text.toStdString()));
        onShownValuesChanged();
    });
    connect(bits_, &QCheckBox::toggled, this, [this](bool on) { changeFormat(false, on); });
    connect(stereo_, &QCheckBox::toggled, this, [this](bool on) { changeFormat(true, on); });
    // A typed rate applies when the edit ends, never at each keystroke.
    connect(frequency_, &QComboBox::activated, this, [this](int) { applyTypedRate(); });
    connect(frequency_->lineEdit(), &QLineEdit::editingFinished, this, [this] { applyTypedRate(); });
    // currentIndexChanged is also sent when code sets the index, so code that fills this list has
    // to block its signals or it overwrites the sample's loop type.
    connect(loop_, &QComboBox::currentIndexChanged, this, [this](int index) {
        SetCurrentLoopType(index);
        onLoopChanged();
    });
}

void SampleHeaderPanel::SetTexts() {
    // clear() drops the index to -1 and the first addItem makes it 0; unblocked, both would reach
    // SetCurrentLoopType and a change of language would lose the loop.
    const QSignalBlocker block(loop_);
    bits_->setText(LangText("16 bits", "16-bit"));
    stereo_->setText(LangText("Stéréo", "Stereo"));
    frequencyLabel_->setText(LangText("Fréquence :", "Frequency :"));
    loopLabel_->setText(LangText("Boucle :", "Loop :"));
    // Kept across the rebuild: 2 selects the third item again, while the -1 of the still empty
    // list in the constructor becomes 0.
    const int type = loop_->currentIndex();
    loop_->clear();
    loop_->addItem(LangText("Sans boucle", "No loop"));
    loop_->addItem(LangText("Avant", "Forward"));
    loop_->addItem(LangText("Ping-pong", "Pingpong"));
    loop_->setCurrentIndex(std::max(type, 0));
    name_->setToolTip(LangText("Nom de l'échantillon", "Sample name"));
}

void SampleHeaderPanel::showRate() {
    const SampleHeaderView v = CurrentSampleHeader();
    const QSignalBlocker block(frequency_);
    // No selection first, then the item of the rate; no item: the rate's own text.
    frequency_->setCurrentIndex(-1);
    if (v.rateItem >= 0)
        frequency_->setCurrentIndex(v.rateItem);
    else
        frequency_->setEditText(QString::fromStdString(v.rateText));
}

void SampleHeaderPanel::Fill() {
    const SampleHeaderView v = CurrentSampleHeader();
    for (QWidget* w : std::initializer_list<QWidget*>{name_, bits_, stereo_, frequency_, loop_})
        w->setEnabled(v.exists);
    {
        const QSignalBlocker a(name_), b(bits_), c(stereo_), d(loop_);
        const QString name = QString::fromStdString(v.name);
        // The limit goes in before the text, because setText cuts at the limit in force and a
        // longer name would lose its end to the previous sample's limit.
        name_->setMaxLength(static_cast<int>(v.nameLength));
        if (name_->text() != name) name_->setText(name); // unchanged while it is being typed
        bits_->setChecked(v.wide);
        stereo_->setChecked(v.stereo);
        loop_->setCurrentIndex(v.loopType);
    }
    showRate();
}

// wide is the new state of whichever box was clicked, so with channels set it means stereo. The
// box has already flipped by now, which is why putBack sets !wide, blocked so that it does not
// call this method again.
void SampleHeaderPanel::changeFormat(bool channels, bool wide) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    QCheckBox* box = channels ? stereo_ : bits_;
    const auto putBack = [&] {
        const QSignalBlocker block(box);
        box->setChecked(!wide);
    };
    if (!t) return putBack();
    bool convert = false;
    // An empty sample has nothing to convert, so its format changes without a question and with
    // convert false, as after the answer No.
    if (ShapeOf(*t).frames != 0) {
        const ActivationKeeper keeper(window());
        const MsgAnswer answer = prompter().message(Msg[MsgConvertSample], ProductCaption, MsgIcon::Question,
                                                    MsgButtons::YesNoCancel, MsgAnswer::Yes);
        if (answer == MsgAnswer::Cancel) return putBack();
        convert = answer == MsgAnswer::Yes;
    }
    const SampleFormatChange change = channels ? SampleFormatChange::Channels : SampleFormatChange::Bits;
    if (!ChangeSampleFormat(*t, change, wide, convert)) {
        Fill(); // the header as it is: a failed conversion changed nothing
        return;
    }
    onFormatChanged();
}

void SampleHeaderPanel::applyTypedRate() {
    // Text that gives no rate leaves the sample alone, and showRate then replaces it with the rate
    // the sample really has.
    const std::optional<std::uint32_t> rate = TypedRate(frequency_->currentText().toStdString());
    if (rate && SetCurrentSampleRate(*rate)) onShownValuesChanged();
    showRate();
}

} // namespace qv2
