#include "app/compose/BannerTargets.h"

#include "features/config/schema/PromotionsSchema.h"
#include "promotions/MultiplePromotionAction.h"
#include "promotions/ThreePartedPromotionPlacements.h"
#include "store/actions/PersonalOfferAction.h"

namespace Corvella::App {

std::optional<BannerTargetOpening> BannerTargetOf(const Tillora::RollingBannerPage& banner) {
    using Type = Tillora::RollingBannersCTAType;
    using Kind = BannerTargetOpening::Kind;
    switch (static_cast<Type>(banner.ctaType)) {
    case Type::Store:
        return BannerTargetOpening{.kind = Kind::Store};
    case Type::Mp:
        return BannerTargetOpening{.kind = Kind::Placement,
                                   .placement = Tillora::MultiplePromotionAction::ButtonPlacement};
    case Type::ThreePo:
        return BannerTargetOpening{.kind = Kind::Placement,
                                   .placement = Tillora::ThreePartedPromotionPlacements::Explicit,
                                   .withThreePartedCampaign = true};
    case Type::Po:
        return BannerTargetOpening{.kind = Kind::Placement,
                                   .placement = Tillora::PersonalOfferAction::PersonalOfferPlacement,
                                   .intParam = banner.ctaId};
    default:
        return std::nullopt;
    }
}

} // namespace Corvella::App
