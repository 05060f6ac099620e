#pragma once

// Shared pieces of the support tests: a configuration from a map and a player country held in memory.

#include "backend/support/IPlayerCountry.h"
#include "framework/app/IConfiguration.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Testing {

class MapConfiguration final : public IConfiguration {
public:
    MapConfiguration() = default;
    explicit MapConfiguration(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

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
