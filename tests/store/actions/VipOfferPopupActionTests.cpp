// The VIP offer's placement action over the store actions' fixture, with a probe of the offer popup that the test
// closes with its out-data and a saga step that writes into the journal.

#include "store/actions/VipOfferPopupAction.h"

#include "StoreActionTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using OfferStrings = std::vector<std::string>;

// Opens the VIP offer through its action, closes it with chosen out-data and reads from the
// journal what followed. The offer probe stays open until the test hides it, and the follow-up
// stub turns a lambda into the next action. A full run therefore goes offer, reward, follow-up,
// then whatever was queued, with steps dropping out when the out-data or the follow-up lacks them.
// The follow-up comes either with the action or from a static setting, which outlives a single
// test and so has to be put back to null.
class SubscriptionOfferProbe final
    : public Popups::GenericPopup<SubscriptionOfferPopupInData, SubscriptionOfferPopupOutData> {
public:
    std::vector<bool> trialStates;

protected:
    void OnShowing(std::shared_ptr<SubscriptionOfferPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        // Null in-data counts as false. The flag must be read before the next line moves the
        // pointer away.
        trialStates.push_back(inData && inData->IsTrialCompletedState);
        GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    }
};

class SagaStepAfterSubscription final : public IVipSubscriptionFollowUp {
public:
    explicit SagaStepAfterSubscription(std::function<UiActionPtr()> make) : make_(std::move(make)) {}
    // Both arguments are ignored. Each call runs the callable again, so the stub can serve several
    // offers.
    UiActionPtr MakeAfterSubscriptionAction(std::shared_ptr<Placement>,
                                            std::shared_ptr<const Corvella::Funnel>) const override {
        return make_();
    }

private:
    std::function<UiActionPtr()> make_;
};

class VipOfferPopupActionTest : public StoreActionTest {
protected:
    VipOfferPopupActionTest() {
        offer = ScenePopup<SubscriptionOfferProbe>(Popups::PopupID::vip_subscription_offer_popup);
    }
    SubscriptionOfferProbe* offer = nullptr;
};

TEST_F(VipOfferPopupActionTest, ASubscriptionStartedShowsItsRewardThenTheSagaStepAheadOfTheRest) {
    struct Case {
        const char* name;
        std::shared_ptr<SubscriptionOfferPopupOutData> outData;
        bool cancelled;
        bool sagaStep;
        bool trialEnded;
        OfferStrings after;
    };
    const auto coins = [](std::int64_t amount) {
        return SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount)};
    };
    // The reward needs both a started subscription and a bundle: 500 coins without a subscription
    // bring nothing, and a subscription with an empty bundle goes straight to the saga step.
    const Case cases[] = {
        {"closed", nullptr, true, true, false, {"ran queued"}},
        {"no subscription",
         std::make_shared<SubscriptionOfferPopupOutData>(false, coins(500)),
         false,
         true,
         false,
         {"ran queued"}},
        {"subscribed",
         std::make_shared<SubscriptionOfferPopupOutData>(true, coins(500)),
         false,
         true,
         true,
         {"welcome_back_gift", "ran saga", "ran queued"}},
        {"subscribed without a bundle",
         std::make_shared<SubscriptionOfferPopupOutData>(true, SkuBundle()),
         false,
         true,
         false,
         {"ran saga", "ran queued"}},
        {"subscribed without a saga",
         std::make_shared<SubscriptionOfferPopupOutData>(true, coins(500)),
         false,
         false,
         true,
         {"welcome_back_gift", "ran queued"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewardPopup->shown.clear();
        const FunnelPtr funnel = Funnel::Create("StorePopupRedesign", "button_clicked", "VIPSubscription");
        // Stays null in the last case. This test sets no follow-up for every offer, so nothing
        // takes its place.
        std::shared_ptr<const IVipSubscriptionFollowUp> saga;
        if (c.sagaStep) {
            // The action is made only when the offer's action asks for it, so "ran saga" shows
            // both that it was asked for and that the result was run.
            saga = std::make_shared<SagaStepAfterSubscription>([this] { return Ran("saga"); });
        }
        placements->Invoke(std::make_shared<VipOfferPopupAction>(nullptr, c.trialEnded, funnel, saga), 0);
        Step(4);
        ASSERT_TRUE(offer->IsShowing());
        // Queued while the offer shows: what the subscription brings still comes first.
        placements->Invoke(Ran("queued"), 0);
        offer->Hide(c.cancelled, c.outData, nullptr);
        // Long enough for the reward to close itself and for the saga step and the queued action
        // to run after it.
        Step(20);
        OfferStrings shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "vip_subscription_offer_popup");
        // Drops the offer's own entry, leaving what came after its closing.
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.after);
        // Only the cases with a subscription and coins get here. The probe was emptied at the top
        // of the loop, so the one entry is this case's reward.
        if (!c.after.empty() && c.after.front() == "welcome_back_gift") {
            ASSERT_EQ(rewardPopup->shown.size(), 1U);
        }
    }
    // trialStates is not cleared between cases, so it holds one entry per case in table order.
    // Only "subscribed" and "subscribed without a saga" pass true, and an offer shown twice would
    // break the comparison as well.
    EXPECT_EQ(offer->trialStates, (std::vector<bool>{false, false, true, false, true}))
        << "the in-data carries the trial-ended state";
}

// An offer made without the saga's step (the store's VIP card) takes the one the saga set for every offer; its own
// step goes first, and once the saga took its step back nothing follows.
TEST_F(VipOfferPopupActionTest, AnOfferWithoutItsOwnSagaStepTakesTheOneTheSagaSetForEveryOffer) {
    struct Case {
        const char* name;
        bool own;
        bool set;
        OfferStrings after;
    };
    // No action is queued behind the offer in this test, so the lists hold just what the
    // subscription brought.
    const Case cases[] = {
        {"the saga's step for every offer", false, true, {"welcome_back_gift", "ran every offer's saga"}},
        {"its own step first", true, true, {"welcome_back_gift", "ran its own saga"}},
        {"no step set", false, false, {"welcome_back_gift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every case, with null too, because the static setting would otherwise carry
        // over from the case before.
        VipOfferPopupAction::SetSubscriptionFollowUp(
            c.set ? std::make_shared<SagaStepAfterSubscription>([this] { return Ran("every offer's saga"); })
                  : nullptr);
        std::shared_ptr<const IVipSubscriptionFollowUp> own;
        if (c.own) {
            own = std::make_shared<SagaStepAfterSubscription>([this] { return Ran("its own saga"); });
        }
        placements->Invoke(std::make_shared<VipOfferPopupAction>(
                               nullptr, false, Funnel::Create("StorePopupRedesign", "button_clicked", "VIP"), own),
                           0);
        Step(4);
        ASSERT_TRUE(offer->IsShowing());
        // Every case closes as a subscription with 300 coins, so the reward comes first in all
        // three and only the follow-up differs.
        offer->Hide(false,
                    std::make_shared<SubscriptionOfferPopupOutData>(
                        true, SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300)}),
                    nullptr);
        Step(20);
        OfferStrings shown = Shown();
        ASSERT_FALSE(shown.empty());
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.after);
    }
    // The last case already leaves null. Resetting here keeps that true if the cases are
    // reordered, which matters because the lambdas capture this fixture and must not be called
    // after it is gone.
    VipOfferPopupAction::SetSubscriptionFollowUp(nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
