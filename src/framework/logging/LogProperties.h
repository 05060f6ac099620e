#pragma once

// The property map of a log entry: names compared ordinally and case-sensitively, kept in insertion order,
// a later value of the same name replacing the earlier one. Room for 32 entries is reserved up front and
// kept when the map is cleared, so pooled entries do not allocate in the steady state.

#include "framework/logging/LogValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Logging {

class LogProperties {
public:
    using Entry = std::pair<std::string, LogValue>;

    LogProperties() { entries_.reserve(32); }

    void Set(std::string_view name, LogValue value);
    bool Remove(std::string_view name);
    const LogValue* Find(std::string_view name) const noexcept;
    void Clear() noexcept { entries_.clear(); }

    std::size_t Count() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Corvella::Logging
