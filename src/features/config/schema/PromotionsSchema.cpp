#include "features/config/schema/PromotionsSchema.h"

namespace Corvella::Tillora {

void AddPromotionTags(DataTagTable& table) {
    table.Add<InAppConfig>();
    table.Add<MultiplePromotionConfig>();
    table.Add<PersonalOfferConfig>();
    table.Add<StorePersonalOfferConfig>();
    table.Add<RollingBannersConfig>();
    table.Add<RollingInappsChallengeConfig>();
    table.Add<RollingPuzzleOfferConfig>();
    table.Add<RollingShopOfferConfig>();
    table.Add<ThreePartedPromotionConfig>();
}

} // namespace Corvella::Tillora
