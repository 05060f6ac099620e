#pragma once

#include <cstdint>
#include <string_view>

namespace Corvella::Features {

// A running campaign as code outside its feature reads it: only its data store.
class IFeatureCampaign {
public:
    virtual ~IFeatureCampaign() = default;
    // The integer under the key, or the default when it is missing or not an integer.
    virtual std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const = 0;
};

} // namespace Corvella::Features
