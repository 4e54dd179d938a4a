// The program under test as a child process: started with its output appended to a log, watched for its end,
// ended by SIGTERM as a session would end it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv2::monkey {

struct ExitStatus {
    bool running = false;
    bool signalled = false;
    int code = 0; // the exit code, or the signal
    std::string text() const;
};

class ProgramRun {
public:
    ProgramRun(std::vector<std::string> argv, std::string logPath);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool start(std::string& error);
    int pid() const { return pid_; }
    // Without waiting: still running, or how it ended.
    ExitStatus poll();
    // SIGTERM, and SIGKILL when it has not ended after `graceMs`.
    ExitStatus stop(int graceMs);
    // Every thread's stack, read by gdb when it is installed (for a hang report).
    std::string stacks() const;

private:
    std::vector<std::string> argv_;
    std::string logPath_;
    int pid_ = -1;
    ExitStatus last_;
};

// The sanitizer's or the runtime's report in the log after `offset` (bytes), up to `maxLines` lines from its
// first line; empty when there is none.
std::string FindReport(const std::string& logPath, std::size_t offset, int maxLines);
std::size_t FileSize(const std::string& path);

} // namespace qv2::monkey
