#include "puzzle/game/BeetleBoosterCampaign.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <chrono>

namespace Corvella::Tillora {

namespace {

// The configuration row's reward; a form that is not a bundle's reads as no reward.
std::shared_ptr<const SkuBundle> ReadReward(const Json::JsonValue& reward) {
    if (reward.is_null()) {
        return SkuBundle::Empty();
    }
    try {
        return SkuBundleExtensions::ToBundle(Json::FieldBased::FromJsonValue<SkuBundleDto>(reward), true);
    } catch (const FormatException&) {
        return SkuBundle::Empty();
    }
}

} // namespace

BeetleBoosterCampaign::BeetleBoosterCampaign(const BeetleBoosterDto& dto)
    : id_(dto.id), name_(dto.n.value_or(std::string())), segments_(dto.s.value_or(std::vector<std::int32_t>{})),
      segmentsGate_(dto.sg), startTime_(dto.st > 0 ? dto.st : 0), endTime_(dto.et > 0 ? dto.et : 0),
      beetlesInLevelCount_(dto.count), reward_(dto.r.value_or(Json::JsonValue())), rewardBundle_(ReadReward(reward_)) {}

bool BeetleBoosterCampaign::IsInWindow(UtcTime now) const {
    // Compared in whole seconds, so that far-off configured times cannot overflow the clock's resolution.
    const auto nowSeconds = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    if (startTime_ != 0 && endTime_ != 0 && startTime_ > endTime_) {
        return false;
    }
    return (startTime_ == 0 || startTime_ <= nowSeconds) && (endTime_ == 0 || nowSeconds < endTime_);
}

bool BeetleBoosterCampaign::TryDeserialize(UtcTime, const Json::JsonValue&) {
    return true;
}

} // namespace Corvella::Tillora
