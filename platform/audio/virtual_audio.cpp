/*
 * Simulates audio devices, timers and callback threads on one thread, driven by a clock that the
 * test moves. The open and start methods check the request, use up an injected fault if one is
 * set, then hand the new object to the caller and keep a plain pointer to it in a list. advanceNs
 * moves the clock in small steps and walks those lists at each one. Because callbacks may close or
 * open objects during a walk, the walks go over copies and check each pointer against the live
 * list before using it.
 */
#include "platform/audio/virtual_audio.h"

#include <algorithm>
#include <utility>

#include "platform/audio/ring_region.h"
#include "platform/audio/virtual_capture_device.h"
#include "platform/audio/virtual_devices.h"

namespace qv2::audio {

namespace {

// The longest step of simulated time between two looks at the devices.
constexpr std::uint64_t StepNs = 1000000;
// Messages delivered in one go at most: a handler that keeps posting cannot hang a test.
constexpr int DeliveryBound = 100000;
constexpr std::uint32_t MinPeriodFrames = 32;
constexpr std::uint32_t PeriodsPerSecond = 100;

// Keeps the order of the remaining items, which ring, queue and capture rely on to find the newest
// at the back. An item not in the list is ignored.
template <class T>
void erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Compares addresses only and never looks into item, so it can be asked about an object that is
// already destroyed.
template <class T>
bool contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// When a timer due at `due` really fires: at the end of a stall that holds it.
std::uint64_t effectiveDue(std::uint64_t due, const Intervals& stalls) {
    // Stalls may overlap or touch, so the end of one can lie in another: with [10, 30) and [20,
    // 50), a due time of 12 moves to 30 and then to 50. An end lies outside its own stall, so due
    // only grows and the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [s, e] : stalls) {
            if (due >= s && due < e) {
                due = e;
                moved = true;
            }
        }
    }
    return due;
}

} // namespace

VirtualAudio::VirtualAudio(SimClock& clock)
    : clock_(clock), devices_{{"default", "Default output", false},
                              {"hw:CARD=Virtual,DEV=0", "Virtual card: Virtual PCM", false},
                              {"null", "Discard all samples", true}},
      inputs_{{"default", "Default input", false},
              {"hw:CARD=Virtual,DEV=0", "Virtual card: Virtual PCM", false},
              {"null", "Generate zero samples", true}} {}

// The lists own nothing: the objects belong to the callers and were given a reference to this
// back-end when made, hence they have to be gone before it.
VirtualAudio::~VirtualAudio() = default;

void VirtualAudio::setHardware(std::uint32_t periodFrames, std::uint32_t periods) {
    periodFrames_ = periodFrames;
    // At least one period is held, so 0 is taken as 1.
    hardwarePeriods_ = std::max<std::uint32_t>(periods, 1);
}

std::uint32_t VirtualAudio::periodFramesFor(const PcmFormat& format) const {
    // Without a set size a period is a hundredth of a second: 480 frames at 48000. Very low rates
    // stop at the minimum: 2000 / 100 = 20 becomes 32.
    return periodFrames_ != 0 ? periodFrames_ : std::max(format.rate / PeriodsPerSecond, MinPeriodFrames);
}

void VirtualAudio::stallTimers(std::uint64_t ms) {
    timerStalls_.emplace_back(nowNs(), nowNs() + ms * 1000000u);
}

void VirtualAudio::stallDevices(std::uint64_t ms) {
    // Brings the devices up to the present before the stall is recorded. The sync may also close
    // devices, so the loops below read the lists only afterwards.
    syncDevices();
    deviceStalls_.emplace_back(nowNs(), nowNs() + ms * 1000000u);
    for (VirtualRingDevice* r : rings_) r->countXrun();
    for (VirtualQueueDevice* q : queues_) q->countXrun();
}

// Counts the attempt first, so failed opens count too, and lets an injected fault win over an
// unknown name. The callers give up only on a result below 0, so faults_.error has to be negative.
int VirtualAudio::checkOpen(std::string_view device, const std::vector<DeviceInfo>& list) {
    ++openAttempts_;
    if (takeFault(faults_.openFailures)) return faults_.error;
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const DeviceInfo& d) { return d.name == device; });
    return known ? 0 : -ENOENT;
}

