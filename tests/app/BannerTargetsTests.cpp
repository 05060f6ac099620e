/*
 * Runs BannerTargetOf over a table of banner types and compares each result with the expected
 * opening, where an empty optional means the banner opens nothing.
 */
#include "app/compose/BannerTargets.h"

#include "features/config/schema/PromotionsSchema.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::App {
namespace {

using Type = Tillora::RollingBannersCTAType;
using Kind = BannerTargetOpening::Kind;

BannerTargetOpening Opening(Kind kind, const char* placement, std::optional<std::int32_t> intParam, bool threeParted) {
    return BannerTargetOpening{
        .kind = kind, .placement = placement, .intParam = intParam, .withThreePartedCampaign = threeParted};
}

TEST(BannerTargetsTest, EachBannerTypeOpensItsFeaturesEntryOrNothing) {
    // The row with 99 feeds a bare number through the same path, and it must open nothing, just as
    // None does.
    const struct {
        Type type;
        std::optional<BannerTargetOpening> opening;
    } cases[] = {
        {Type::Store, Opening(Kind::Store, "", std::nullopt, false)},
        {Type::Mp, Opening(Kind::Placement, "MiltiplePromotion", std::nullopt, false)},
        {Type::ThreePo, Opening(Kind::Placement, "ThreePartedPromotion", std::nullopt, true)},
        {Type::Po, Opening(Kind::Placement, "PersonalOffer", 7, false)},
        {Type::PiggyBank, Opening(Kind::PiggyPopup, "", std::nullopt, false)},
        {Type::DailyWord, std::nullopt},
        {Type::LevelReward, std::nullopt},
        {Type::Tournament, std::nullopt},
        {Type::None, std::nullopt},
        {static_cast<Type>(99), std::nullopt},
    };
    for (const auto& c : cases) {
        Tillora::RollingBannerPage banner;
        banner.ctaType = static_cast<std::int32_t>(c.type);
        // Each row gets id 7, but only Po expects it back as intParam; Store, Mp, ThreePo and
        // PiggyBank expect no parameter although the banner carries one.
        banner.ctaId = 7;
        // A mismatch doesn't stop the loop, so the printed type number tells which row failed.
        EXPECT_EQ(BannerTargetOf(banner), c.opening) << banner.ctaType;
    }
}

} // namespace
} // namespace Corvella::App
