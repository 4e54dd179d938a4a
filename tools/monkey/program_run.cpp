/*
 * Starts one program as a child process, tracks how it ends, and reads its log and stacks. start()
 * forks and marks the child as running; poll() and stop() reap it and keep the result in last_,
 * which later calls return because a child can be waited for only once. The destructor stops a
 * child that still runs. FindReport and FileSize need only the log's path: a size taken at one
 * moment can serve as the offset from which later output is searched.
 */
#include "tools/monkey/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

namespace qv2::monkey {

namespace {

// The first line of a report of the sanitizers, of the C++ runtime, or of Qt.
constexpr std::array<std::string_view, 9> ReportStarts{
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "AddressSanitizer:DEADLYSIGNAL",
    "runtime error:",
    "ERROR: UndefinedBehaviorSanitizer",
    "terminate called",
    "QFATAL",
    "ASSERT failure",
    "pure virtual method called",
};

struct PipeCloser {
    void operator()(FILE* f) const { ::pclose(f); }
};

// waitpid is called without the options that report stopped or continued children, so a status
// here means the child has ended: by a signal or by exiting. A child killed by SIGKILL gives
// signalled with code 9.
ExitStatus FromWaitStatus(int status) {
    ExitStatus s;
    if (WIFSIGNALED(status)) {
        s.signalled = true;
        s.code = WTERMSIG(status);
    } else {
        s.code = WEXITSTATUS(status);
    }
    return s;
}

} // namespace

std::string ExitStatus::text() const {
    if (running) return "running";
    if (signalled)
        return std::string("killed by signal ") + std::to_string(code) + " (" + ::strsignal(code) + ")";
    return "exit status " + std::to_string(code);
}

ProgramRun::ProgramRun(std::vector<std::string> argv, std::string logPath)
    : argv_(std::move(argv)), logPath_(std::move(logPath)) {}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && poll().running) stop(5000);
}

bool ProgramRun::start(std::string& error) {
    // The pointers lead into argv_, which outlives the call, and execv needs the closing null.
    // Building the list before the fork leaves the child little to do before execv.
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    // O_APPEND keeps what the log already holds. O_CLOEXEC closes this descriptor at execv, while
    // the copies made by dup2 stay open.
    const int log = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
        error = "cannot open " + logPath_;
        return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, STDIN_FILENO);
        ::execv(args[0], args.data());
        // Reached only when execv fails. Standard error is the log by now, so the message lands
        // there, and the parent sees exit status 127. _exit leaves the stdio buffers copied from
        // the parent unwritten.
        std::perror("exec");
        ::_exit(127);
    }
    ::close(log);
    if (pid_ < 0) {
        error = "cannot start the program";
        return false;
    }
    last_ = ExitStatus{true, false, 0};
    return true;
}

ExitStatus ProgramRun::poll() {
    if (pid_ <= 0 || !last_.running) return last_;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so last_ changes only once it has
    // ended.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) last_ = FromWaitStatus(status);
    return last_;
}

ExitStatus ProgramRun::stop(int graceMs) {
    if (!poll().running) return last_;
    ::kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    // Each poll() can reap the child, so a quick end is noticed within about 50 ms and not after
    // the whole grace time.
    while (poll().running && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (last_.running) {
        ::kill(pid_, SIGKILL);
        // This wait may block, since SIGKILL cannot be caught or ignored.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        last_ = FromWaitStatus(status);
    }
    return last_;
}

std::string ProgramRun::stacks() const {
    if (pid_ <= 0 || ::access("/usr/bin/gdb", X_OK) != 0) return "(gdb is not installed: no stacks)\n";
    const std::string command =
        "/usr/bin/gdb -p " + std::to_string(pid_) + " -batch -nx -ex 'thread apply all bt 30' 2>/dev/null";
    std::unique_ptr<FILE, PipeCloser> pipe(::popen(command.c_str(), "r"));
    if (!pipe) return "(gdb did not start)\n";
    std::string out;
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

std::size_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A log that does not exist yet counts as empty, so the offset is 0.
    return ec ? 0 : static_cast<std::size_t>(size);
}

std::string FindReport(const std::string& logPath, std::size_t offset, int maxLines) {
    std::ifstream in(logPath, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string report;
    int lines = 0;
    for (std::string line; std::getline(in, line) && lines < maxLines;) {
        // Lines are skipped until one contains a start text; from then on each line is taken,
        // whatever it holds. Skipped lines do not count towards maxLines.
        if (report.empty()) {
            bool starts = false;
            for (const auto s : ReportStarts) starts = starts || line.find(s) != std::string::npos;
            if (!starts) continue;
        }
        report += line + "\n";
        ++lines;
    }
    return report;
}

} // namespace qv2::monkey