Opened<RingDevice> VirtualAudio::openRing(const RingRequest& request) {
    if (int err = checkRingRequest(request); err < 0) return {nullptr, err};
    std::uint32_t bytes = request.ringBytes;
    std::uint8_t* memory = request.memory;
    // A primary ring takes its size from the back-end and ignores the caller's memory. Its size is
    // checked against the frame size here because checkRingRequest lets primary requests through
    // without that. A refusal here comes before checkOpen, so it uses up no fault and counts as no
    // attempt.
    if (request.primary) {
        if (primaryBytes_ == 0) return {nullptr, PrimaryRefused};
        if (primaryBytes_ % request.format.blockAlign() != 0) return {nullptr, -EINVAL};
        bytes = primaryBytes_;
        memory = nullptr;
    }
    if (int err = checkOpen(request.device, devices_); err < 0) return {nullptr, err};
    const std::uint32_t period = periodFramesFor(request.format);
    // The last argument is the lead in frames: with 480 per period and the default 3 periods it is
    // 1440.
    auto device = std::make_unique<VirtualRingDevice>(*this, request.format, bytes, memory, period,
                                                      period * hardwarePeriods_);
    rings_.push_back(device.get());
    return {std::move(device), 0};
}

Opened<QueueDevice> VirtualAudio::openQueue(const QueueRequest& request) {
    if (!isValidFormat(request.format) || request.sink == nullptr) return {nullptr, -EINVAL};
    if (int err = checkOpen(request.device, devices_); err < 0) return {nullptr, err};
    const std::uint32_t period = periodFramesFor(request.format);
    auto device = std::make_unique<VirtualQueueDevice>(*this, request.format, *request.sink, period,
                                                       period * hardwarePeriods_);
    queues_.push_back(device.get());
    return {std::move(device), 0};
}

Opened<PeriodicTimer> VirtualAudio::startTimer(std::uint32_t periodMs, TimerCallback callback) {
    // The same limits as in SystemTimer::start. They are checked before the fault, so an invalid
    // call does not use up an injected failure.
    if (periodMs < MinTimerPeriodMs || periodMs > MaxTimerPeriodMs || !callback) return {nullptr, -EINVAL};
    if (takeFault(faults_.timerFailures)) return {nullptr, faults_.error};
    auto timer = std::make_unique<VirtualTimer>(*this, periodMs, std::move(callback));
    timers_.push_back(timer.get());
    return {std::move(timer), 0};
}

Opened<CallbackThread> VirtualAudio::startCallbackThread(BufferHandler handler) {
    if (!handler) return {nullptr, -EINVAL};
    if (takeFault(faults_.threadFailures)) return {nullptr, faults_.error};
    // The id counter moves on only when a thread is really made, so refused calls leave no gaps.
    auto thread = std::make_unique<VirtualCallbackThread>(*this, std::move(handler), nextThreadId_++);
    threads_.push_back(thread.get());
    return {std::move(thread), 0};
}

void VirtualAudio::remove(VirtualRingDevice* device) {
    erase(rings_, device);
}
void VirtualAudio::remove(VirtualQueueDevice* device) {
    erase(queues_, device);
}
void VirtualAudio::remove(VirtualTimer* timer) {
    erase(timers_, timer);
}
void VirtualAudio::remove(VirtualCallbackThread* thread) {
    erase(threads_, thread);
}
void VirtualAudio::remove(VirtualCaptureDevice* device) {
    erase(captures_, device);
}

Opened<CaptureDevice> VirtualAudio::openCapture(const CaptureRequest& request) {
    if (!isValidCaptureFormat(request.format) || request.sink == nullptr) return {nullptr, -EINVAL};
    if (int err = checkOpen(request.device, inputs_); err < 0) return {nullptr, err};
    const bool emulated = std::any_of(inputs_.begin(), inputs_.end(), [&](const DeviceInfo& d) {
        return d.name == request.device && d.emulated;
    });
    // Reading the value also resets it, so it applies to one device only. An open that failed
    // above leaves it set for the next attempt.
    const std::uint64_t goneAfter = std::exchange(faults_.captureGoneAfterFrames, 0);
    auto device =
        std::make_unique<VirtualCaptureDevice>(*this, request.format, *request.sink, emulated, goneAfter);
    captures_.push_back(device.get());
    return {std::move(device), 0};
}

