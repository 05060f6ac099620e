// The VIP subscription offer from its shipped template over the VIP benefits feature of the feature tests' world
// (weekly 11401 with 300 coins and tile 2, monthly 11402 with 1000 coins, yearly 11403 with nothing): the plans and
// their texts, the selection, the one-plan layout, the benefit texts, the purchase and the closing by the started
// subscription.

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/VipBenefitsWorld.h"

#include "store/actions/VipOfferPopupAction.h"
#include "store/popups/SubscriptionOfferPopup.h"
#include "store/popups/SubscriptionOfferScreenServices.h"
#include "ui/items/TileImageController.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using OfferTexts = std::vector<std::string>;

// The VIP world is made before the popups' frames take the thread's context.
struct SubscriptionOfferWorld {
    VipWorld vip;
};

// The order of the bases matters: the VIP world comes first, so it is built before the popup scene
// and destroyed after it. Each test configures a campaign, opens the offer through the store
// action and then reads the popup's own parts.
class SubscriptionOfferPopupTest : public SubscriptionOfferWorld, public StoreActionTest {
protected:
    SubscriptionOfferPopupTest() {
        // The loader must know the offer's layout before the manager builds the popup from the
        // template.
        auto loader = Popups::PopupLayouts::CreateLoader();
        SubscriptionOfferPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::vip_subscription_offer_popup, "subscription_offer_popup.json");
        auto services = std::make_shared<SubscriptionOfferScreenServices>();
        // The three getters read the fixture when they are called, not now. A test can therefore
        // change the saga level or the text direction between two openings.
        services->feature = [this] { return vip.feature; };
        services->sagaMaxLevel = [this] { return sagaMaxLevel; };
        services->rightToLeft = [this] { return rightToLeft; };
        scope_ = std::make_unique<SubscriptionOfferEnvironment::Scope>(services);
        vip.Price(11401, "$2.99", 2.99);
        vip.Price(11402, "$10.00", 10.00);
        vip.Price(11403, "$52.00", 52.00);
    }
    // The scene is released here, while the services' scope and the VIP world that the popup uses
    // still exist. Both are destroyed only after this body has run.
    ~SubscriptionOfferPopupTest() override { ReleaseScene(); }

    // A started feature whose one campaign (for the world's player) offers these plans.
    void StartCampaign(std::vector<std::int32_t> plans, std::vector<std::int32_t> savings) {
        // The 1 is the campaign's id, which comes back in the event lines such as "opened 1". The
        // plans are group ids, not option ids: group 2 stands for option 11402. Savings pair with
        // plans by position.
        auto campaign = VipWorld::CampaignOf(1, VipWorldNotSubscribers, 2.0F);
        campaign.po = std::move(plans);
        campaign.sp = std::move(savings);
        vip.Configure({campaign});
        vip.Start();
    }
    SubscriptionOfferPopup* Open(bool trialEnded = false) {
        // The offer opens by the same action the store uses, so the tests also cover the way from
        // a placement to the popup. The steps let the frames run that bring it on screen.
        placements->Invoke(
            std::make_shared<VipOfferPopupAction>(nullptr, trialEnded, Funnel::Create("store", "b", "t")), 0);
        Step(6);
        auto* popup = dynamic_cast<SubscriptionOfferPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::vip_subscription_offer_popup));
        // A function that returns a value cannot use ASSERT, so a failed opening is only recorded
        // here and may return null. Callers check for null before they use the popup.
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    static std::string TextOf(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
        // A label counts as hidden also when one of its parents is inactive, so the texts of a
        // hidden row read "<hidden>" whatever they hold.
        return label && label->GetGameObject()->ActiveInHierarchy() ? label->Text() : "<hidden>";
    }
    static bool Shows(const Engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    static bool Shows(const Engine::Component* component) {
        return component != nullptr && Shows(component->GetGameObject());
    }
    // Per plan button: "<price> | <period> | <per week> | <badge>", or "-" while hidden.
    static OfferTexts Plans(const SubscriptionOfferPopup& popup) {
        OfferTexts plans;
        for (const auto& button : popup._buttons) {
            // Hidden buttons keep their place in the list as "-", so an expected list also checks
            // which position stayed empty.
            if (!Shows(button.Get())) {
                plans.push_back("-");
                continue;
            }
            plans.push_back(TextOf(button->_priceText) + " | " + TextOf(button->_pricePeriodText) + " | " +
                            TextOf(button->_pricePerPeriodText) + " | " + TextOf(button->_badgeText) +
                            (button->Selected() ? " (selected)" : ""));
        }
        return plans;
    }
    static float BuyScale(const SubscriptionOfferPopup& popup) {
        // The buy button is revealed by its scale: 0 before the first selection, 1 once the reveal
        // has ended. Being active alone would not tell the two apart.
        return popup._buyButton->GetGameObject()->GetTransform()->LocalScale().x;
    }
    static float BottomOffset(const SubscriptionOfferPopup& popup) {
        // The lower edge of the bottom panel tells the one-plan layout from the layout with
        // several plans.
        return popup._bottomPanel->GetComponent<Engine::UI::RectTransform>()->OffsetMin().y;
    }

    std::int32_t sagaMaxLevel = 0;
    bool rightToLeft = false;

private:
    // Declared last, so the scope is the first member to go, before the fields its getters read.
    std::unique_ptr<SubscriptionOfferEnvironment::Scope> scope_;
};

