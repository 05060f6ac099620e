#pragma once

// The application's farm data set as the "loadfarm" verb reads it: the combined list of its regular farms,
// then its seasonal rooms. The farm data issue implements it over its farm data assets.

#include <cstddef>
#include <optional>
#include <string>

namespace Corvella::Story {

class IFarmsData {
public:
    virtual ~IFarmsData() = default;

    virtual std::size_t CombinedCount() const = 0;
    // The farm type (such as "Venice") of the entry at `index` (below CombinedCount); none for an entry that
    // holds no farm.
    virtual std::optional<std::string> CombinedFarmType(std::size_t index) const = 0;
};

} // namespace Corvella::Story
