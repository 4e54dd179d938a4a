// A program run as a child process, with what it cost: for benchmarks of whole processes (start-up, loading
// and exit included).
#pragma once

#include <string>
#include <vector>

namespace qv2::bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1;   // -1 when it did not end by itself
    double cpuMs = 0;    // user and system time of the whole process
    long pageFaults = 0; // minor and major
    std::string output;  // its standard output (its error output is dropped)
};

// Runs args[0] (a path) with the arguments and waits for it.
ChildRun RunChild(const std::vector<std::string>& args);

} // namespace qv2::bench
