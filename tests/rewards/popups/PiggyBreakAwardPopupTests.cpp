// The piggy bank's break popup through its action: shown with the broken piggy's reward, smashed once by its button,
// closed by itself after its delay, then the reward's collect popup with the thanks header, collected by itself;
// closed any other way, nothing follows.

#include "store/actions/StoreActionTestSupport.h"

#include "rewards/popups/PiggyBreakAwardPopup.h"

#include "player/skus/SkuId.h"

#include "platform/frontend/ScreenReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::PiggyBreakAwardPopup;
using Presentation::PiggyBreakAwardView;
using Strings = std::vector<std::string>;

// Runs the break popup from the game's own template through PiggyBreakPopupAction, with the store
// fixture recording which popups are shown and what the collect popup receives.
class PiggyBreakAwardPopupTest : public StoreActionTest {
protected:
    PiggyBreakAwardPopupTest() {
        // The game's template of the popup.
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The loader must know the popup's layout and be set on the manager before the template is
        // registered and loaded through it.
        PiggyBreakAwardPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::piggy_bank_break_popup, "piggy_bank_break_popup.json");
        // The follow-up is set on the class, not on one action, so it would outlast this test; the
        // destructor sets it back to null.
        PiggyBreakPopupAction::SetRewardFollowUp(Presentation::PiggyBreakRewardCollect);
    }
    ~PiggyBreakAwardPopupTest() override {
        PiggyBreakPopupAction::SetRewardFollowUp(nullptr);
        // Released here, while the fixture's own part still exists, rather than left to a base
        // destructor that runs after it.
        ReleaseScene();
    }

    // Looked up anew on each call, because the manager may drop a hidden popup. The result is null
    // when none is loaded, so tests check it before Smash, which does not.
    PiggyBreakAwardPopup* BreakPopup() {
        return dynamic_cast<PiggyBreakAwardPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::piggy_bank_break_popup));
    }
    void Smash() { BreakPopup()->piggyBreakAwardView->_actionButton->OnClick().Invoke(); }
    Strings Screen() { return Engine::Frontend::ScreenReader::Read(*ui).lines; }
    static SkuBundle Coins(std::int64_t amount) {
        return SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount)};
    }
};

TEST_F(PiggyBreakAwardPopupTest, ASmashClosesThePopupAfterItsDelayAndTheRewardsCollectPopupFollows) {
    const FunnelPtr funnel = Funnel::Create("piggy", "break", "t");
    placements->Invoke(std::make_shared<PiggyBreakPopupAction>(Coins(700), (*placements)["BackToLobby"], funnel), 0);
    Step(3);
    EXPECT_EQ(Shown(), Strings{"piggy_bank_break_popup"});
    PiggyBreakAwardPopup* breakPopup = BreakPopup();
    ASSERT_NE(breakPopup, nullptr);
    // The raw pointer cannot tell whether its object still exists; this one can, and is used for
    // the check after the popup has closed.
    const Engine::ObjectPtr<PiggyBreakAwardPopup> held(breakPopup);
    ASSERT_TRUE(breakPopup->IsShowing());
    const Strings screen = Screen();
    EXPECT_NE(std::find(screen.begin(), screen.end(), "Piggy Bank"), screen.end());
    // Only the end of the line is compared, as the reader puts a bracketed part in front of a
    // button's label.
    EXPECT_NE(std::find_if(screen.begin(), screen.end(), [](const std::string& l) { return l.ends_with("] Smash"); }),
              screen.end());
    ASSERT_NE(breakPopup->Data(), nullptr);
    EXPECT_EQ(breakPopup->Data()->Reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 700);
    EXPECT_TRUE(breakPopup->piggyBreakAwardView->IsBound());

    Smash();
    EXPECT_FALSE(breakPopup->piggyBreakAwardView->IsBound()) << "the piggy breaks once";
    // These 28 steps stay short of the 3 s that run from the smash; the 10 that follow go past
    // them.
    Step(28);
    EXPECT_TRUE(breakPopup->IsShowing()) << "still showing before its 3 s";
    // Empty although the popup is still up: Shown() gives only the popups shown since it was last
    // called.
    EXPECT_EQ(Shown(), Strings{});
    Step(10);
    // The manager may have let go of the hidden popup: it is read through a pointer that knows.
    EXPECT_TRUE(!held || !held->IsShowing());
    EXPECT_EQ(Shown(), Strings{"welcome_back_gift"});
    ASSERT_EQ(rewardPopup->shown.size(), 1u);
    const auto& collect = *rewardPopup->shown[0];
    EXPECT_EQ(collect.HeaderText, "Thank you for your purchase, enjoy!");
    EXPECT_EQ(collect.BodyText, "");
    EXPECT_TRUE(collect.AutoCollect);
    EXPECT_EQ(collect.Bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 700);
}

// Two ways to end without a collect popup: hiding before any smash, and a smash whose reward is
// empty.
TEST_F(PiggyBreakAwardPopupTest, APopupClosedAnyOtherWayShowsNothingMore) {
    placements->Invoke(std::make_shared<PiggyBreakPopupAction>(Coins(300), nullptr, Funnel::CreateDefault()), 0);
    Step(3);
    PiggyBreakAwardPopup* breakPopup = BreakPopup();
    ASSERT_NE(breakPopup, nullptr);
    ASSERT_TRUE(breakPopup->IsShowing());
    PiggyBreakAwardView* view = breakPopup->piggyBreakAwardView.Get();
    breakPopup->Hide(true);
    // Read straight after the hide, before any step in which the manager could let go of the popup
    // and its view.
    EXPECT_FALSE(view->IsBound()) << "hiding lets go of the button";
    Step(10);
    EXPECT_EQ(Shown(), Strings{"piggy_bank_break_popup"});
    EXPECT_TRUE(rewardPopup->shown.empty());

    // A reward-less break shows no collect popup either.
    placements->Invoke(std::make_shared<PiggyBreakPopupAction>(SkuBundle(), nullptr, Funnel::CreateDefault()), 0);
    Step(3);
    ASSERT_NE(BreakPopup(), nullptr);
    Smash();
    // Forty steps pass the whole delay after the smash, so a collect popup would have appeared by
    // now if the empty reward had led to one.
    Step(40);
    EXPECT_EQ(Shown(), Strings{"piggy_bank_break_popup"});
    EXPECT_TRUE(rewardPopup->shown.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
