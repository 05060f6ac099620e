/*
 * Keeps named text values in a case-insensitive map and funnels each write through TrySetValue,
 * whose result says whether anything really changed. SetValue turns that result into a report,
 * while TrySetValue and FromDto alter the map silently.
 */
#include "player/state/PlayerVariables.h"

#include "framework/common/CollectionExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

// Hash and equality must use the same comparer, or names differing in case could land in different
// buckets and never meet.
PlayerVariables::PlayerVariables(Player2& owner)
    : PlayerSubStore(owner, StoreTag),
      values_(KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)) {
    values_.reserve(64);
}

bool PlayerVariables::TryGetValue(std::string_view name, std::string& value) const {
    if (name.empty()) {
        return false;
    }
    const auto found = values_.find(std::string(name));
    if (found == values_.end()) {
        return false;
    }
    value = found->second;
    return true;
}

bool PlayerVariables::TrySetValue(std::string_view name, std::optional<std::string> value) {
    if (name.empty()) {
        return false;
    }
    const std::string key(name);
    if (!value) {
        return values_.erase(key) == 1;
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (found->second == *value) {
            return false;
        }
        // The existing key stays, so a variable first set as "Level" and then as "LEVEL" keeps the
        // spelling "Level".
        found->second = std::move(*value);
        return true;
    }
    values_.try_emplace(key, std::move(*value));
    return true;
}

void PlayerVariables::SetValue(std::string_view name, std::optional<std::string> value) {
    // The report follows the write, so handlers already read the new value.
    if (TrySetValue(name, std::move(value))) {
        ReportChanged();
    }
}

std::int32_t PlayerVariables::Count() const {
    throw NotSupportedException("The player's variables cannot be counted; use ToDictionary.");
}

std::vector<std::pair<std::string, std::string>> PlayerVariables::Items() const {
    throw NotSupportedException("The player's variables cannot be enumerated; use ToDictionary.");
}

void PlayerVariables::FromDto(const std::optional<std::vector<std::optional<std::string>>>& vars) {
    values_.clear();
    if (vars) {
        CollectionExtensions::AddKeyValueRange(values_, *vars);
    }
}

} // namespace Corvella::Tillora
