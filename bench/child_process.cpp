/*
 * Spawns a program with its standard output on a pipe, drains that pipe to its end, then reaps the
 * child and takes exit code and cost from the same wait.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv2::bench {

namespace {
// For example, 1 s and 250000 µs give 1250.0.
double ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}
} // namespace

ChildRun RunChild(const std::vector<std::string>& args) {
    ChildRun run;
    int out[2];
    if (args.empty() || ::pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    run.started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Reading to the end comes before waiting: a child with more output than the pipe holds would
    // block in its write and never exit. The read ends only because the parent's own write end is
    // already closed.
    char chunk[4096];
    for (ssize_t n; run.started && (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
        run.output.append(chunk, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (!run.started) return run;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, not a sum over earlier ones.
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.pageFaults = usage.ru_minflt + usage.ru_majflt;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

} // namespace qv2::bench
