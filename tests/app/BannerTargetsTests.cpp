#include "app/compose/BannerTargets.h"

#include "features/config/schema/PromotionsSchema.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::App {
namespace {

using Type = Tillora::RollingBannersCTAType;
using Kind = BannerTargetOpening::Kind;

TEST(BannerTargetsTest, EachBannerTypeOpensItsFeaturesEntryOrNothing) {
    const struct {
        Type type;
        std::optional<BannerTargetOpening> opening;
    } cases[] = {
        {Type::Store, BannerTargetOpening{.kind = Kind::Store}},
        {Type::Mp, BannerTargetOpening{.kind = Kind::Placement, .placement = "MiltiplePromotion"}},
        {Type::ThreePo, BannerTargetOpening{.kind = Kind::Placement,
                                            .placement = "ThreePartedPromotion",
                                            .withThreePartedCampaign = true}},
        {Type::Po, BannerTargetOpening{.kind = Kind::Placement, .placement = "PersonalOffer", .intParam = 7}},
        {Type::PiggyBank, std::nullopt},
        {Type::DailyWord, std::nullopt},
        {Type::LevelReward, std::nullopt},
        {Type::Tournament, std::nullopt},
        {Type::None, std::nullopt},
        {static_cast<Type>(99), std::nullopt},
    };
    for (const auto& c : cases) {
        Tillora::RollingBannerPage banner;
        banner.ctaType = static_cast<std::int32_t>(c.type);
        banner.ctaId = 7;
        EXPECT_EQ(BannerTargetOf(banner), c.opening) << banner.ctaType;
    }
}

} // namespace
} // namespace Corvella::App
