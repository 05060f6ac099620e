#pragma once

// Small helpers shared by the cloud client's sources (not part of its interface).

#include "framework/core/Exceptions.h"

#include <atomic>
#include <memory>

namespace Corvella::Cloud::detail {

template <typename T> std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

// Sets the busy flag for its lifetime: cleared when a step ends, whatever its outcome.
class BusyScope {
public:
    explicit BusyScope(std::atomic<bool>& busy) : busy_(busy) { busy_.store(true); }
    ~BusyScope() { busy_.store(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<bool>& busy_;
};

} // namespace Corvella::Cloud::detail
