/*
 * Holds one outcome, a status with an optional error, and the callbacks that wait for it. Complete
 * and Fail both go through Decide, which writes the outcome once and hands it to the queue;
 * CheckAndFixDependencies either joins the queue or answers from the stored outcome. One mutex
 * guards the outcome, the queue and the start count.
 */
#include "platform/cloud/DependencyCheck.h"

namespace Corvella::Cloud {

std::string_view DependencyStatusName(DependencyStatus status) noexcept {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::Disabled:
        return "Disabled";
    case DependencyStatus::Missing:
        return "Missing";
    case DependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case DependencyStatus::Updating:
        return "Updating";
    case DependencyStatus::NoPermission:
        return "NoPermission";
    case DependencyStatus::Other:
        return "Other";
    }
    // Reached by a number outside the enumeration: a status cast from 7 gives "Unknown".
    return "Unknown";
}

void DependencyCheck::CheckAndFixDependencies(Callback callback) {
    std::optional<std::pair<DependencyStatus, std::exception_ptr>> outcome;
    {
        std::lock_guard lock(mutex_);
        ++startCount_;
        if (!outcome_) {
            callbacks_.push_back(std::move(callback));
            return;
        }
        // Copied so that the callback can run after the lock ends; it may then call IsDecided or
        // StartCount, which take the same non-recursive mutex.
        outcome = outcome_;
    }
    callback(outcome->first, outcome->second);
}

bool DependencyCheck::Complete(DependencyStatus status) {
    return Decide(status, nullptr);
}

bool DependencyCheck::Fail(std::exception_ptr error) {
    return Decide(DependencyStatus::Other, std::move(error));
}

bool DependencyCheck::Decide(DependencyStatus status, std::exception_ptr error) {
    std::vector<Callback> callbacks;
    {
        std::lock_guard lock(mutex_);
        if (outcome_) {
            return false;
        }
        // Storing the outcome and emptying the queue under one lock means a callback is either
        // taken here or finds the outcome itself, so it is neither missed nor called twice.
        outcome_.emplace(status, error);
        callbacks.swap(callbacks_);
    }
    for (auto& callback : callbacks) {
        callback(status, error);
    }
    return true;
}

int DependencyCheck::StartCount() const {
    std::lock_guard lock(mutex_);
    return startCount_;
}

bool DependencyCheck::IsDecided() const {
    std::lock_guard lock(mutex_);
    return outcome_.has_value();
}

std::shared_ptr<DependencyCheck> DependencyCheck::Default() {
    static const auto instance = std::make_shared<DependencyCheck>();
    return instance;
}

} // namespace Corvella::Cloud
