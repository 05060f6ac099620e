/*
 * Checks the analytics events that the promotion feature records: their names, the order of their
 * parameters and selected values. The fixture starts one OnePlusOne campaign and empties the event
 * record, then a test calls the feature's senders and reads the record back. Shapes() flattens
 * each event to a line of names, so a parameter that is added, dropped or moved fails a
 * comparison, while Text(i) gives one event with its values for substring checks. Events are
 * addressed by index, so the record has to be cleared after Start() and before the first send.
 */
#include "promotions/threeparted/ThreePartedWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;

class ThreePartedAnalyticsTest : public ::testing::Test, public ThreePartedWorld {
protected:
    ThreePartedAnalyticsTest() {
        // The popup event reports these members as "7;0", so the order written here is not the
        // order sent.
        segments->members = {{0, 0}, {7, 1}};
        auto dto = CampaignOf(5, Type::OnePlusOne, {{1, 11}, {2, 12, true}, {3, 15}});
        dto.s = std::vector<std::int32_t>{0};
        // No aStr is set here, so this number is what the popup event reports as
        // trigger_x_value=25. The last test sets both and gets the text instead.
        dto.aInt = 25;
        dto.d = 3600;
        Configure({dto});
        Start();
        // Clearing after Start() makes index 0 the first event that the test itself sends.
        events->Clear();
    }
    // "name: p1 p2 ..." per event, in order.
    std::vector<std::string> Shapes() const {
        std::vector<std::string> all;
        for (const auto& event : events->Events()) {
            // Each parameter adds a space before its name, so an event reads "name: p1 p2" and the
            // expected strings below begin every group with a space.
            std::string text = event.Name + ":";
            for (const auto& parameter : event.Parameters) {
                text += " " + parameter.Name();
            }
            all.push_back(text);
        }
        return all;
    }
    // at() throws for an index past the last event, so an event that was not sent fails the test
    // instead of reading out of bounds.
    std::string Text(std::size_t i) const { return events->Events().at(i).ToString(); }
    // SendIconClicked() takes no funnel: its event reports source=farm and trigger=icon_clicked
    // rather than the values given here.
    std::shared_ptr<const Funnel> funnel = Funnel::CreateExplicit("f-1", "lobby", "icon", "three_parted_promotion");
};

// Starts with a space so that it can follow "name:" or another group directly. It comes first in
// the promotion events and icon_clicked, and last in the step events offer_opened, offer_clicked
// and offer_completed.
constexpr const char* FunnelGroup = " purchase_funnel_id source trigger type";

TEST_F(ThreePartedAnalyticsTest, PopupOpenedSendsBothHalvesAndTheVisibleOffers) {
    // One call records the two halves of the popup event and then an offer_opened for offer 1
    // alone.
    feature->SendPopupOpened(Active().get(), funnel, "task_9");
    const auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u) << "the gift is locked and the third of a OnePlusOne is never reported";
    EXPECT_EQ(shapes[0], std::string("promotion_popup_opened_a:") + FunnelGroup +
                             " game_funnel_id timer event_id trigger_x_value offers_config segment segments "
                             "promotion_id campaign_name offers_claimed is_completed");
    EXPECT_EQ(shapes[1], "promotion_popup_opened_b: event_id offer_id currency cost purchased status product_id "
                         "offer_1_type offer_1_amount offer_2_type offer_2_amount offer_3_type offer_3_amount");
    EXPECT_EQ(shapes[2], std::string("offer_opened: segment segments promotion_id campaign_name type subtype ordinal "
                                     "source") +
                             FunnelGroup);
    const std::string a = Text(0);
    EXPECT_NE(a.find("trigger_x_value=25"), std::string::npos) << a;
    EXPECT_NE(a.find("segments=7;0"), std::string::npos) << a;
    // event_id is the one parameter name that both halves share, so it is what links them.
    EXPECT_NE(a.find("event_id=" + std::string(32, 'e')), std::string::npos) << a;
    const std::string b = Text(1);
    // Offer 3 is listed in this half although no offer_opened is sent for it. Offer 2 is the gift
    // and reads as free, at cost 0 and locked, until a claim opens it.
    EXPECT_NE(b.find("currency=offer_1:hc;offer_2:free;offer_3:hc;"), std::string::npos) << b;
    EXPECT_NE(b.find("cost=offer_1:9.99;offer_2:0;offer_3:4.99;"), std::string::npos) << b;
    EXPECT_NE(b.find("status=offer_1:unlocked;offer_2:locked;offer_3:unlocked;"), std::string::npos) << b;
    EXPECT_NE(b.find("product_id=offer_1:three.paid;offer_2:three.gift;offer_3:three.six;"), std::string::npos) << b;
    EXPECT_NE(b.find("offer_1_type=reward_1:Coins;"), std::string::npos) << b;
    // All six rewards of the bundle are reported, with no cut such as the four items a Default
    // panel shows.
    EXPECT_NE(b.find("offer_3_amount=reward_1:10;reward_2:1;reward_3:1;reward_4:1;reward_5:1;reward_6:1;"),
              std::string::npos)
        << b;
    EXPECT_NE(Text(2).find("subtype=OnePlusOne"), std::string::npos) << Text(2);
    // This event has the name source twice: once for the placement the caller passes, here task_9,
    // and once in the funnel group.
    EXPECT_NE(Text(2).find("source=task_9"), std::string::npos) << Text(2);
}

