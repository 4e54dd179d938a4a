// The notices of the audio, MIDI and capture threads reach the user-interface thread here: the channels wake
// one eventfd, whose QSocketNotifier drains them at once, in the order of the channels.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "engine/notices.h"
#include "platform/event_fd.h"

namespace qv2 {

class NoticePump final : public QObject, private NoticeWaker {
    Q_OBJECT
public:
    explicit NoticePump(QObject* parent = nullptr);
    ~NoticePump() override;

private:
    void wake() noexcept override { fd_.signal(); }
    void Drain();

    EventFd fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Handles every notice waiting in the channels now (the sound switch calls it before it closes the output).
void DrainAllNotices();

} // namespace qv2
