/*
 * Starts commands as child processes, holds the number alive under a limit and gathers how each
 * one ended. RunWorkers fills the free places through Spawn, then blocks until a child ends and
 * finds its job again by process id. It waits for any child of this process, so children started
 * elsewhere meanwhile would be reaped here too.
 */
#include "app/sim/worker_pool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <map>

extern char** environ;

namespace {

// Starts one job; 0 when it could not be started.
pid_t Spawn(const WorkerJob& job) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const auto redirect = [&actions](int fd, const std::string& file) {
        posix_spawn_file_actions_addopen(&actions, fd, file.empty() ? "/dev/null" : file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    };
    redirect(1, job.stdoutFile);
    redirect(2, job.stderrFile);
    // Borrows the strings of job, which must outlive the call; the list has to end in a null
    // pointer.
    std::vector<char*> argv;
    for (const std::string& argument : job.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

} // namespace

std::vector<WorkerResult> RunWorkers(const std::vector<WorkerJob>& jobs, int parallel,
                                     const std::function<void(std::size_t, const WorkerResult&)>& onDone) {
    std::vector<WorkerResult> results(jobs.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    // With a limit of 0 nothing would ever start and the loop below would spin forever.
    parallel = std::max(1, parallel);
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            const std::size_t index = next++;
            if (const pid_t pid = Spawn(jobs[index])) {
                results[index].started = true;
                running[pid] = index;
            } else if (onDone) {
                // A failed start takes up no place; its result keeps started false and exitCode
                // -1.
                onDone(index, results[index]);
            }
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) break; // no child left to wait for
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        WorkerResult& result = results[it->second];
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (onDone) onDone(it->second, result);
        // Erased after onDone, which still reads the index through the iterator.
        running.erase(it);
    }
    return results;
}
