#include "ui/main/program/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QTimer>
#include <unistd.h>

namespace qv2 {
namespace {

constexpr char SocketName[] = "quorvalind2.socket";
constexpr char LockName[] = "quorvalind2.lock";
constexpr int ReceiveTimeoutMs = 5000;

} // namespace

QString RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QString::fromLocal8Bit(runtime);
    const QString own = QDir::tempPath() + QStringLiteral("/quorvalind2-%1").arg(::getuid());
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
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath()); // only the lock holder gets here
    if (!server_->listen(SocketPath())) return false;
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::Release() {
    if (server_) {
        server_->close();
        server_.reset();
    }
    if (held_) {
        lock_.unlock();
        held_ = false;
    }
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        // Any local process may connect: what it sends is read within bounds and in time, or dropped.
        auto* timer = new QTimer(socket); // owned by the socket
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray bytes = socket->property("qv2bytes").toByteArray();
            bytes += socket->readAll();
            bool malformed = false;
            const std::optional<HandOverMessage> message = DecodeHandOver(bytes, malformed);
            if (malformed) {
                socket->abort();
                return;
            }
            if (!message) {
                socket->setProperty("qv2bytes", bytes);
                return;
            }
            socket->setProperty("qv2bytes", QByteArray());
            socket->write("\x01", 1); // received: the sender may end
            socket->flush();
            socket->disconnectFromServer();
            emit received(*message);
        });
        timer->start(ReceiveTimeoutMs);
    }
}

bool SingleInstance::SendToRunning(const QString& folder, const HandOverMessage& message, int timeoutMs) {
    if (message.text.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(folder + QLatin1Char('/') + QLatin1String(SocketName));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(EncodeHandOver(message));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running instance answers one byte once it has the whole message.
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == "\x01";
}

} // namespace qv2
