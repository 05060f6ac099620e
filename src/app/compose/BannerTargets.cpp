/*
 * Turns a banner's call-to-action type into a description of what to open, and opens nothing
 * itself; the caller acts on the result. An empty optional means no opening at all, while a
 * default-made opening already means the store.
 */
#include "app/compose/BannerTargets.h"

#include "features/config/schema/PromotionsSchema.h"
#include "promotions/MultiplePromotionAction.h"
#include "promotions/ThreePartedPromotionPlacements.h"
#include "store/actions/PersonalOfferAction.h"

#include <utility>

namespace Corvella::App {

namespace {

BannerTargetOpening PlacementOpening(std::string placement) {
    BannerTargetOpening opening;
    opening.kind = BannerTargetOpening::Kind::Placement;
    opening.placement = std::move(placement);
    return opening;
}

} // namespace

std::optional<BannerTargetOpening> BannerTargetOf(const Tillora::RollingBannerPage& banner) {
    using Type = Tillora::RollingBannersCTAType;
    // The cast checks nothing, so a number outside the enum lands in the default branch and yields
    // no opening.
    switch (static_cast<Type>(banner.ctaType)) {
    case Type::Store:
        return BannerTargetOpening{};
    case Type::Mp:
        return PlacementOpening(Tillora::MultiplePromotionAction::ButtonPlacement);
    case Type::ThreePo: {
        BannerTargetOpening opening = PlacementOpening(Tillora::ThreePartedPromotionPlacements::Explicit);
        opening.withThreePartedCampaign = true;
        return opening;
    }
    case Type::Po: {
        BannerTargetOpening opening = PlacementOpening(Tillora::PersonalOfferAction::PersonalOfferPlacement);
        // The banner's id travels as the placement's argument; the other types leave intParam
        // empty.
        opening.intParam = banner.ctaId;
        return opening;
    }
    case Type::PiggyBank: {
        BannerTargetOpening opening;
        opening.kind = BannerTargetOpening::Kind::PiggyPopup;
        return opening;
    }
    default:
        return std::nullopt;
    }
}

} // namespace Corvella::App
