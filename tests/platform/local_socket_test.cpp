// The local sockets: a listener at a path (for its user only, replacing a file left behind, removed when it
// closes), a connection that finds it or fails in time, bytes both ways, and the end seen by the reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/local_socket.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

// Takes a listener and its connections through their whole life in one thread: listening,
// connecting, sending both ways, one side closing, and the listener closing. That works because a
// connection waits in the listener's queue until Accept() fetches it, and because the calls that
// may wait take a limit in milliseconds.
TEST(LocalSocket, AListenerAndAConnectionExchangeBytesUntilTheEnd) {
    test::TempFolder folder;
    const std::string path = (folder.path() / "x.socket").string();
    // An ordinary file now occupies the path, and binding a socket there would fail unless
    // Listen() removes it first.
    std::ofstream(path) << "left behind by a program that crashed";
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "for its user only";
    // Accept() does not wait: with no connection pending it returns an invalid socket at once.
    EXPECT_FALSE(listener.Accept().Valid()) << "none waits";

    const LocalSocket client = LocalSocket::ConnectTo(path, 1000);
    ASSERT_TRUE(client.Valid());
    const LocalSocket server = listener.Accept();
    ASSERT_TRUE(server.Valid());
    EXPECT_TRUE(client.SendAll("hello", 1000));
    std::string got;
    ASSERT_TRUE(server.WaitReadable(1000));
    EXPECT_EQ(server.ReadAvailable(got, 3), LocalSocket::Read::Data);
    EXPECT_EQ(got, "hel") << "no more than asked";
    EXPECT_EQ(server.ReadAvailable(got, 100), LocalSocket::Read::Data);
    // ReadAvailable() appends to the string, and its limit applies to each call, not to the total:
    // "hel" plus the remaining "lo".
    EXPECT_EQ(got, "hello");
    // Nothing means that the connection is open but empty at the moment; Ended, further down,
    // means that the other side has closed.
    EXPECT_EQ(server.ReadAvailable(got, 100), LocalSocket::Read::Nothing);
    EXPECT_TRUE(server.SendAll("ok", 1000));
    std::string answer;
    ASSERT_TRUE(client.WaitReadable(1000));
    EXPECT_EQ(client.ReadAvailable(answer, 100), LocalSocket::Read::Data);
    EXPECT_EQ(answer, "ok");

    LocalSocket gone = LocalSocket::ConnectTo(path, 1000);
    LocalSocket accepted = listener.Accept();
    gone.Close();
    ASSERT_TRUE(accepted.WaitReadable(1000));
    EXPECT_EQ(accepted.ReadAvailable(got, 100), LocalSocket::Read::Ended);
    // The loss has to come back as false. A SIGPIPE left at its default would end the test program
    // instead.
    EXPECT_FALSE(accepted.SendAll(std::string(1 << 20, 'x'), 1000)) << "the other side is gone";

    listener.Close();
    EXPECT_FALSE(std::filesystem::exists(path)) << "removed when it closes";
    EXPECT_FALSE(LocalSocket::ConnectTo(path, 100).Valid());
}

TEST(LocalSocket, APathTooLongForAnAddressIsRefused) {
    // These 205 bytes exceed the 108 that a local socket address holds on Linux, so both sides
    // must refuse the path, not cut it.
    const std::string path = "/tmp/" + std::string(200, 'p');
    LocalListener listener;
    EXPECT_FALSE(listener.Listen(path));
    EXPECT_FALSE(listener.Listening());
    EXPECT_FALSE(LocalSocket::ConnectTo(path, 100).Valid());
}

} // namespace
} // namespace qv2
