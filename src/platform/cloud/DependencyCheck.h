#pragma once

// The SDK's start-up dependency check: started once, it ends with a dependency status (Available when the
// SDK can be used) or with an error. In the stand-in, the outcome is decided by Complete / Fail (tests, or
// the headless app, which completes it as Available at start-up). Callbacks added after the outcome run at
// once; callbacks run on the thread that decides the outcome, outside the lock. Thread-safe.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace Corvella::Cloud {

enum class DependencyStatus : std::int32_t {
    Available = 0,
    Disabled = 1,
    Missing = 2,
    UpdateRequired = 3,
    Updating = 4,
    NoPermission = 5,
    Other = 6,
};

std::string_view DependencyStatusName(DependencyStatus status) noexcept;

class DependencyCheck {
public:
    // The SDK's name of the check operation, used in error texts.
    static constexpr std::string_view OperationName = "CheckAndFixDependenciesAsync";

    using Callback = std::function<void(DependencyStatus status, std::exception_ptr error)>;

    // Starts the check (counted) and calls back with its outcome.
    void CheckAndFixDependencies(Callback callback);

    // Decides the outcome; later calls are ignored. Returns whether this call decided it.
    bool Complete(DependencyStatus status);
    bool Fail(std::exception_ptr error);

    int StartCount() const;
    bool IsDecided() const;

    static std::shared_ptr<DependencyCheck> Default();

private:
    bool Decide(DependencyStatus status, std::exception_ptr error);

    mutable std::mutex mutex_;
    int startCount_ = 0;
    std::optional<std::pair<DependencyStatus, std::exception_ptr>> outcome_;
    std::vector<Callback> callbacks_;
};

} // namespace Corvella::Cloud
