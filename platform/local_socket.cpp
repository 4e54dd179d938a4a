/*
 * Makes, accepts and carries Unix-domain stream connections over non-blocking descriptors.
 * LocalListener binds the path and hands out each waiting connection as a LocalSocket, which owns
 * its descriptor and closes it. Calls that may wait turn their timeout into one deadline and share
 * it among all their polls, so retries and interruptions do not lengthen the wait.
 */
#include "platform/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace qv2 {
namespace {

// The address of path; false when it does not fit.
bool addressOf(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the closing zero that the cleared address supplies: with a
    // sun_path of 108 bytes, 107 are the most. An empty path would start with a zero byte, which
    // Linux takes for an abstract name and not a file.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

int newSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Waits for `events` on fd until `deadline`.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The time left is worked out anew on each turn, so a signal does not restart the wait;
        // past the deadline it becomes 0 and poll only looks.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, events, 0};
        const int n =
            ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        // A hang-up or an error counts as ready: the call that follows then meets the failure
        // itself.
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

std::chrono::steady_clock::time_point deadlineIn(int timeoutMs) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

} // namespace

LocalSocket::~LocalSocket() {
    Close();
}

LocalSocket::LocalSocket(LocalSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void LocalSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

LocalSocket LocalSocket::ConnectTo(const std::string& path, int timeoutMs) {
    sockaddr_un address{};
    if (!addressOf(path, address)) return {};
    LocalSocket socket(newSocket());
    if (!socket.Valid()) return {};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the sockets interface's own address type
    if (::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return socket;
    // A full backlog answers EAGAIN on a local socket: the listener is there but busy; so is a connection
    // still being made.
    if (errno != EINPROGRESS && errno != EAGAIN) return {};
    const auto deadline = deadlineIn(timeoutMs);
    // A full backlog gives nothing to poll for, so the connect is tried again about every
    // millisecond.
    while (errno == EAGAIN) {
        if (std::chrono::steady_clock::now() >= deadline) return {};
        ::usleep(1000);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        if (::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return socket;
        if (errno != EAGAIN && errno != EINPROGRESS) return {};
    }
    if (!waitFor(socket.fd_, POLLOUT, deadline)) return {};
    // Writable means only that the attempt is over; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return {};
    return socket;
}

// Sends first and waits only when the socket's buffer is full, so a timeout of 0 still sends what
// fits. False may come after part of the bytes has gone. No bytes at all is a success, even on an
// invalid socket.
bool LocalSocket::SendAll(std::string_view bytes, int timeoutMs) const {
    const auto deadline = deadlineIn(timeoutMs);
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE, which by default ends
        // the program.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd_, POLLOUT, deadline)) continue;
        return false;
    }
    return true;
}

bool LocalSocket::WaitReadable(int timeoutMs) const {
    return Valid() && waitFor(fd_, POLLIN, deadlineIn(timeoutMs));
}

LocalSocket::Read LocalSocket::ReadAvailable(std::string& out, std::size_t limit) const {
    if (!Valid()) return Read::Ended;
    char buffer[4096];
    Read result = Read::Nothing;
    while (limit > 0) {
        const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, limit), 0);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            limit -= static_cast<std::size_t>(n);
            result = Read::Data;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return result;
        return result == Read::Data ? Read::Data : Read::Ended; // the end is seen again on the next read
    }
    return result;
}

LocalListener::~LocalListener() {
    Close();
}

// The socket listened on before is given up first, even if the new path then fails. chmod comes
// before listen because nobody can connect until listen, so the first connection already meets the
// narrowed mode.
bool LocalListener::Listen(const std::string& path) {
    Close();
    sockaddr_un address{};
    if (!addressOf(path, address)) return false;
    const int fd = newSocket();
    if (fd < 0) return false;
    ::unlink(path.c_str()); // only the lock holder gets here
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the sockets interface's own address type
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // Kept only after every step succeeded, so Close unlinks only a path this listener has bound.
    fd_ = fd;
    path_ = path;
    return true;
}

void LocalListener::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
    fd_ = -1;
    path_.clear();
}

LocalSocket LocalListener::Accept() const {
    if (fd_ < 0) return {};
    for (;;) {
        // Linux does not pass the listener's non-blocking mode on to an accepted descriptor, so
        // the flags are given again.
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0 || errno != EINTR) return LocalSocket(fd);
    }
}

} // namespace qv2
