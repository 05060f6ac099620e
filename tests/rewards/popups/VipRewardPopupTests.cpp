// The VIP double-reward popup from its shipped template on a manual tween clock: the base amount and the
// multiplier before the amount, the item's start, its flight to the registry's target, the close, and a second
// showing that starts as the first did.

#include "RewardPopupsTestSupport.h"

#include "rewards/popups/VipRewardPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::VipFlyItem;
using Presentation::VipRewardPopup;

// Shows the popup for a bundle and a multiplier, then advances time in steps chosen to fall just
// before and just after each stage. The tests read the stages from the items' texts and animator
// states, and the landings from the fly target's event. A test that follows a flight adds its
// target and sets the balance before showing the popup. The popup's item pool is shared by its
// showings, so the tests also check what a hide gives back and what a second showing starts from.
class VipRewardPopupTest : public RewardPopupsTest {
protected:
    VipRewardPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        VipRewardPopup::RegisterLayout(*loader, TestAssets());
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::vip_double_reward_popup, "vip_double_reward_popup.json");
    }
    VipRewardPopup* Show(SkuBundle bundle, float multiplier) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value; the callers assert on the pointer instead.
        EXPECT_TRUE(manager->Show(Popups::PopupID::vip_double_reward_popup,
                                  std::make_shared<VipDoubleRewardPopupInData>(std::move(bundle), multiplier, true)));
        // This short step counts towards the later times: the checks after 0.15 s and 0.1 s more
        // fall at 0.16 s and 0.26 s, on either side of the start at 0.2 s.
        RunFor(0.01);
        return dynamic_cast<VipRewardPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::vip_double_reward_popup));
    }
    static std::string Main(VipFlyItem* item) { return item->MainText->Text(); }
};

TEST_F(VipRewardPopupTest, FormatsTheMultiplierWithUpToTwoDecimalsAndRoundsTheClipToWholeFrames) {
    EXPECT_EQ(VipRewardPopup::MultiplierText(2), "x2");
    EXPECT_EQ(VipRewardPopup::MultiplierText(1.5f), "x1.5");
    // The float nearest to 1.255 lies just below it, so two decimals give 1.25 and not 1.26.
    EXPECT_EQ(VipRewardPopup::MultiplierText(1.255f), "x1.25");
    EXPECT_FLOAT_EQ(VipRewardPopup::RoundedClipLength({"in", 60, 0.5f, false}), 0.5f);
    // 2.5 and 3.5 frames: a tie goes to the even number of frames.
    EXPECT_FLOAT_EQ(VipRewardPopup::RoundedClipLength({"in", 2, 1.25f, false}), 1.0f);
    // 1.75 s at 2 frames per second is 3.5 frames, which becomes 4 frames or 2.0 s. Rounding
    // halves up would give the same here; only the 2.5 frames above, going down to 2, tell the two
    // rules apart.
    EXPECT_FLOAT_EQ(VipRewardPopup::RoundedClipLength({"in", 2, 1.75f, false}), 2.0f);
}

