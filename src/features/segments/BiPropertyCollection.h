#pragma once

// The player's BI properties by name (exact letter case), in the order they were added.

#include "features/segments/BiProperty.h"

#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Segments {

class BiPropertyCollection {
public:
    bool TryGetValue(std::string_view propName, std::shared_ptr<BiProperty>& prop) const;
    bool Contains(std::string_view propName) const { return properties_.contains(std::string(propName)); }
    bool Contains(const BiProperty& prop) const { return Contains(prop.Name()); }
    // ArgumentNullException "prop"; ArgumentException for a name already present.
    void Add(std::shared_ptr<BiProperty> prop);
    // By name.
    bool Remove(const BiProperty& prop) { return properties_.Remove(prop.Name()); }
    void Clear() { properties_.clear(); }
    void CopyTo(std::vector<std::shared_ptr<BiProperty>>& array) const;
    std::int32_t Count() const noexcept { return properties_.Count(); }
    bool IsReadOnly() const noexcept { return false; }

    auto begin() const noexcept { return properties_.begin(); }
    auto end() const noexcept { return properties_.end(); }

private:
    OrderedMap<std::string, std::shared_ptr<BiProperty>> properties_;
};

} // namespace Corvella::Segments
