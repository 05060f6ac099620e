#pragma once

// Shared pieces of the support tests: a configuration from a map and a player country held in memory.

#include "backend/support/IPlayerCountry.h"
#include "framework/app/IConfiguration.h"
#include "support/MapKeyValueStorage.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Testing {

class MemoryPlayerCountry final : public Support::IPlayerCountry {
public:
    explicit MemoryPlayerCountry(std::optional<std::string> country = std::nullopt) : country_(std::move(country)) {}
    std::optional<std::string> Country() const override {
        std::lock_guard lock(mutex_);
        return country_;
    }
    void SetCountry(const std::string& country) override {
        std::lock_guard lock(mutex_);
        country_ = country;
        ++writes_;
    }
    int Writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> country_;
    int writes_ = 0;
};

} // namespace Corvella::Testing
