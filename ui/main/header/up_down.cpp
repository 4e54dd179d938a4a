/*
 * Turns presses on two arrow buttons into bounded steps of an integer. A press steps at once and
 * starts a timer, whose timeouts step again in the same direction until the release stops it. With
 * a buddy and its parser set, a step starts from the edit's text.
 */
#include "ui/main/header/up_down.h"

#include <QVBoxLayout>
#include <algorithm>

#include "ui/main/header/header_rules.h"

namespace qv2 {

namespace {

constexpr int FirstRepeatMs = 400;
constexpr int RepeatMs = 60;

} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this); // owned by this widget
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::pressed, this, [this] { press(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { press(-1); });
    connect(up_, &QToolButton::released, this, &UpDown::release);
    connect(down_, &QToolButton::released, this, &UpDown::release);
    connect(&repeatTimer_, &QTimer::timeout, this, &UpDown::repeat);
    setFixedWidth(16);
}

void UpDown::setRange(int minimum, int maximum) {
    min_ = minimum;
    // std::clamp needs a low bound no higher than the high one, so a maximum below the minimum
    // collapses the range to the minimum.
    max_ = std::max(minimum, maximum);
    pos_ = std::clamp(pos_, min_, max_);
}

void UpDown::setPosition(int value) {
    pos_ = std::clamp(value, min_, max_);
}

void UpDown::setBuddy(QLineEdit* edit, std::function<QString(int)> format,
                      std::function<int(const QString&, int)> parse) {
    buddy_ = edit;
    format_ = std::move(format);
    parse_ = std::move(parse);
}

void UpDown::step(int direction) {
    if (buddy_ != nullptr && parse_) setPosition(parse_(buddy_->text(), pos_));
    const int amount = accelerated_ && held_.isValid() ? UpDownStep(held_.elapsed() / 1000.0) : 1;
    int next = pos_ + direction * amount * increment_;
    // Wrapping lands on the opposite end and drops the excess: in 0..100, 98 plus 4 gives 0, not
    // 1.
    if (wrap_ && next > max_) next = min_;
    if (wrap_ && next < min_) next = max_;
    next = std::clamp(next, min_, max_);
    if (next == pos_) return;
    pos_ = next;
    if (buddy_ != nullptr && format_) buddy_->setText(format_(pos_));
    emit stepped(pos_);
}

void UpDown::press(int direction) {
    direction_ = direction;
    // Started before the step, so an accelerated first step sees almost no held time and moves by
    // one increment.
    held_.start();
    step(direction);
    repeatTimer_.start(FirstRepeatMs);
}

void UpDown::repeat() {
    // Shortens the running timer after its first, longer wait.
    repeatTimer_.setInterval(RepeatMs);
    step(direction_);
}

void UpDown::release() {
    repeatTimer_.stop();
    held_.invalidate();
    direction_ = 0;
}

} // namespace qv2
