// Unix-domain stream sockets at a path: the listening end one running program keeps, and the connections to
// it. Every descriptor is non-blocking and close-on-exec; the waits are bounded by a timeout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv2 {

class LocalSocket {
public:
    LocalSocket() = default;
    explicit LocalSocket(int fd) : fd_(fd) {}
    ~LocalSocket();
    LocalSocket(LocalSocket&& other) noexcept;
    LocalSocket& operator=(LocalSocket&& other) noexcept;
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // A connection to the socket listening at path, made within timeoutMs; not valid when none listens.
    static LocalSocket ConnectTo(const std::string& path, int timeoutMs);

    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // Writes every byte within timeoutMs.
    bool SendAll(std::string_view bytes, int timeoutMs) const;
    // Waits at most timeoutMs for bytes (or the end) to read.
    bool WaitReadable(int timeoutMs) const;

    enum class Read { Data, Nothing, Ended };
    // Appends what has arrived, at most `limit` bytes, without waiting. Ended: the other side closed, or the
    // connection failed.
    Read ReadAvailable(std::string& out, std::size_t limit) const;
    void Close();

private:
    int fd_ = -1;
};

class LocalListener {
public:
    LocalListener() = default;
    ~LocalListener(); // closes, and removes its socket file
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path, for its user only; a socket file left there (by a program that ended without removing
    // it) is replaced. False when the path is too long or the socket cannot be made.
    bool Listen(const std::string& path);
    void Close();

    bool Listening() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The next waiting connection, or one that is not valid when none waits.
    LocalSocket Accept() const;

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace qv2
