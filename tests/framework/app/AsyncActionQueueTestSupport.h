#pragma once

// Actions for queue tests: each records when it starts (and with which token) and ends when the test
// releases it, fails it, or at once.

#include "framework/app/AsyncActionQueue.h"
#include "framework/core/Task.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Testing {

// Names of started actions in start order, shared by the actions of one test.
class StartLog {
public:
    void Record(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
        changed_.notify_all();
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    // Waits (bounded) until at least `count` actions have started.
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds{5}) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return names_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> names_;
};

class TestAction final : public IAsyncAction<int> {
public:
    enum class Mode { Immediate, Gated, FailImmediately };

    TestAction(std::string name, std::shared_ptr<StartLog> log, Mode mode = Mode::Immediate, int result = 0)
        : name_(std::move(name)), log_(std::move(log)), mode_(mode), result_(result) {}

    Task<int> InvokeAsync(CancellationToken token) override {
        {
            std::lock_guard lock(mutex_);
            token_ = token;
        }
        log_->Record(name_);
        switch (mode_) {
        case Mode::Immediate:
            return Task<int>::FromResult(result_);
        case Mode::FailImmediately:
            return Task<int>::FromException(std::make_exception_ptr(IOException("boom " + name_)));
        case Mode::Gated:
            break;
        }
        return gate_.Task();
    }
    std::string ToString() const override { return name_; }

    void Release(int value) const { gate_.TrySetResult(value); }
    void Fail(std::exception_ptr error) const { gate_.TrySetException(std::move(error)); }
    void Cancel(const CancellationToken& token) const { gate_.TrySetCanceled(token); }
    CancellationToken Token() const {
        std::lock_guard lock(mutex_);
        return token_;
    }

private:
    std::string name_;
    std::shared_ptr<StartLog> log_;
    Mode mode_;
    int result_;
    TaskCompletionSource<int> gate_;
    mutable std::mutex mutex_;
    CancellationToken token_;
};

// Waits (bounded) for a condition that another thread makes true.
template <typename Predicate>
bool Eventually(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

} // namespace Corvella::Testing
