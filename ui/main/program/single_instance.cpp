/*
 * Keeps one instance running and carries a later start's message to it over a local socket. The
 * first start calls Acquire() and then Listen(), which refuses to open the socket without the
 * lock; a later start calls the static SendToRunning() with the same folder instead. Each accepted
 * connection becomes an Incoming, which gathers bytes, answers one byte and then raises
 * received(). Release() gives up socket and lock, and also runs from the destructor.
 */
#include "ui/main/program/single_instance.h"

#include <QDir>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qv2 {
namespace {

constexpr char SocketName[] = "quorvalind2.socket";
constexpr char LockName[] = "quorvalind2.lock";
// Counts for the whole connection: the timer starts once and no read restarts it, so a sender that
// trickles its bytes is still dropped after five seconds.
constexpr int ReceiveTimeoutMs = 5000;

// One later start's connection: what it sends is read within bounds and in time, or dropped. Owned by the
// instance; it frees itself when the connection ends.
class Incoming final : public QObject {
public:
    Incoming(LocalSocket socket, SingleInstance& instance,
             std::function<void(const HandOverMessage&)> deliver)
        : QObject(&instance), socket_(std::move(socket)), deliver_(std::move(deliver)),
          readable_(socket_.Fd(), QSocketNotifier::Read) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &QObject::deleteLater);
        connect(&readable_, &QSocketNotifier::activated, this, &Incoming::read);
        timer_.start(ReceiveTimeoutMs);
    }

private:
    // May run several times for one message. The bytes pile up in bytes_ and the whole buffer is
    // decoded again each time; neither a message nor malformed means that more is awaited.
    void read() {
        // One byte over the longest message tells a message too long.
        const auto most = static_cast<std::size_t>(MaxHandOverBytes) + 1;
        const LocalSocket::Read result = socket_.ReadAvailable(bytes_, most - bytes_.size());
        bool malformed = false;
        const std::optional<HandOverMessage> message =
            DecodeHandOver(QByteArray(bytes_.data(), static_cast<qsizetype>(bytes_.size())), malformed);
        if (message) {
            socket_.SendAll("\x01", 100); // received: the sender may end
            // Ending before the delivery keeps a nested event loop in the receiver from entering
            // read() again.
            finish();
            deliver_(*message);
            return;
        }
        if (malformed || result == LocalSocket::Read::Ended) finish();
    }
    // Runs inside a signal of the member readable_, so the object is deleted later and not here.
    // The notifier stops before its descriptor is closed.
    void finish() {
        readable_.setEnabled(false);
        socket_.Close();
        deleteLater();
    }

    // Declared before readable_, whose constructor needs the descriptor of the socket already
    // moved in.
    LocalSocket socket_;
    std::function<void(const HandOverMessage&)> deliver_;
    QSocketNotifier readable_;
    QTimer timer_;
    std::string bytes_;
};

} // namespace

QString RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QString::fromLocal8Bit(runtime);
    // The user id keeps the folders of two users apart: id 1000 with /tmp gives
    // /tmp/quorvalind2-1000.
    QString own = QDir::tempPath() + QStringLiteral("/quorvalind2-%1").arg(::getuid());
    QDir().mkpath(own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return own;
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), lock_(folder + QLatin1Char('/') + QLatin1String(LockName)) {
    lock_.setStaleLockTime(0); // a lock is stale only when its process is gone
}

SingleInstance::~SingleInstance() {
    Release();
}

QString SingleInstance::SocketPath() const {
    return folder_ + QLatin1Char('/') + QLatin1String(SocketName);
}

bool SingleInstance::Acquire() {
    held_ = lock_.tryLock(0);
    return held_;
}

bool SingleInstance::Listen() {
    if (!held_) return false;
    incoming_.reset();
    if (!listener_.Listen(SocketPath().toStdString())) return false;
    incoming_ = std::make_unique<QSocketNotifier>(listener_.Fd(), QSocketNotifier::Read);
    connect(incoming_.get(), &QSocketNotifier::activated, this, &SingleInstance::Accept);
    return true;
}

// The notifier goes before the descriptor it watches, and the lock last, so that a start which
// gains the lock does not find this instance still listening. A second call finds held_ false and
// leaves the lock alone.
void SingleInstance::Release() {
    incoming_.reset();
    listener_.Close();
    if (held_) {
        lock_.unlock();
        held_ = false;
    }
}

void SingleInstance::Accept() {
    // One activation can stand for several waiting connections, so this accepts until none is
    // left.
    for (LocalSocket socket = listener_.Accept(); socket.Valid(); socket = listener_.Accept())
        // Owned by this instance (its parent); it frees itself.
        new Incoming(std::move(socket), *this, [this](const HandOverMessage& m) { emit received(m); });
}

// True only when the answer byte has come back; a connection that ends or stays silent gives
// false. The timeout is passed to each step anew, so the steps together can take longer than
// timeoutMs.
bool SingleInstance::SendToRunning(const QString& folder, const HandOverMessage& message, int timeoutMs) {
    if (message.text.isEmpty()) return false;
    const LocalSocket socket = LocalSocket::ConnectTo(
        (folder + QLatin1Char('/') + QLatin1String(SocketName)).toStdString(), timeoutMs);
    const QByteArray bytes = EncodeHandOver(message);
    if (!socket.Valid() ||
        !socket.SendAll(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), timeoutMs))
        return false;
    // The running instance answers one byte once it has the whole message.
    std::string answer;
    while (answer.empty() && socket.WaitReadable(timeoutMs))
        if (socket.ReadAvailable(answer, 1) == LocalSocket::Read::Ended) break;
    return answer == "\x01";
}

} // namespace qv2
