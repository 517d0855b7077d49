#pragma once
#include <functional>
#include <string>

namespace Kiln::Sdk {

// How an outside service's asynchronous operation ended; completions are delivered on the main thread.
enum class TaskStatus { RanToCompletion, Faulted, Canceled };

struct TaskResult {
    TaskStatus status = TaskStatus::RanToCompletion;
    std::string error; // why it faulted; empty otherwise

    bool ok() const { return status == TaskStatus::RanToCompletion; }
    static TaskResult Done() { return {}; }
    static TaskResult Fault(std::string why) { return {TaskStatus::Faulted, std::move(why)}; }
};

using TaskCallback = std::function<void(const TaskResult&)>;

} // namespace Kiln::Sdk
