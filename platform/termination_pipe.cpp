/*
 * Turns SIGTERM into a readable byte in a pipe shared by the handler and the reader. The pipe is
 * made before the handler is installed, so the handler has a descriptor to write to.
 */
#include "platform/termination_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qv2 {
namespace {

int pipeFds[2] = {-1, -1};

extern "C" void OnTerminate(int) {
    // The interrupted code may be about to read errno.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

int InstallTerminationPipe() {
    if (pipeFds[0] >= 0) return pipeFds[0];
    // Non-blocking, so a full pipe cannot hang the handler and draining stops when empty.
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    return pipeFds[0];
}

void DrainTerminationPipe() {
    char buffer[16];
    while (pipeFds[0] >= 0 && ::read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace qv2
