// The hand-overs of later starts, taken one at a time when no box, dialog or popup menu is open. A song
// loaded under an open box would be lost to the command that opened it: a failed load clears the song when
// its error box closes, a question answered afterwards acts on the song it asked about, and a dialog's OK
// writes its fields into whatever song is there. So each hand-over waits, in order of arrival, until the
// boxes are closed and the command that opened them has returned.
#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "ui/main/program/hand_over.h"

namespace qv2 {

class HandOverQueue final : public QObject {
public:
    // mayRun: whether a hand-over may run now; run: carries one out.
    HandOverQueue(std::function<bool()> mayRun, std::function<void(const HandOverMessage&)> run,
                  QObject* parent = nullptr);

    // Runs the message at once when nothing is open and no earlier one waits; else it waits its turn.
    void Add(const HandOverMessage& message);
    // Forgets the waiting messages (the program is ending).
    void Clear();
    std::size_t Waiting() const { return waiting_.size(); }

private:
    void RunWaiting();

    std::function<bool()> mayRun_;
    std::function<void(const HandOverMessage&)> run_;
    std::deque<HandOverMessage> waiting_;
    QTimer retry_;
    bool running_ = false; // a hand-over is being carried out (its load may open boxes of its own)
};

} // namespace qv2
