/*
 * Keeps name and value pairs in a vector and searches it linearly; Set looks for the name before
 * appending, so a name occurs at most once.
 */
#include "framework/logging/LogProperties.h"

#include <algorithm>

namespace Corvella::Logging {

void LogProperties::Set(std::string_view name, LogValue value) {
    for (auto& entry : entries_) {
        if (entry.first == name) {
            // Replaced in place, so the entry keeps its original position.
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

bool LogProperties::Remove(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (it == entries_.end()) {
        return false;
    }
    entries_.erase(it);
    return true;
}

const LogValue* LogProperties::Find(std::string_view name) const noexcept {
    for (const auto& entry : entries_) {
        if (entry.first == name) {
            // Points into the vector, so a later Set, Remove or Clear may invalidate it.
            return &entry.second;
        }
    }
    return nullptr;
}

} // namespace Corvella::Logging