TEST_F(ThreePartedAnalyticsTest, OfferEventsListTheirParametersInOrder) {
    const auto* paid = Active()->GetOfferById(1);
    feature->SendOfferClicked(paid, funnel, "task_9");
    feature->AnalyticsSink()->SendOfferPurchased(*paid, funnel.get(), "level_end");
    feature->AnalyticsSink()->SendOfferRewardForVideo(*paid, funnel.get());
    feature->SendPopupClosed(Active().get(), funnel);
    feature->SendIconClicked(Active().get());
    const auto shapes = Shapes();
    // The click and the purchase each record a promotion event and a step event, the other three
    // calls one each: 2 + 2 + 1 + 1 + 1 = 7.
    ASSERT_EQ(shapes.size(), 7u);
    const std::string offerStep = " segment segments promotion_id campaign_name product_id ordinal type subtype action "
                                  "source";
    EXPECT_EQ(shapes[0], std::string("promotion_offer_clicked:") + FunnelGroup +
                             " game_funnel_id timer promotion_id campaign_name price_usd ordinal offer_id currency "
                             "product_id segment segments trigger_x_value offer_1_type offer_1_amount");
    EXPECT_EQ(shapes[1], "offer_clicked:" + offerStep + FunnelGroup);
    EXPECT_EQ(shapes[2], std::string("promotion_purchased:") + FunnelGroup +
                             " game_funnel_id timer payment_code price_usd promotion_id campaign_name ordinal offer_id "
                             "currency product_id segment segments offer_1_type offer_1_amount");
    EXPECT_EQ(shapes[3], "offer_completed:" + offerStep + FunnelGroup);
    EXPECT_EQ(shapes[4], std::string("promotion_watched:") + FunnelGroup +
                             " game_funnel_id timer price_usd promotion_id campaign_name ordinal offer_id currency "
                             "product_id segment segments offer_1_type offer_1_amount");
    EXPECT_EQ(shapes[5], std::string("promotion_popup_closed:") + FunnelGroup +
                             " game_funnel_id timer promotion_id campaign_name segment segments offers_claimed "
                             "is_completed");
    EXPECT_EQ(shapes[6], std::string("icon_clicked:") + FunnelGroup +
                             " game_funnel_id timer promotion_id campaign_name segments segment");
    EXPECT_NE(Text(2).find("payment_code=three_paid"), std::string::npos) << Text(2);
    EXPECT_NE(Text(3).find("source=level_end"), std::string::npos) << Text(3);
    EXPECT_NE(Text(6).find("source=farm, trigger=icon_clicked, type=three_parted_promotion"), std::string::npos)
        << Text(6);
}

TEST_F(ThreePartedAnalyticsTest, TheTextArgumentWinsAndTheTimerNeedsTimeLeft) {
    auto dto = CampaignOf(6, Type::Default, {{1, 11}});
    dto.aInt = 25;
    dto.aStr = "loc_3";
    // The constructor has already started a world with another campaign 5, so this replaces the
    // configuration, and the record must be cleared again after the new Start().
    Configure({CampaignOf(5, Type::Default, {{1, 11}}), dto});
    Start();
    events->Clear();
    std::shared_ptr<ThreePartedPromotionCampaign> waiting;
    ASSERT_TRUE(feature->TryGetAnyCampaign(6, waiting));
    // Campaign 6 must be known to the feature without being the active one, since the timer check
    // below is about a campaign that has no time left.
    ASSERT_NE(waiting, Active());
    // A null funnel leaves the funnel parameters out of the event altogether instead of sending
    // them empty.
    feature->SendPopupOpened(waiting.get(), nullptr, "");
    const std::string a = Text(0);
    EXPECT_NE(a.find("trigger_x_value=loc_3"), std::string::npos) << a;
    EXPECT_EQ(a.find("timer="), std::string::npos) << "a campaign without time left has no timer: " << a;
    EXPECT_EQ(a.find("purchase_funnel_id"), std::string::npos) << a;
}

} // namespace
} // namespace Corvella::Tillora::Testing
