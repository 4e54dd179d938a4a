#include "ui/windows/instrument_editor/value_controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

#include "core/panel_rules.h"
#include "core/text_routines.h"
#include "ui/main/header/up_down.h"

namespace qv2 {

namespace {

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

ValueText DigitsText() {
    return {[](int v) { return QString::number(v); },
            [](const QString& t) -> std::optional<int> { return DigitsToInt(t.toStdString()); }};
}

ValueText SignedText() {
    return {[](int v) { return QString::fromStdString(FineTuneText(static_cast<s8>(v))); },
            [](const QString& t) -> std::optional<int> {
                // Taken only when it is a signed number; read unclamped, so that the range decides.
                const std::string text = t.toStdString();
                if (!ReadFineTune(text)) return std::nullopt;
                return DigitsToIntSigned(text);
            }};
}

void SetTextBlocked(QLineEdit* edit, const QString& text) {
    const QSignalBlocker block(edit);
    edit->setText(text);
}

BarField::BarField(QObject* owner, const char* barName, const char* editName, ValueRange range,
                   ValueText text, std::function<void(int)> write)
    : QObject(owner), bar_(named(new QSlider(Qt::Horizontal), barName)),
      edit_(named(new QLineEdit, editName)), range_(range), text_(std::move(text)), write_(std::move(write)),
      value_(range.initial) {
    // The bar and the edit are placed by the page, which then owns them.
    bar_->setRange(range.min, range.max);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setTickPosition(QSlider::TicksBelow);
    bar_->setValue(range.initial);
    edit_->setText(text_.format(range.initial));
    QObject::connect(bar_, &QSlider::valueChanged, this, [this](int v) {
        value_ = v;
        write_(v);
        SetTextBlocked(edit_, text_.format(v));
    });
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { typed(t); });
    QObject::connect(edit_, &QLineEdit::editingFinished, this,
                     [this] { SetTextBlocked(edit_, text_.format(value_)); });
}

void BarField::typed(const QString& text) {
    const std::optional<int> v = text_.parse(text);
    if (!v) return;
    const int stored = range_.clamp(*v);
    value_ = stored;
    write_(stored);
    {
        const QSignalBlocker block(bar_);
        bar_->setValue(stored);
    }
    // A number past the range's far end only grows with more digits: the edit shows the stored value at
    // once. One below a positive minimum may still become valid; the edit shows it when it is left.
    const bool beyond = *v > range_.max || (*v < range_.min && range_.min < 0);
    if (beyond) SetTextBlocked(edit_, text_.format(stored));
}

void BarField::show(int value) {
    value_ = value;
    {
        const QSignalBlocker block(bar_);
        bar_->setValue(value);
    }
    SetTextBlocked(edit_, text_.format(value));
}

UpDownField::UpDownField(QObject* owner, const char* editName, const char* upDownName, ValueRange range,
                         std::function<void(int)> write)
    : QObject(owner), field_(new QWidget), edit_(named(new QLineEdit(field_), editName)),
      upDown_(named(new UpDown(field_), upDownName)), write_(std::move(write)), value_(range.initial) {
    // The field is placed by the page, which then owns it; the edit and the up-down are its children.
    auto* row = new QHBoxLayout(field_); // owned by the field
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_);
    row->addWidget(upDown_);
    upDown_->setFixedHeight(edit_->sizeHint().height());
    setRange(range.min, range.max);
    upDown_->setPosition(range.initial);
    edit_->setText(QString::number(range.initial));
    upDown_->setBuddy(
        edit_, [](int v) { return QString::number(v); },
        [](const QString& t, int) { return static_cast<int>(DigitsToInt(t.toStdString())); });
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { typed(t); });
    QObject::connect(edit_, &QLineEdit::editingFinished, this,
                     [this] { SetTextBlocked(edit_, QString::number(value_)); });
}

void UpDownField::setRange(int minimum, int maximum) {
    upDown_->setRange(minimum, maximum);
}

void UpDownField::typed(const QString& text) {
    const int v = DigitsToInt(text.toStdString());
    const int stored =
        clamp_ ? clamp_(v)
               : std::clamp(v, upDown_->minimum(), std::max(upDown_->minimum(), upDown_->maximum()));
    upDown_->setPosition(stored);
    value_ = stored;
    write_(stored);
    if (stored != v) SetTextBlocked(edit_, QString::number(stored));
}

void UpDownField::show(int value) {
    value_ = value;
    upDown_->setPosition(value);
    SetTextBlocked(edit_, QString::number(value));
}

void UpDownField::setEnabled(bool on) {
    field_->setEnabled(on);
}

} // namespace qv2
