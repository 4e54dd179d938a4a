// One running instance per user: a lock file, and a local socket on which the running instance listens for
// the command lines of later starts. Both live in the user's runtime folder.
#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

#include "platform/local_socket.h"

#include "ui/main/program/hand_over.h"

class QSocketNotifier;

namespace qv2 {

// $XDG_RUNTIME_DIR, or a folder of the user's own in the temporary folder when it is not set.
QString RuntimeFolder();

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& folder = RuntimeFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this start holds the lock (the first instance). A lock left by a crashed instance is taken
    // over.
    bool Acquire();
    // The lock holder: listens for later starts (once the main window exists). A socket left behind is
    // removed.
    bool Listen();
    // Gives up the lock and stops listening.
    void Release();

    // A later start: sends its folder and joined arguments and returns once the running instance has received
    // them (or after the timeout). Nothing is sent without arguments or without a listening instance.
    static bool SendToRunning(const QString& folder, const HandOverMessage& message, int timeoutMs = 5000);

    QString SocketPath() const;

signals:
    // A later start's message, received whole.
    void received(const qv2::HandOverMessage& message);

private:
    void Accept();

    QString folder_;
    QLockFile lock_;
    LocalListener listener_;
    std::unique_ptr<QSocketNotifier> incoming_;
    bool held_ = false;
};

} // namespace qv2
