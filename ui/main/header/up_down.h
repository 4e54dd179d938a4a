// Our up-down control: two arrow buttons that step a position within a range, repeating while held. With
// acceleration the step grows the longer an arrow is held (UpDownAccel: 1, then 4 after 2 s, 16 after 4 s).
// A buddy edit shows the position: a step writes the new text into it, so the edit's change handler runs,
// and the edit's text is read back (clamped) before each step.
#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace qv2 {

class UpDown final : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent);

    void setRange(int minimum, int maximum); // the position is clamped into it (no signal)
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    void setAccelerated(bool on) { accelerated_ = on; }
    void setIncrement(int increment) { increment_ = increment; } // what one step adds (1 by default)
    // The position, clamped; no signal.
    void setPosition(int value);
    int position() const { return pos_; }

    // The buddy edit: each step writes format(position) into it; its text is read with parse (fallback the
    // position) before a step. Without a buddy only stepped() tells.
    void setBuddy(QLineEdit* edit, std::function<QString(int)> format,
                  std::function<int(const QString&, int)> parse);

    // Steps once, as a click on an arrow does (direction +1 or -1).
    void step(int direction);

signals:
    void stepped(int position); // after a step by the user, once the buddy shows it

private:
    void press(int direction);
    void repeat();
    void release();

    QToolButton* up_;
    QToolButton* down_;
    QTimer repeatTimer_;
    QElapsedTimer held_;
    int direction_ = 0;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    bool wrap_ = false;
    bool accelerated_ = false;
    int increment_ = 1;
    QLineEdit* buddy_ = nullptr;
    std::function<QString(int)> format_;
    std::function<int(const QString&, int)> parse_;
};

} // namespace qv2
