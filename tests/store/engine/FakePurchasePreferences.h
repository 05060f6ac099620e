#pragma once

// The purchase manager's preferences in memory, surviving the manager (a restart is a new manager over the
// same instance). Flush copies the values to what a restart after a crash would find on the disk (OnDisk).

#include "store/engine/PurchaseRecords.h"

#include <map>
#include <optional>
#include <string>

namespace Corvella::Store::Testing {

class FakePurchasePreferences final : public IPurchasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    bool Flush() override {
        ++flushes;
        if (failFlush) {
            return false;
        }
        onDisk = values;
        return true;
    }
    // The values as a crash leaves them: only what was flushed.
    void Crash() { values = onDisk; }

    std::map<std::string, std::string> values;
    std::map<std::string, std::string> onDisk;
    int flushes = 0;
    // Every flush fails (a full disk): nothing more reaches OnDisk.
    bool failFlush = false;
};

} // namespace Corvella::Store::Testing
