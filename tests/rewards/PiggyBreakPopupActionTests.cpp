// The break popups of deferred piggy rewards: each of the six moments of the flow empties the queue, one popup
// per reward in arrival order, behind everything else queued there.

#include "placements/PlacementTestSupport.h"

#include "rewards/PiggyBreakPopupAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The deferred rewards are one static list shared by every test in the process. It is emptied
// before and after each test, so that a test which stops halfway leaves nothing for the next.
class PiggyBreakPopupActionTest : public ::testing::Test {
protected:
    PiggyBreakPopupActionTest() { PiggyBreakPopupAction::DeferredRewards().clear(); }
    ~PiggyBreakPopupActionTest() override {
        PiggyBreakPopupAction::DeferredRewards().clear();
        fixture.placements->Dispose();
    }

    Testing::PlacementFixture fixture;
};

// Collects what Invoke queued into a list of names and bundle texts, so that one comparison covers
// the order, the number of popups and their rewards.
TEST_F(PiggyBreakPopupActionTest, EachMomentOfTheFlowShowsTheWaitingRewardsLastAndInArrivalOrder) {
    for (const std::string placement :
         {"AppLoaded", "BackToLobby", "LevelStarted", "LevelCompleted", "PiggyBankClosed", "Store"}) {
        SCOPED_TRACE(placement);
        // A new fixture for each moment keeps the registrations and queue entries of one pass out
        // of the next.
        Testing::PlacementFixture flow;
        // Another row that queues at the lowest priority but one, registered after the break popups.
        PiggyBreakPopupAction::RegisterPlacements(*flow.placements);
        const auto other = flow.Action("other");
        // The break popups use the lowest priority there is, and this one is a single step above.
        // It is registered later yet must come first, which shows that the priority decides and
        // not the order of registration.
        flow.QueueOn(placement, {{other, std::numeric_limits<std::int32_t>::min() + 1}});
        // The two bundles differ, so their texts show which arrived first.
        PiggyBreakPopupAction::DeferredRewards().push_back(SkuBundle{SkuItem(1, 500)});
        PiggyBreakPopupAction::DeferredRewards().push_back(SkuBundle{SkuItem(1, 900), SkuItem(7, 2)});
        const auto funnel = Funnel::Create("piggy", "deferred", "purchase");

        const auto queue = flow.placements->Invoke(placement, std::make_shared<PlacementArgs>(funnel));

        ASSERT_TRUE(queue);
        std::vector<std::string> order;
        for (const auto& item : *queue) {
            const auto* piggy = dynamic_cast<const PiggyBreakPopupAction*>(item.Action.get());
            if (!piggy) {
                // An action that is neither kind becomes "?" and makes the comparison of the order
                // fail below.
                order.push_back(item.Action == other ? "other" : "?");
                continue;
            }
            order.push_back(piggy->Reward().ToString());
            EXPECT_EQ(item.Priority, std::numeric_limits<std::int32_t>::min());
            EXPECT_EQ(piggy->PopupId(), Popups::PopupID::piggy_bank_break_popup);
            EXPECT_FALSE(piggy->RequiresInternet());
            ASSERT_TRUE(piggy->GetPlacement());
            // The popup has to carry the moment and the funnel of this call, since the reward was
            // deferred without either.
            EXPECT_EQ(piggy->GetPlacement()->Id(), placement);
            EXPECT_EQ(piggy->Funnel(), funnel);
            const auto data = std::dynamic_pointer_cast<PiggyBreakPopupInOutData>(piggy->PopupInData());
            ASSERT_TRUE(data);
            EXPECT_EQ(data->Reward, piggy->Reward());
        }
        EXPECT_THAT(order, ElementsAre("other", SkuBundle{SkuItem(1, 500)}.ToString(),
                                       SkuBundle{SkuItem(1, 900), SkuItem(7, 2)}.ToString()));
        // No popup has been run at this point: Invoke itself takes the rewards out of the shared
        // list when it queues them.
        EXPECT_THAT(PiggyBreakPopupAction::DeferredRewards(), IsEmpty());
        flow.placements->Dispose();
    }
}

// Follows one reward through three moments: a foreign one that must not touch it, the first
// fitting one that takes it, and a second fitting one that must find nothing.
TEST_F(PiggyBreakPopupActionTest, ARewardIsShownOnceAndOnlyAtItsMoments) {
    PiggyBreakPopupAction::RegisterPlacements(*fixture.placements);
    PiggyBreakPopupAction::DeferredRewards().push_back(SkuBundle{SkuItem(1, 500)});

    // A moment that is not one of the six leaves the reward waiting.
    (*fixture.placements)["LevelQuit"];
    const auto quit = fixture.placements->Invoke("LevelQuit");
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->ToArray().empty());
    EXPECT_EQ(PiggyBreakPopupAction::DeferredRewards().size(), 1u);

    const auto first = fixture.placements->Invoke("Store");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ToArray().size(), 1u);
    // Empties the first queue, so nothing left in it can account for what the next moment returns.
    first->Clear();
    const auto second = fixture.placements->Invoke("BackToLobby");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ToArray().empty()) << "the reward was shown a second time";
}

} // namespace
} // namespace Corvella::Tillora
