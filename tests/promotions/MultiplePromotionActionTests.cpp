// The multiple promotion's row while its feature is a stand-in.

#include "promotions/MultiplePromotionAction.h"

#include "placements/PlacementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Corvella::Tillora {
namespace {

std::set<std::string> Registered(const PlacementCollection& placements) {
    std::set<std::string> ids;
    for (const auto& [id, placement] : placements) {
        ids.insert(id);
    }
    return ids;
}

TEST(MultiplePromotionAction, ItsRowNeedsTheFeatureAndItsListenersQueueNothing) {
    Testing::PlacementFixture without;
    MultiplePromotionAction::RegisterPlacements(*without.placements, std::shared_ptr<int>());
    EXPECT_TRUE(Registered(*without.placements).empty());

    Testing::PlacementFixture with;
    MultiplePromotionAction::RegisterPlacements(*with.placements, std::make_shared<int>(25));
    EXPECT_EQ(Registered(*with.placements), (std::set<std::string>{"AppLoaded", "BackToLobby", "MiltiplePromotion"}));
    for (const char* placement : {"AppLoaded", "BackToLobby", "MiltiplePromotion"}) {
        SCOPED_TRACE(placement);
        with.placements->Invoke(placement);
        EXPECT_EQ(with.placements->DefaultQueue()->Count(), 0);
        with.placements->Update();
    }
}

} // namespace
} // namespace Corvella::Tillora