// The badge shows the campaign's number and is not worked out from the prices: a month at 2.31 a
// week is about 23% cheaper than 2.99, yet the badge says 20%. In the second case the 50 belongs
// to position 0, whose group 9 is missing, so it does not move on to the next plan. The second
// position is the selected one in both cases, which makes it 11401 there.
TEST_F(SubscriptionOfferPopupTest, ThePlansShowTheirPricesAndSavingsAndTheSecondStartsSelected) {
    const struct {
        const char* what;
        std::vector<std::int32_t> plans, savings;
        OfferTexts shown;
        std::int32_t selected;
    } cases[] = {
        {"three plans",
         {1, 2, 3},
         {0, 20, 40},
         {"$2.99 | Per Week | <hidden> | <hidden>", "$10.00 | Per Month | 2.31 USD/week | 20% (selected)",
          "$52.00 | Per Year | 1.00 USD/week | 40%"},
         11402},
        // A group missing from the page keeps its button as the layout left it; savings end early.
        {"a missing group",
         {9, 1, 3},
         {50},
         {"-", "$2.99 | Per Week | <hidden> | <hidden> (selected)", "$52.00 | Per Year | 1.00 USD/week | <hidden>"},
         11401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run in one fixture, so the second configures and starts the feature again
        // over the first.
        StartCampaign(c.plans, c.savings);
        SubscriptionOfferPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Plans(*popup), c.shown);
        ASSERT_NE(popup->SelectedOption(), nullptr);
        EXPECT_EQ(popup->SelectedOption()->Id(), c.selected);
        EXPECT_TRUE(Shows(popup->_buttonsContainer.Get()));
        EXPECT_FALSE(Shows(popup->_soloBuyButton.Get()));
        EXPECT_EQ(BottomOffset(*popup), SubscriptionOfferPopup::PlansBottomOffset);
        // The first selection revealed the buy button.
        EXPECT_FLOAT_EQ(BuyScale(*popup), 1.0F);
        EXPECT_EQ(vip.events->lines, OfferTexts{"opened 1"});
        // Cleared so that the next case sees only the line of its own opening.
        vip.events->lines.clear();
        // The popup has to be hidden before the next case opens it, and the hiding takes some
        // frames.
        popup->OnHideButton();
        Step(6);
    }
}

// Pressing a plan's button moves the selection, and the reward texts follow it. The cases run in
// order on one open popup, so the last one also proves that coins and tile shown earlier are taken
// away again.
TEST_F(SubscriptionOfferPopupTest, ASelectedPlanShowsItsSignUpCoinsAndItsTile) {
    StartCampaign({1, 2, 3}, {});
    SubscriptionOfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const struct {
        std::size_t plan;
        std::string coins;
        std::int32_t tile;
    } cases[] = {
        {0, "+ Sign up Bonus <sprite=0> <b><size=150%><color=#db1fd4>300</color></b></size> coins!", 2},
        {1, "+ Sign up Bonus <sprite=0> <b><size=150%><color=#db1fd4>1000</color></b></size> coins!", 0},
        {2, "<hidden>", 0}, // no coins and no tile: both hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        popup->_buttons[c.plan]->_purchaseButton->Press();
        Step();
        // One press leaves exactly one button selected: the pressed one gains the selection and
        // the others lose it.
        for (std::size_t i = 0; i < popup->_buttons.size(); ++i) {
            EXPECT_EQ(popup->_buttons[i]->Selected(), i == c.plan);
        }
        EXPECT_EQ(popup->SelectedOption(), popup->_buttons[c.plan]->Option());
        EXPECT_EQ(TextOf(popup->_coinsRewardText), c.coins);
        EXPECT_EQ(Shows(popup->_tileReward.Get()), c.tile > 0);
        // The tile image is looked at only when a tile is expected; 0 stands for a plan without
        // one.
        if (c.tile > 0) {
            ASSERT_NE(popup->TileImage(), nullptr);
            EXPECT_EQ(popup->TileImage()->TileId(), c.tile);
        }
    }
    // The scale moves over several frames, so it is read after a few steps. The third plan was
    // pressed last and has grown, while the first is back at 1. The scale sits on the mover inside
    // the button, not on the button itself.
    Step(4);
    EXPECT_FLOAT_EQ(popup->_buttons[2]->_mover->GetTransform()->LocalScale().x, SubscriptionOfferButton::SelectedScale);
    EXPECT_FLOAT_EQ(popup->_buttons[0]->_mover->GetTransform()->LocalScale().x, 1.0F);
    EXPECT_FALSE(Shows(popup->_buttons[0]->_selectedBorder.Get()));
    EXPECT_TRUE(Shows(popup->_buttons[2]->_selectedBorder.Get()));
}

