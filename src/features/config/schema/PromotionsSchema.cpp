#include "features/config/schema/PromotionsSchema.h"

#include <array>

namespace Corvella::Tillora {

namespace {

constexpr std::array promotionTags{
    MakeSchemaTag<InAppConfig>("InAppConfig"),
    MakeSchemaTag<MultiplePromotionConfig>("MultiplePromotionConfig"),
    MakeSchemaTag<PersonalOfferConfig>("PersonalOfferConfig"),
    MakeSchemaTag<StorePersonalOfferConfig>("StorePersonalOfferConfig"),
    MakeSchemaTag<RollingBannersConfig>("RollingBannersConfig"),
    MakeSchemaTag<RollingInappsChallengeConfig>("RollingInappsChallengeConfig"),
    MakeSchemaTag<RollingPuzzleOfferConfig>("RollingPuzzleOfferConfig"),
    MakeSchemaTag<RollingShopOfferConfig>("RollingShopOfferConfig"),
    MakeSchemaTag<ThreePartedPromotionConfig>("ThreePartedPromotionConfig"),
};

} // namespace

std::span<const SchemaTag> PromotionSchemaTags() {
    return promotionTags;
}

} // namespace Corvella::Tillora
