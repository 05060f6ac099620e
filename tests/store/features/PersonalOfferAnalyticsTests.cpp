// The personal offers' funnel events as the analytics receive them: the offer's id, trigger and campaign, the
// option, the time left and the segment, and the placement of a purchase when it names one.

#include "PersonalOfferWorld.h"

#include "store/features/PersonalOfferAnalytics.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// Runs the real analytics against a recorder, inside the shared offer world. The recorder is a
// member with an initializer, so it already exists when the constructor body hands it to the
// analytics.
class PersonalOfferAnalyticsTest : public ::testing::Test, public PersonalOfferWorld {
protected:
    PersonalOfferAnalyticsTest() {
        analytics = std::make_shared<PersonalOfferAnalytics>(
            PersonalOfferAnalyticsServices{.Events = recorder, .GameFunnelId = [] { return std::string("game-7"); }});
        auto record = OfferOf(PersonalOfferDef{.id = 4, .tt = 60});
        // This 51 comes back as segment=51 in the created event checked below.
        record.s = std::vector<std::int32_t>{51};
        Configure(std::vector<PersonalOfferCampaignDto>{record});
        Start();
    }
    // One text per event in the order recorded, so an index here matches the same index in
    // EventNames.
    Strings Lines() const {
        Strings lines;
        for (const auto& event : recorder->Events()) {
            lines.push_back(event.ToString());
        }
        return lines;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> recorder =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
};

TEST_F(PersonalOfferAnalyticsTest, TheFunnelEventsCarryTheOfferItsOptionTimeAndSegment) {
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(feature->TryGetOffer(PersonalOfferTrigger::OutOfCoins,
                                     Funnel::CreateExplicit("f-1", "lobby", "t", "po"), offer));
    feature->SendOfferOpened(*offer, "OutOfCoins", Funnel::CreateExplicit("f-1", "lobby", "t", "po"));
    // Buys the same option twice, first with a placement and then without. The second purchase is
    // reported too, although the state is already bought.
    Deliver(10201, 500, std::string("OutOfCoins"));
    Deliver(10201, 500, std::nullopt);
    const Strings lines = Lines();
    // One event for the creation, two for the opening and two for each purchase make seven. The
    // assertion stops the test on any other sequence, so the indexes up to 6 below are in range.
    ASSERT_EQ(recorder->EventNames(),
              (Strings{"personal_offer_created", "personal_offer_opened", "offer_opened", "personal_offer_purchased",
                       "offer_completed", "personal_offer_purchased", "offer_completed"}))
        << "each purchase of the state's option is reported";
    EXPECT_NE(lines[0].find("game_funnel_id=game-7"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("po_ID=4, po_trigger=OutOfCoins, campaign_name=Offer 4"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("payment_option_ID=10201"), std::string::npos) << lines[0];
    // The offer has just started with its full 60 minutes left, reported in seconds: 60 * 60 =
    // 3600.
    EXPECT_NE(lines[0].find("timer=3600, segment=51"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("type=personal, subtype=default, source=OutOfCoins"), std::string::npos) << lines[2];
    // The source is the last field of the text. Index 4 is the completion with a placement and
    // index 6 the one without, where the field is left out altogether.
    EXPECT_TRUE(lines[4].ends_with("campaign_name=Offer 4, source=OutOfCoins)")) << lines[4];
    EXPECT_TRUE(lines[6].ends_with("campaign_name=Offer 4)")) << "a purchase without placement: " << lines[6];
}

} // namespace
} // namespace Corvella::Tillora::Testing