// With one plan there is nothing to choose, so the popup selects it by itself and joins price and
// period in one text. Group 2 is option 11402, and the solo button must ask for that option
// without any plan having been pressed.
TEST_F(SubscriptionOfferPopupTest, OnePlanShowsTheSoloLayoutWithItsPriceAndPeriod) {
    StartCampaign({2}, {25});
    SubscriptionOfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shows(popup->_buttonsContainer.Get()));
    EXPECT_FALSE(Shows(popup->_buyButton.Get()));
    EXPECT_TRUE(Shows(popup->_soloBuyButton.Get()));
    EXPECT_EQ(BottomOffset(*popup), SubscriptionOfferPopup::OnePlanBottomOffset);
    EXPECT_EQ(TextOf(popup->_singlePlanPriceText), "$10.00 Per Month");
    ASSERT_NE(popup->SelectedOption(), nullptr);
    EXPECT_EQ(popup->SelectedOption()->Id(), 11402);
    popup->_soloBuyButton->Press();
    Step(4);
    ASSERT_EQ(vip.purchases->asked.size(), 1U);
    EXPECT_EQ(vip.purchases->asked[0].first, 11402);
}

// The popup still opens when the feature has no campaign, but it stays without a selection and its
// buy button is never revealed.
TEST_F(SubscriptionOfferPopupTest, WithoutACampaignNoPlanShowsAndNothingCanBeBought) {
    vip.Configure({});
    vip.Start();
    SubscriptionOfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Plans(*popup), (OfferTexts{"-", "-", "-"}));
    EXPECT_EQ(BuyScale(*popup), 0.0F);
    EXPECT_EQ(popup->SelectedOption(), nullptr);
    // Called directly because the button cannot be seen at scale 0. Without a selected option it
    // must ask for no purchase, write no event and leave the popup open.
    popup->BuyVipAccess();
    Step(4);
    EXPECT_TRUE(vip.purchases->asked.empty());
    EXPECT_TRUE(vip.events->lines.empty());
    EXPECT_TRUE(popup->IsShowing());
}

// The second case changes trial and direction together. Right to left, the tile text gets a prefix
// of size 0, which takes no visible room, while the other three texts stay the same in both cases.
TEST_F(SubscriptionOfferPopupTest, TheBenefitTextsAndTheHeaderFollowTheSagaTheTrialAndTheDirection) {
    StartCampaign({1, 2}, {});
    sagaMaxLevel = 200;
    const struct {
        bool trialEnded, rightToLeft;
        std::string tile;
    } cases[] = {
        {false, false, "VIP exclusive <color=#db1fd4><uppercase>tile</uppercase></color>"},
        {true, true, "<size=0>\xD7\x99</size>VIP exclusive <color=#db1fd4><uppercase>tile</uppercase></color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightToLeft);
        // Set before the opening, since the texts are checked as the opening left them.
        rightToLeft = c.rightToLeft;
        SubscriptionOfferPopup* popup = Open(c.trialEnded);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->_levelsText), "Unlock <color=#db1fd4>200 VIP</color> levels");
        EXPECT_EQ(TextOf(popup->_noAdsText), "<color=#db1fd4>No Ads</color> anytime anywhere");
        EXPECT_EQ(TextOf(popup->_doubleRewardsText), "VIP get <color=#db1fd4>DOUBLE</color> rewards");
        EXPECT_EQ(TextOf(popup->_vipTileText), c.tile);
        // One of the two headers shows at a time, chosen by the flag the action carried.
        EXPECT_EQ(Shows(popup->_trialCompletedHeader.Get()), c.trialEnded);
        EXPECT_EQ(Shows(popup->_defaultHeader.Get()), !c.trialEnded);
        popup->OnHideButton();
        Step(6);
    }
}

