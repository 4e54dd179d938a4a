#include "ui/main/program/hand_over_queue.h"

#include <utility>

namespace qv2 {
namespace {

// How often a waiting hand-over looks again whether the boxes are closed.
constexpr int RetryMs = 100;

} // namespace

HandOverQueue::HandOverQueue(std::function<bool()> mayRun, std::function<void(const HandOverMessage&)> run,
                             QObject* parent)
    : QObject(parent), mayRun_(std::move(mayRun)), run_(std::move(run)) {
    retry_.setInterval(RetryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &HandOverQueue::RunWaiting);
}

void HandOverQueue::Add(const HandOverMessage& message) {
    waiting_.push_back(message);
    RunWaiting();
}

void HandOverQueue::Clear() {
    waiting_.clear();
    retry_.stop();
}

void HandOverQueue::RunWaiting() {
    // A box opened by a running hand-over's load serves events: a later hand-over arriving then waits for
    // that load to end.
    if (running_) {
        retry_.start();
        return;
    }
    while (!waiting_.empty()) {
        if (!mayRun_()) {
            retry_.start();
            return;
        }
        const HandOverMessage next = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = true;
        run_(next);
        running_ = false;
    }
}

} // namespace qv2