CaptureDevice* VirtualAudio::capture() const {
    return captures_.empty() ? nullptr : captures_.back();
}

RingDevice* VirtualAudio::ring() const {
    return rings_.empty() ? nullptr : rings_.back();
}
QueueDevice* VirtualAudio::queue() const {
    return queues_.empty() ? nullptr : queues_.back();
}

// Asks each thread, because one that has stopped can still be in the list until it is removed.
std::size_t VirtualAudio::runningThreads() const {
    return static_cast<std::size_t>(std::count_if(
        threads_.begin(), threads_.end(), [](const VirtualCallbackThread* t) { return t->running(); }));
}

std::size_t VirtualAudio::pendingMessages() const {
    std::size_t n = 0;
    // Messages of a stopped thread do not count, even if it still holds some.
    for (const VirtualCallbackThread* t : threads_) n += t->running() ? t->pending() : 0;
    return n;
}

// Searches from the first thread each time, so an earlier thread is emptied before a later one
// gets its turn. The handler may start or remove threads, hence the copy.
bool VirtualAudio::pumpOne() {
    const std::vector<VirtualCallbackThread*> threads = threads_;
    for (VirtualCallbackThread* t : threads) {
        if (contains(threads_, t) && t->deliverOne()) return true;
    }
    return false;
}

void VirtualAudio::deliverAll() {
    for (int n = 0; n < DeliveryBound && pumpOne(); ++n) {
    }
}

void VirtualAudio::syncDevices() {
    // Devices may be closed by what a sync hands back: walk a copy and skip the ones gone.
    const std::vector<VirtualRingDevice*> rings = rings_;
    for (VirtualRingDevice* r : rings) {
        if (contains(rings_, r)) r->sync();
    }
    // Each copy is taken just before its own walk, so a queue opened while the rings were synced
    // is still included; one opened during the walk over its own kind waits for the next sync.
    const std::vector<VirtualQueueDevice*> queues = queues_;
    for (VirtualQueueDevice* q : queues) {
        if (contains(queues_, q)) q->sync();
    }
    const std::vector<VirtualCaptureDevice*> captures = captures_;
    for (VirtualCaptureDevice* c : captures) {
        if (contains(captures_, c)) c->sync();
    }
}

// UINT64_MAX when there are no timers. An overdue timer counts as due now, so the result never
// lies before now.
std::uint64_t VirtualAudio::nextTimerDue(std::uint64_t now) const {
    std::uint64_t next = UINT64_MAX;
    for (const VirtualTimer* t : timers_)
        next = std::min(next, std::max(now, effectiveDue(t->nextDue(), timerStalls_)));
    return next;
}

void VirtualAudio::fireTimers(std::uint64_t now) {
    const std::vector<VirtualTimer*> timers = timers_;
    for (VirtualTimer* t : timers) {
        // Uses the same due time as nextTimerDue, stalls included, so a step that ends at a
        // timer's moment also fires it. Each timer fires at most once per call. fire has to move
        // the due time past now, or advanceNs would stay at the same moment.
        if (contains(timers_, t) && effectiveDue(t->nextDue(), timerStalls_) <= now) t->fire(now);
    }
}

// Each round goes to the nearest of the target, one full step and the next timer. For 2.5 ms with
// a timer due at 1.4 ms the stops are 1.0, 1.4, 2.4 and 2.5 ms. With ns at 0 one round still runs,
// handling what is due without moving the clock.
void VirtualAudio::advanceNs(std::uint64_t ns) {
    const std::uint64_t target = nowNs() + ns;
    for (;;) {
        const std::uint64_t now = nowNs();
        const std::uint64_t next = std::min({target, now + StepNs, nextTimerDue(now)});
        // next equals now when a timer is overdue, and lies before it when a callback moved the
        // clock past the target; the test keeps the unsigned difference from wrapping.
        if (next > now) clock_.advanceNs(next - now);
        syncDevices();
        fireTimers(next);
        // Comes last so that messages posted by the devices or timers in this round are delivered
        // at the same simulated moment.
        if (autoPump_) deliverAll();
        if (next >= target) break;
    }
}

} // namespace qv2::audio
