// The piggy bank's lobby row while its feature is a stand-in.

#include "store/actions/PiggyBank2Action.h"

#include "placements/PlacementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora {
namespace {

TEST(PiggyBank2Action, ItsLobbyRowRegistersWithOrWithoutTheFeatureAndQueuesNothingEvenWhenPending) {
    for (const std::shared_ptr<int>& feature : {std::make_shared<int>(1), std::shared_ptr<int>()}) {
        Testing::PlacementFixture fixture;
        PiggyBank2Action::RegisterPlacements(*fixture.placements, feature);
        std::shared_ptr<Placement> placement;
        ASSERT_TRUE(fixture.placements->TryGetPlacement("BackToLobby", placement));

        PiggyBank2Action::SetPending(true);
        bool ended = false;
        fixture.placements->Invoke("BackToLobby", nullptr, [&](bool cancelled) { ended = !cancelled; });
        EXPECT_EQ(fixture.placements->DefaultQueue()->Count(), 0);
        fixture.placements->Update();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(PiggyBank2Action::IsPending()) << "the flag waits for the feature's own rule";
        PiggyBank2Action::SetPending(false);
    }
}

} // namespace
} // namespace Corvella::Tillora
