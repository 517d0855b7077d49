#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs commands as child processes, at most `jobs` at a time: each is a process of its own, so nothing a
// run keeps in process-wide holders is shared with another.
struct WorkerJob {
    std::vector<std::string> arguments; // the program first
    std::string stdoutFile;             // where its output goes ("" = nowhere)
    std::string stderrFile;
};

struct WorkerResult {
    bool started = false;
    int exitCode = -1; // -1: it did not exit by itself (a signal ended it)
};

// Runs every job; `onDone(index, result)` is told as each ends (in the order they end). The results come
// back in the order of `jobs`.
std::vector<WorkerResult> RunWorkers(const std::vector<WorkerJob>& jobs, int parallel,
                                     const std::function<void(std::size_t, const WorkerResult&)>& onDone);
