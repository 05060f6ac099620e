#pragma once

// Where a click on a rolling banner of the level-completed popup's strip leads, by the banner's call-to-action
// type: the store opens over the popup; the multiple promotion, the three-parted promotion (its active campaign)
// and the personal offer (the group in the banner's id) open through their lobby buttons' placements, at once
// beside the running popup; the piggy bank's opens the current piggy's popup through its action, at once beside
// the running popup (nothing while the piggy's screens are off, when the action gives none); every other type
// opens nothing and is logged.

#include "promotions/IEndLevelPromotions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::App {

struct BannerTargetOpening {
    enum class Kind : std::int32_t { Store, Placement, PiggyPopup };
    Kind kind = Kind::Store;
    // The placement a Placement opening invokes.
    std::string placement;
    // The placement's integer argument.
    std::optional<std::int32_t> intParam;
    // The placement's object is the three-parted promotion's active campaign.
    bool withThreePartedCampaign = false;

    bool operator==(const BannerTargetOpening&) const = default;
};

// None: the banner's type opens nothing.
std::optional<BannerTargetOpening> BannerTargetOf(const Tillora::RollingBannerPage& banner);

} // namespace Corvella::App
