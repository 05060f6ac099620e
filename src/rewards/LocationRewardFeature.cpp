/*
 * Turns a JSON record into a map from location id to reward bundle and answers lookups from that
 * map. Read checks the shape step by step, and a wrong shape ends in Fail, which throws with the
 * path of the bad value, such as c[2].b.skus. Missing parts are tolerated: a campaign without a
 * location or a bundle is skipped.
 */
#include "rewards/LocationRewardFeature.h"

#include "player/skus/SkuBundleDto.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

namespace {

// Being noreturn, it lets ReadBundle end in a catch block without a return value.
[[noreturn]] void Fail(const std::string& what, const std::string& why) {
    throw InvalidDataException("location_reward: " + what + " " + why);
}

std::shared_ptr<const SkuBundle> ReadBundle(const nlohmann::json& value, const std::string& what) {
    if (!value.is_object()) {
        Fail(what, "is not an object");
    }
    SkuBundleDto dto;
    if (const auto skus = value.find("skus"); skus != value.end()) {
        // The list is flat, id then amount, so an odd length such as [1, 50, 2] would leave an id
        // without its amount.
        if (!skus->is_array() || skus->size() % 2 != 0) {
            Fail(what + ".skus", "is not a list of id and amount pairs");
        }
        std::vector<std::int64_t> numbers;
        for (const auto& number : *skus) {
            // A number written as 5.0 parses as floating point and is refused too.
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
    // The last argument turns off parse exceptions: a syntax error yields a discarded value,
    // reported below like any other wrong shape.
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail("data set", "is not a JSON object");
    }
    auto feature = std::make_shared<ConfiguredLocationRewardFeature>();
    const auto campaigns = root.find("c");
    if (campaigns == root.end()) {
        return feature;
    }
    if (!campaigns->is_array()) {
        Fail("c", "is not a list of campaigns");
    }
    for (std::size_t i = 0; i < campaigns->size(); ++i) {
        const nlohmann::json& campaign = (*campaigns)[i];
        const std::string what = "c[" + std::to_string(i) + "]";
        if (!campaign.is_object()) {
            Fail(what, "is not an object");
        }
        const auto location = campaign.find("lid");
        if (location == campaign.end() || location->is_null()) {
            continue;
        }
        if (!location->is_string()) {
            Fail(what + ".lid", "is not a text");
        }
        const auto bundle = campaign.find("b");
        if (bundle == campaign.end()) {
            continue;
        }
        // Assignment through the key means that a later campaign with the same location replaces
        // the earlier one.
        feature->rewards_[location->get<std::string>()] = ReadBundle(*bundle, what + ".b");
    }
    feature->enabled_ = !feature->rewards_.empty();
    return feature;
}

bool ConfiguredLocationRewardFeature::TryGetRewardBundle(const std::string& locationId,
                                                         std::shared_ptr<const SkuBundle>& bundle) const {
    const auto found = rewards_.find(locationId);
    // Bundles that count no items are filtered here and not in Read, so an entry in the map does
    // not yet mean a reward.
    if (found == rewards_.end() || !found->second || found->second->Count() == 0) {
        return false;
    }
    bundle = found->second;
    return true;
}

} // namespace Corvella::Tillora