// Two showings are needed: the first hiding shrinks the window, and only the second opening can
// show that the scale and the animator state were put back.
TEST_F(SubscriptionOfferPopupTest, HidingPlaysTheOutStateAndTheNextShowingStartsFromTheWindowsRest) {
    StartCampaign({1, 2}, {0, 25});
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        SubscriptionOfferPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        Engine::UI::RectTransform* window = popup->animContainer.Get();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(popup->AnimatorState(), "");
        EXPECT_FLOAT_EQ(window->LocalScale().x, 1.0F) << "shown at its rest";
        popup->OnHideButton();
        EXPECT_EQ(popup->AnimatorState(), SubscriptionOfferPopup::OutState);
        // One step lands in the middle of the movement, so the scale must lie strictly between the
        // rest at 1 and the final OutScale. A jump to the end would fail here.
        Step(1);
        EXPECT_LT(window->LocalScale().x, 1.0F);
        EXPECT_GT(window->LocalScale().x, SubscriptionOfferPopup::OutScale);
        Step(10);
        // The popup is looked up again and the old pointer is not used, since it may be gone after
        // hiding. Both a released popup and a loaded one that no longer shows pass.
        const auto* hidden = manager->GetPopupByIdIfLoaded(Popups::PopupID::vip_subscription_offer_popup);
        EXPECT_FALSE(hidden != nullptr && hidden->IsShowing());
    }
}

// A purchase refused offline leaves the offer open under the message it opens, which is drawn over it although the
// shipped message popup's order (100) lies under the offer's 520.
TEST_F(SubscriptionOfferPopupTest, TheMessageOfAPurchaseRefusedOfflineIsDrawnOverTheOpenOffer) {
    // The message popup gets a canvas of its own with the low order, so that the test sees the
    // order being raised.
    auto* canvas = messagePopup->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(100);
    StartCampaign({1, 2}, {0, 25});
    SubscriptionOfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The network goes away only after the opening, so the refusal comes from the purchase and not
    // from the offer.
    network->reachable = false;
    popup->BuyVipAccess();
    Step(4);
    EXPECT_TRUE(vip.purchases->asked.empty());
    EXPECT_TRUE(messagePopup->IsShowing());
    EXPECT_TRUE(popup->IsShowing());
    // One above the offer's 520 is enough to be drawn over it; the offer's own order stays as it
    // was.
    EXPECT_EQ(canvas->SortingOrder(), 521);
    EXPECT_EQ(popup->GetComponent<Engine::UI::Canvas>()->SortingOrder(), 520);
}

// The purchase has two moments, the store's answer and the delivery of the subscription, and the
// test looks at the popup after each. Closing on the first would hide the offer before the player
// has anything.
TEST_F(SubscriptionOfferPopupTest, ABoughtPlanClosesTheOfferOnlyOnceTheSubscriptionStartedThenItsRewardShows) {
    StartCampaign({1, 2}, {0, 25});
    SubscriptionOfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Takes what was shown so far, so that the later check lists only the popups that come after
    // the purchase.
    Shown();
    const std::int64_t coins = vip.Amount(SkuId::Coins);
    // No plan was pressed: the second one is selected from the opening, so the button buys 11402.
    popup->_buyButton->Press();
    Step(4);
    ASSERT_EQ(vip.purchases->asked.size(), 1U);
    EXPECT_EQ(vip.purchases->asked[0].first, 11402);
    EXPECT_EQ(vip.purchases->asked[0].second, std::string()); // the empty payload
    EXPECT_EQ(vip.events->lines, (OfferTexts{"opened 1", "clicked 1"}));
    // The store answered, the purchase manager has not handed the subscription over yet.
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->_buyButton->Interactable());
    // Delivery starts the subscription, and that is what closes the offer and brings up its
    // reward.
    vip.Deliver(11402);
    Step(10);
    // Asked again: the manager may have released the popup once hidden.
    const auto* after = manager->GetPopupByIdIfLoaded(Popups::PopupID::vip_subscription_offer_popup);
    EXPECT_FALSE(after != nullptr && after->IsShowing());
    EXPECT_EQ(Shown(), OfferTexts{"welcome_back_gift"});
    // Granted once, by the feature.
    EXPECT_EQ(vip.Amount(SkuId::Coins), coins + 1000);
}

} // namespace
} // namespace Corvella::Tillora::Testing
