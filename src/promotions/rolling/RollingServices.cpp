/*
 * Pays out an offer taken without a money purchase: a plain add for free and video offers, a trade
 * against coins for the soft way, each under its own transaction name.
 */
#include "promotions/rolling/RollingServices.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora::Rolling {

bool GrantWithoutStore(IPlayerInventory& inventory, MultiPromotionOfferType way, const SkuBundle& reward,
                       std::int32_t coinPrice, const std::string& tag, const std::string& sender,
                       const std::shared_ptr<const Funnel>& funnel) {
    switch (way) {
    case MultiPromotionOfferType::Free:
        return inventory.Add(reward, SkuTransactionContext(tag, sender + "_Free", funnel));
    case MultiPromotionOfferType::Soft:
        return inventory.Trade(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coinPrice), reward,
                               SkuTransactionContext(tag, sender + "_Soft", funnel));
    case MultiPromotionOfferType::VideoReward:
        return inventory.Add(reward, SkuTransactionContext(tag, sender + "_RV", funnel));
    default:
        // Any other way, Hard included, grants nothing; BuyOfferAsync turns the false into a
        // cancellation.
        return false;
    }
}

} // namespace Corvella::Tillora::Rolling
