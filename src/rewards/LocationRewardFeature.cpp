#include "rewards/LocationRewardFeature.h"

#include "player/skus/SkuBundleDto.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& why) {
    throw InvalidDataException("location_reward: " + what + " " + why);
}

std::shared_ptr<const SkuBundle> ReadBundle(const nlohmann::json& value, const std::string& what) {
    if (!value.is_object()) {
        Fail(what, "is not an object");
    }
    SkuBundleDto dto;
    if (const auto skus = value.find("skus"); skus != value.end()) {
        if (!skus->is_array() || skus->size() % 2 != 0) {
            Fail(what + ".skus", "is not a list of id and amount pairs");
        }
        std::vector<std::int64_t> numbers;
        for (const auto& number : *skus) {
            if (!number.is_number_integer()) {
                Fail(what + ".skus", "holds a value that is not a whole number");
            }
            numbers.push_back(number.get<std::int64_t>());
        }
        dto.skus = std::move(numbers);
    }
    try {
        return SkuBundleExtensions::ToBundle(dto, true);
    } catch (const Exception& error) {
        Fail(what + ".skus", std::string("is not a bundle: ") + error.what());
    }
}

} // namespace

std::shared_ptr<ConfiguredLocationRewardFeature> ConfiguredLocationRewardFeature::Read(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail("data set", "is not a JSON object");
    }
    auto feature = std::make_shared<ConfiguredLocationRewardFeature>();
    if (const auto enabled = root.find("enabled"); enabled != root.end()) {
        if (!enabled->is_boolean()) {
            Fail("enabled", "is not true or false");
        }
        feature->enabled_ = enabled->get<bool>();
    }
    if (const auto rewards = root.find("rewards"); rewards != root.end()) {
        if (!rewards->is_object()) {
            Fail("rewards", "is not an object");
        }
        for (const auto& [location, bundle] : rewards->items()) {
            feature->rewards_[location] = ReadBundle(bundle, "rewards." + location);
        }
    }
    return feature;
}

bool ConfiguredLocationRewardFeature::TryGetRewardBundle(const std::string& locationId,
                                                         std::shared_ptr<const SkuBundle>& bundle) const {
    const auto found = rewards_.find(locationId);
    if (found == rewards_.end() || !found->second || found->second->Count() == 0) {
        return false;
    }
    bundle = found->second;
    return true;
}

} // namespace Corvella::Tillora