TEST_F(VipRewardPopupTest, ShowsTheBaseAmountThenTheAmountThenFliesItToItsTarget) {
    struct Case {
        std::int64_t amount;
        float multiplier;
        const char* base;
        const char* shown;
    };
    SKUFlyTargetUI* coins = AddTarget("HudCoins", {SkuId::Coins});
    balances->amounts[SkuId::Coins] = 1000;
    std::vector<std::int64_t> reached;
    auto arrivals = coins->SkuReachedTarget.Subscribe(
        [&reached](SKUFlyTargetUI&, const SkuItem& item) { reached.push_back(item.Amount); });
    // The base is the amount divided by the multiplier with the fraction cut off: 300 / 2 = 150,
    // and 100 / 1.5 = 66.67 gives 66.
    for (const Case c : {Case{300, 2, "+150", "x2"}, Case{100, 1.5f, "+66", "x1.5"}}) {
        SCOPED_TRACE(c.shown);
        reached.clear();
        // Closing may destroy the popup, so it is held by a pointer that can be tested afterwards.
        // The raw item pointer below is used only while the popup is open.
        const Engine::ObjectPtr<VipRewardPopup> popup =
            Engine::ObjectPtr<VipRewardPopup>(Show(SkuBundle{Item(SkuId::Coins, c.amount)}, c.multiplier));
        ASSERT_TRUE(popup);
        ASSERT_EQ(popup->ShownItems().size(), 1u);
        VipFlyItem* item = popup->ShownItems()[0];
        EXPECT_EQ(Main(item), c.base);
        EXPECT_EQ(item->MultiplierText->Text(), c.shown);
        RunFor(0.15);
        EXPECT_FALSE(item->MainAnimator->GetAnimator().IsInState(VipFlyItem::InState));
        RunFor(0.1);
        EXPECT_TRUE(item->MainAnimator->GetAnimator().IsInState(VipFlyItem::InState)) << "started after 0.2 s";
        // The balance of 1000 already includes the reward, so the counter starts below it, at 700
        // for the first case and 900 for the second.
        EXPECT_EQ(coins->CounterStartValue(), 1000 - c.amount);
        RunFor(1.0);
        EXPECT_EQ(Main(item), "+" + std::to_string(c.amount)) << "the amount 1 s after the start";
        EXPECT_TRUE(reached.empty());
        // The "in" clip (0.5 s), then the arc (0.6 s).
        RunFor(1.2);
        EXPECT_EQ(reached, std::vector<std::int64_t>{c.amount});
        // About 2.46 s have passed. The item landed near 0.2 + 1.0 + 0.5 + 0.6 = 2.3 s and the
        // close is due 0.4 s later, near 2.7 s, so the popup must still be open here and gone at
        // 3.06 s.
        EXPECT_TRUE(popup->IsShowing());
        RunFor(0.6);
        EXPECT_TRUE(!popup || !popup->IsShowing()) << "closed 0.4 s after the last item has landed";
        RunFor(0.5);
    }
}

TEST_F(VipRewardPopupTest, EachItemStartsLaterAndASecondShowingStartsAsTheFirstDid) {
    Engine::ObjectPtr<VipRewardPopup> popup = Engine::ObjectPtr<VipRewardPopup>(
        Show(SkuBundle{Item(SkuId::Coins, 20), Item(SkuId::Shovel, 2), Item(SkuId::Moves, 3)}, 2));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ShownItems().size(), 2u) << "a SKU without a picture is left out";
    // 0.2 s plus 0.3 s for each of the two items shown; the SKU left out adds no delay.
    EXPECT_FLOAT_EQ(popup->GlobalDelay(), 0.8f);
    EXPECT_FLOAT_EQ(popup->_skusPoolRoot->Spacing(), -420) << "three items tighten the row";
    popup->Hide(true);
    RunFor(1.0);
    ASSERT_FALSE(manager->HasActivePopups());

    popup.Reset(Show(SkuBundle{Item(SkuId::Coins, 20)}, 2));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->ShownItems().size(), 1u);
    VipFlyItem* item = popup->ShownItems()[0];
    RunFor(0.25);
    EXPECT_TRUE(item->MainAnimator->GetAnimator().IsInState(VipFlyItem::InState))
        << "the second showing's first item starts after 0.2 s too";
    // 0.2 + 0.3 for one item. A delay carried over from the first showing would have gone on from
    // 0.8.
    EXPECT_FLOAT_EQ(popup->GlobalDelay(), 0.5f);
}

TEST_F(VipRewardPopupTest, AHiddenPopupsItemsGoBackToThePoolAndLandNowhere) {
    SKUFlyTargetUI* coins = AddTarget("HudCoins", {SkuId::Coins});
    int reached = 0;
    auto arrivals = coins->SkuReachedTarget.Subscribe([&reached](SKUFlyTargetUI&, const SkuItem&) { ++reached; });
    const Engine::ObjectPtr<VipRewardPopup> popup =
        Engine::ObjectPtr<VipRewardPopup>(Show(SkuBundle{Item(SkuId::Coins, 20), Item(SkuId::Shovel, 2)}, 2));
    ASSERT_TRUE(popup);
    // The pool holds three items, two of them in use. All three must be back as soon as Hide
    // returns, with no frame run in between.
    EXPECT_EQ(popup->AvailableItems(), 1u);
    RunFor(0.5);
    popup->Hide(true);
    EXPECT_EQ(popup->AvailableItems(), 3u);
    // Longer than a whole flight of about 2.3 s, so an animation that survived the hide would have
    // reached the target by now.
    RunFor(3.0);
    EXPECT_EQ(reached, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
