// The hand-over between two starts over a real local socket in a runtime folder of the test's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <future>
#include <gtest/gtest.h>
#include <thread>

#include "support/temp_folder.h"
#include "ui/main/program/single_instance.h"

namespace qv2 {
namespace {

class HandOverTest : public ::testing::Test {
protected:
    test::TempFolder runtime;
    QString folder = QString::fromStdString(runtime.path().string());
    SingleInstance first{folder};
    std::vector<HandOverMessage> received;

    void SetUp() override {
        ASSERT_TRUE(first.Acquire());
        ASSERT_TRUE(first.Listen());
        QObject::connect(&first, &SingleInstance::received,
                         [this](const HandOverMessage& m) { received.push_back(m); });
    }

    // Runs the later start's send on a thread of its own while this thread serves the socket.
    bool Send(const HandOverMessage& m) {
        auto sent =
            std::async(std::launch::async, [&] { return SingleInstance::SendToRunning(folder, m, 3000); });
        QElapsedTimer timer;
        timer.start();
        while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        return sent.get();
    }
};

TEST_F(HandOverTest, ASecondStartSendsItsFolderAndArguments) {
    SingleInstance second{folder};
    EXPECT_FALSE(second.Acquire()); // the lock is held
    EXPECT_TRUE(Send({"/home/user/my music", "song with  blanks.xm"}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].folder, "/home/user/my music");
    EXPECT_EQ(received[0].text, "song with  blanks.xm");
}

TEST_F(HandOverTest, NothingIsSentWithoutArgumentsOrWithoutAListener) {
    EXPECT_FALSE(Send({"/home", ""}));
    EXPECT_TRUE(received.empty());
    first.Release();
    EXPECT_FALSE(SingleInstance::SendToRunning(folder, {"/home", "x.xm"}, 500));
    SingleInstance next{folder};
    EXPECT_TRUE(next.Acquire()); // released: the next start is the first
}

TEST_F(HandOverTest, AMalformedMessageIsDroppedAndTheServerGoesOn) {
    QLocalSocket intruder;
    intruder.connectToServer(first.SocketPath());
    ASSERT_TRUE(intruder.waitForConnected(1000));
    intruder.write(QByteArray("\xff\xff\xff\xff garbage", 13));
    intruder.flush();
    QElapsedTimer timer;
    timer.start();
    while (intruder.state() == QLocalSocket::ConnectedState && timer.elapsed() < 2000) {
        QCoreApplication::processEvents();
        intruder.waitForDisconnected(10);
    }
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Send({"/a", "b.qv2"}));
    EXPECT_EQ(received.size(), 1u);
}

} // namespace
} // namespace qv2
