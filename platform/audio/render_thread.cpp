#include "platform/audio/render_thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qv2::audio {

namespace {

// A modest real-time priority: above every normal thread, below the sound server's own threads.
constexpr int RenderPriority = 20;

} // namespace

void flushDenormals() {
#if defined(__SSE__)
    constexpr unsigned FlushToZero = 0x8000;
    constexpr unsigned DenormalsAreZero = 0x0040;
    _mm_setcsr(_mm_getcsr() | FlushToZero | DenormalsAreZero);
#elif defined(__aarch64__)
    std::uint64_t fpcr = 0;
    asm volatile("mrs %0, fpcr" : "=r"(fpcr));
    asm volatile("msr fpcr, %0" : : "r"(fpcr | (std::uint64_t{1} << 24)));
#endif
}

void enterRenderThread() {
    sched_param param{};
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    const int highest = sched_get_priority_max(SCHED_FIFO);
    param.sched_priority =
        RenderPriority < lowest ? lowest : (RenderPriority > highest ? highest : RenderPriority);
    // Refused without the right to real-time scheduling: the thread then runs at normal priority.
    (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    flushDenormals();
}

std::uint32_t currentThreadId() {
    return static_cast<std::uint32_t>(gettid());
}

} // namespace qv2::audio
