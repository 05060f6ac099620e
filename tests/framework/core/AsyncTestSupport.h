#pragma once

#include "framework/core/Task.h"
#include "framework/core/UnobservedErrors.h"

#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Testing {

// Collects what reaches UnobservedErrors while alive.
class CapturedErrors {
public:
    CapturedErrors() {
        UnobservedErrors::SetHandler([this](std::exception_ptr e) {
            std::lock_guard lock(mutex_);
            messages_.push_back(ExceptionMessage(e));
        });
    }
    ~CapturedErrors() { UnobservedErrors::SetHandler({}); }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// A main thread for one test: a MainThreadQueue installed as the current context.
struct MainThread {
    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
};

// The error type name a task ends with when awaited ("" on success).
inline std::string AwaitError(const Task<>& task) {
    try {
        task.Result();
        return "";
    } catch (...) {
        return ExceptionTypeName(std::current_exception());
    }
}

} // namespace Corvella::Testing
