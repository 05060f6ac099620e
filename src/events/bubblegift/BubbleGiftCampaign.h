#pragma once

// One bubble-gift campaign: the framework campaign of its record and its gifts, in configuration order, with
// their lengths in seconds for the player's session time.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "puzzle/plugins/BubbleGiftItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class BubbleGiftCampaign final : public Features::FeatureCampaign {
public:
    // sessionSeconds: the player's typical session; 0 when unknown.
    BubbleGiftCampaign(Features::IFeatureCampaignContext& context, const BubbleGiftCampaignDto& record,
                       std::int32_t sessionSeconds);

    // A length given in percent of the session time when both are known and the percentage is 1 to 100,
    // else the minutes; in seconds.
    static std::int32_t Seconds(std::int32_t sessionSeconds, std::int32_t percent, std::int32_t minutes);
    static std::shared_ptr<const BubbleGiftItem> MakeGift(const BubbleGiftItemDto& record, std::int32_t sessionSeconds);

    const std::vector<std::shared_ptr<const BubbleGiftItem>>& Gifts() const noexcept { return gifts_; }

private:
    std::vector<std::shared_ptr<const BubbleGiftItem>> gifts_;
};

} // namespace Corvella::Tillora
