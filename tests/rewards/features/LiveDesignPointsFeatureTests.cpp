// The design points on a manual clock and the player's real inventory: the one milestone rule, the bar following
// the DesignPoint SKU (clamped, choices against offers), the windows and the campaign's end, the saved state with
// the milestones paid, and "design_pts_awarded".

#include "rewards/features/LiveDesignPointsFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

constexpr auto PointsCoins = static_cast<std::int64_t>(SkuId::Coins);
// Seven days in seconds, 7 * 86400. It is the length of one points window in the test campaigns.
constexpr std::int64_t Week = 604800;

// The parts of a campaign that the tests vary. A default shape is a campaign that began an hour
// ago with a bar of 100 points, so a milestone's percent equals the points it needs.
struct DesignPointsShape {
    std::int32_t maxPoints = 100;
    std::vector<std::int32_t> percents = {25, 50, 100};
    // Relative to now, in seconds.
    std::int64_t startIn = -3600;
    // Thirty days, longer than the one week window, so by default a window runs out well before
    // the campaign does.
    std::int64_t endIn = 30 * 86400;
    std::int32_t id = 1;
};

// Turns a shape into a full campaign. The current time is passed in because the config holds
// absolute timestamps while the shape holds offsets.
DesignPointsCampaignDto PointsCampaign(const DesignPointsShape& shape, std::int64_t now) {
    DesignPointsCampaignDto campaign;
    campaign.id = shape.id;
    campaign.sg = Segments::LogicGate::And;
    campaign.st = now + shape.startIn;
    campaign.et = now + shape.endIn;
    campaign.d = static_cast<std::uint32_t>(Week);
    campaign.mpc = shape.maxPoints;
    campaign.pr.emplace();
    std::int32_t prid = 0;
    for (const std::int32_t percent : shape.percents) {
        DesignPointsProgressRewardDto reward;
        // Reward ids count up from 1 in the order of the percents.
        reward.prid = ++prid;
        reward.pp = percent;
        reward.prt = percent == 100 ? DesignPointsRewardGiftType::Final : DesignPointsRewardGiftType::Blue;
        // The coins are ten times the percent, 250 for 25 and 500 for 50, so an amount paid shows
        // which milestone it came from.
        reward.reward.skus = std::vector<std::int64_t>{PointsCoins, percent * 10};
        campaign.pr->push_back(reward);
    }
    campaign.pi.emplace();
    // The one selectable item: choosing id 1 gives 30 points and 5 coins. Any other id is unknown
    // to the campaign.
    DesignPointsItemDto item;
    item.iid = 1;
    item.ip = 30;
    item.reward.skus = std::vector<std::int64_t>{PointsCoins, 5};
    campaign.pi->push_back(item);
    return campaign;
}

// The value of one parameter in an event's text "name(p1=v1, p2=v2)"; empty when absent.
std::string Parameter(const std::string& event, const std::string& name) {
    // The key is looked up with the bracket or space that stands before it, so that a name which
    // ends another name is not found inside it: pts does not match current_pts.
    const std::string key = name + "=";
    std::size_t at = event.find("(" + key);
    at = at == std::string::npos ? event.find(" " + key) : at;
    if (at == std::string::npos) {
        return {};
    }
    // Skips the leading bracket or space as well as the key. In "e(a=1, b=2)" the match for b is
    // at 6, the value starts at 6 + 2 + 1 = 9 and ends at the bracket at 10, which gives "2". A
    // value that holds a comma would be cut there.
    at += key.size() + 1;
    const std::size_t end = event.find_first_of(",)", at);
    return event.substr(at, end - at);
}

// The fixture for the design points: a served config, a recording analytics provider and the
// feature under test. Points reach the feature through the player's inventory, and results are
// read from the feature, the saved text and the recorded events.
struct DesignPointsWorld : ::testing::Test, FeatureTestWorld {
    // The members are built before this body runs, so the segments, records and analytics handed
    // over here already exist. A default campaign is in place, and tests that need another one
    // call Configure before Start.
    DesignPointsWorld() {
        AppCatalog();
        Serve(segments, records);
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        Configure({DesignPointsShape{}});
    }

    std::int64_t Now() const { return DateTimeUtility::ToUnixTimestamp(clock->UtcNow()); }
    // Replaces the whole config. The offsets are resolved against the clock at this moment, so
    // advancing the clock later moves time through the campaign and does not shift its dates.
    void Configure(const std::vector<DesignPointsShape>& shapes) {
        records->config = std::make_shared<DesignPointsConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        for (const auto& shape : shapes) {
            records->config->c->push_back(PointsCampaign(shape, Now()));
        }
    }
    std::shared_ptr<LiveDesignPointsFeature> Start() {
        // The old feature is released before the new one is built, so the two are not held side by
        // side on the same player. The player and the saved state stay, which makes a second Start
        // act as a restart of the app.
        feature.reset();
        feature = std::make_shared<LiveDesignPointsFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // Adds points the way an offer does, through the inventory and not by a call on the feature.
    // The source goes into both the transaction and its funnel, from where the event's parameters
    // can be checked.
    void Offer(std::int64_t points, const std::string& source = "Store") {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::DesignPoint), points),
                                SkuTransactionContext("Purchase", source, Funnel::Create(source, "t", "f")));
    }
    // Parses the text stored for the player, not the feature's memory, so it shows what a restart
    // would find.
    DesignPointsFeatureState Saved() const {
        return Json::FieldBased::FromJson<DesignPointsFeatureState>(FeatureState("DesignPoints"));
    }
    // Puts raw text in place of the saved state, even text that does not parse. Call it before
    // Start, which is when the state is restored.
    void Save(const std::string& text) { player->Features().SetValue("DesignPoints", text); }
    // Keeps the order of the recorded events, so the last text belongs to the latest award. Tests
    // call back() on the result and need at least one award first.
    std::vector<std::string> Awarded() const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == "design_pts_awarded") {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }
    std::int64_t Sku() const { return player->Inventory().GetAmount(SkuId::DesignPoint); }

    std::shared_ptr<ListedSegments> segments = std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 498});
    std::shared_ptr<TaggedRecords<DesignPointsConfig>> records =
        std::make_shared<TaggedRecords<DesignPointsConfig>>("designPoints");
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<LiveDesignPointsFeature> feature;
};

TEST_F(DesignPointsWorld, BarProgressCountsTheMilestonesThePointsReach) {
    Start();
    ASSERT_NE(feature->CurrentCampaign(), nullptr);
    EXPECT_EQ(feature->BarProgress(), 1) << "0 points";
    // The amounts add up: 30 points pass the 25 milestone, 50 reach the second and 100 the last.
    // The progress is one more than the milestones reached, so it goes 2, 3, 4.
    for (const auto& [points, progress] : {std::pair{30, "2"}, std::pair{20, "3"}, std::pair{50, "4"}}) {
        Offer(points);
        ASSERT_FALSE(Awarded().empty());
        EXPECT_EQ(Parameter(Awarded().back(), "bar_progress"), progress) << feature->DesignPointsCount() << " points";
    }
    EXPECT_TRUE(feature->IsCampaignCompleted());
}

TEST_F(DesignPointsWorld, OneIntegerRuleDecidesEveryMilestone) {
    struct Case {
        std::int32_t maxPoints;
        std::int32_t percent;
        std::int32_t points;
        bool reached;
    };
    // In whole numbers a milestone is reached when points * 100 is at least percent * maximum. For
    // 33 % of 250 that is 8250: 82 points give 8200 and fall short, 83 give 8300 and reach it. For
    // 25 % of 1200 the limit is exactly 300 points.
    const Case cases[] = {
        // 82 of 250 are 32.8 %; 530 of 1000 are 53 % exactly, which single precision makes 52.999996.
        {250, 33, 81, false},  {250, 33, 82, false},   {250, 33, 83, true},   {1000, 53, 529, false},
        {1000, 53, 530, true}, {1200, 25, 299, false}, {1200, 25, 300, true},
    };
    for (const Case& c : cases) {
        // The player outlives each row, so the saved state and the points held are both cleared.
        // All rows use campaign id 1, and points left over from one row would otherwise count in
        // the next.
        player->Features().SetValue("DesignPoints", std::nullopt);
        player->Inventory().Reset(SkuId::DesignPoint, "Test", "Test", nullptr, SkuTransactionFlags::None);
        // The 100 milestone is always there next to the tested one. No row fills its bar, so the
        // campaign must stay incomplete even when the tested milestone is reached.
        Configure({DesignPointsShape{.maxPoints = c.maxPoints, .percents = {c.percent, 100}}});
        Start();
        Offer(c.points);
        const std::string what =
            std::to_string(c.points) + " of " + std::to_string(c.maxPoints) + " at " + std::to_string(c.percent) + " %";
        // The same rule is read in three places: the campaign's own check, the progress in the
        // event and the list of rewards to grant. They must agree on every row.
        EXPECT_EQ(feature->CurrentCampaign()->IsReached(feature->DesignPointsCount(), c.percent), c.reached) << what;
        EXPECT_EQ(Parameter(Awarded().back(), "bar_progress"), c.reached ? "2" : "1") << what;
        EXPECT_EQ(feature->RewardsToGrant(),
                  c.reached ? std::vector<std::int32_t>{c.percent} : std::vector<std::int32_t>{})
            << what << ": the milestone the popup pays";
        EXPECT_FALSE(feature->IsCampaignCompleted()) << what;
    }
}

TEST_F(DesignPointsWorld, AnAwardIsClampedToTheBarAndTheEventShowsItWhole) {
    Start();
    // The bar takes 100 of the 150 points, while the event reports the full 150 as its amount.
    Offer(150, "Trail");
    EXPECT_EQ(feature->DesignPointsCount(), 100);
    const std::string event = Awarded().back();
    EXPECT_EQ(Parameter(event, "amount"), "150");
    EXPECT_EQ(Parameter(event, "current_pts"), "100");
    EXPECT_EQ(Parameter(event, "bar_max_pts"), "100");
    EXPECT_EQ(Parameter(event, "source"), "Trail");
    // The source Trail fills the trail parameter, and the parameters of the other sources carry
    // the text null.
    EXPECT_NE(Parameter(event, "trail"), "null");
    EXPECT_EQ(Parameter(event, "gae"), "null");
    EXPECT_EQ(Parameter(event, "quest"), "null");
    EXPECT_EQ(Saved().dpc, 100);

    // 300 is more than the 150 points ever added, so the inventory refuses the whole consumption.
    player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::DesignPoint), 300),
                                SkuTransactionContext("Test", "Test", nullptr));
    EXPECT_EQ(feature->DesignPointsCount(), 100) << "a refused consumption leaves the bar";
    player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::DesignPoint), 40),
                                SkuTransactionContext("Test", "Test", nullptr));
    // 100 - 40 = 60. The 50 points above the maximum are gone: had they been kept, 150 - 40 = 110
    // would still show a full bar.
    EXPECT_EQ(feature->DesignPointsCount(), 60);
    EXPECT_EQ(Saved().dpc, 60);
}

TEST_F(DesignPointsWorld, AChoicesPointsAreNoOfferPoints) {
    Start();
    // The arguments are the item, the funnel, the choice id, its cost and whether it is a repeated
    // choice. The last three come back as event parameters below.
    const auto bundle = feature->CommitSelection(1, Funnel::Create("Choice", "t", "f"), 12, 3, true);
    EXPECT_EQ(feature->DesignPointsCount(), 30);
    EXPECT_EQ(feature->DesignPointsFromOffers(), 0);
    // The returned bundle tells what was paid and the player's coins show that it was paid. Both
    // are 5, so the caller must not add the bundle a second time.
    EXPECT_EQ(bundle->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 5);
    EXPECT_EQ(Coins(), 5);
    const std::string event = Awarded().back();
    EXPECT_EQ(Parameter(event, "choice_id"), "12");
    EXPECT_EQ(Parameter(event, "choice_cost"), "3");
    EXPECT_EQ(Parameter(event, "is_rechoice"), "True");

    // Offer points count in both totals: 7 from offers, and 30 + 7 = 37 on the bar.
    Offer(7);
    EXPECT_EQ(feature->DesignPointsFromOffers(), 7);
    EXPECT_EQ(feature->DesignPointsCount(), 37);

    EXPECT_TRUE(feature->CommitSelection(9, nullptr, 1, 1, false)->IsEmpty());
    EXPECT_EQ(feature->DesignPointsCount(), 37) << "an unknown item awards nothing";
    EXPECT_TRUE(Logged("[DesignPoints] 9 not found"));
}

TEST_F(DesignPointsWorld, ARestoredStateIsClampedAndAFullBarWithoutOfferPointsEmpties) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t count;
    };
    // An hour ahead, so the saved window is still open and an emptied bar cannot be put down to
    // its end.
    const std::string end = std::to_string(Now() + 3600);
    // The campaign has id 1 and a maximum of 100. A full bar survives only with offer points and
    // without 100 among the paid milestones; 500 is cut to 100 and -20 raised to 0. A state of
    // campaign 7, or one that cannot be parsed, starts from 0.
    const Case cases[] = {
        {"full, no offer points", R"({"cId":1,"dpc":100,"dpfo":0,"offerEnd":)" + end + "}", 0},
        {"full with offer points", R"({"cId":1,"dpc":100,"dpfo":5,"offerEnd":)" + end + "}", 100},
        {"above a lowered maximum", R"({"cId":1,"dpc":500,"dpfo":5,"offerEnd":)" + end + "}", 100},
        {"negative", R"({"cId":1,"dpc":-20,"dpfo":0,"offerEnd":)" + end + "}", 0},
        {"another campaign", R"({"cId":7,"dpc":40,"dpfo":0,"offerEnd":)" + end + "}", 0},
        {"unreadable", "{\"cId\":", 0},
        {"midway", R"({"cId":1,"dpc":40,"dpfo":0,"offerEnd":)" + end + "}", 40},
        {"full, its final gift paid", R"({"cId":1,"dpc":100,"dpfo":5,"gp":[25,50,100],"offerEnd":)" + end + "}", 0},
    };
    for (const Case& c : cases) {
        Save(c.text);
        Start();
        EXPECT_EQ(feature->DesignPointsCount(), c.count) << c.what;
        // Holds for a restored window with an hour left as well as for a newly opened one, which
        // lasts a week.
        EXPECT_LE(feature->TimeLeft(), std::chrono::seconds(Week)) << c.what;
    }
}

TEST_F(DesignPointsWorld, AnEndedWindowEmptiesTheBarWhileTheCampaignRunsAndNotAfterItsEnd) {
    // Ten days hold one full week and part of a second, so the test can go past a window's end
    // first and past the campaign's end later.
    Configure({DesignPointsShape{.endIn = 10 * 86400}});
    Start();
    EXPECT_EQ(feature->TimeLeft(), std::chrono::seconds(Week)) << "the first window opens at the start";
    Offer(60);
    // Pays the 50 milestone, so that there is a paid record for the new window to clear.
    ASSERT_EQ(feature->GetReward(50, nullptr)->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 500);
    clock->Advance(std::chrono::seconds(Week) + 1s);
    EXPECT_EQ(feature->DesignPointsCount(), 60) << "nothing until TimeLeft is read";
    // Reading the time left is what opens the next window. About three days of the campaign
    // remain, yet the window gets its full week: it is not cut at the campaign's end.
    EXPECT_EQ(feature->TimeLeft(), std::chrono::seconds(Week));
    EXPECT_EQ(feature->DesignPointsCount(), 0);
    EXPECT_EQ(Sku(), 0) << "the DesignPoint SKU is reset with the bar";
    EXPECT_TRUE(feature->GrantedRewardPercents()->empty()) << "a new window pays its milestones again";
    EXPECT_EQ(Saved().offerEnd, Now() + Week);

    Offer(30);
    // Now 14 days and a second have passed, beyond the campaign's 10. No new window opens, and the
    // 30 points stay on the bar.
    clock->Advance(std::chrono::seconds(Week));
    EXPECT_EQ(feature->TimeLeft(), 0s) << "the campaign has ended";
    EXPECT_EQ(feature->DesignPointsCount(), 30);
}

TEST_F(DesignPointsWorld, OnlyACampaignInsideItsWindowIsLoaded) {
    // One campaign starts in an hour and the other ended an hour ago, so each side of the window
    // is tried.
    for (const DesignPointsShape& shape :
         {DesignPointsShape{.startIn = 3600, .endIn = 7200}, DesignPointsShape{.startIn = -7200, .endIn = -3600}}) {
        Configure({shape});
        Start();
        EXPECT_EQ(feature->CurrentCampaign(), nullptr) << "start " << shape.startIn;
        EXPECT_EQ(feature->TimeLeft(), 0s);
        // The points still go to the inventory, but without a campaign the feature neither counts
        // nor saves them.
        Offer(10);
        EXPECT_EQ(feature->DesignPointsCount(), 0);
        EXPECT_EQ(FeatureState("DesignPoints"), "");
        EXPECT_EQ(feature->CampaignIconUrl(), std::nullopt) << "the SKU views keep their default icon";
        // Item 1 and the 100 milestone do exist in the config, so the empty bundles come from the
        // campaign not being loaded.
        EXPECT_TRUE(feature->CommitSelection(1, nullptr, 1, 100, false)->IsEmpty());
        EXPECT_TRUE(feature->GetReward(100, nullptr)->IsEmpty());
        EXPECT_EQ(Coins(), 0);
    }
    // Removes the campaign list itself, which is logged, and not just a campaign out of its time.
    records->config->c.reset();
    Start();
    EXPECT_TRUE(Logged("[DesignPoints] config.campaigns is NULL or Empty!"));
}

TEST_F(DesignPointsWorld, AGiftIsPaidWithItsRecordAndUnknownPercentsPayNothing) {
    Configure({DesignPointsShape{.percents = {25, 50, 100}}});
    Start();
    Offer(60);
    // 60 points are more than 40 %, but 40 is not among the campaign's milestones, so nothing is
    // paid.
    EXPECT_TRUE(feature->GetReward(40, nullptr)->IsEmpty());
    EXPECT_EQ(Coins(), 0);
    // Reached and not yet paid: 25 and 50 qualify at 60 points, 100 does not.
    EXPECT_EQ(feature->RewardsToGrant(), (std::vector<std::int32_t>{25, 50}));
    feature->GetReward(25, nullptr);
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Saved().gp, std::vector<std::int32_t>{25}) << "the record is saved with the gift";
    EXPECT_EQ(feature->RewardsToGrant(), std::vector<std::int32_t>{50});

    // The new feature knows only the saved state. Without the paid record in it, the 25 gift would
    // be due a second time.
    Start();
    EXPECT_EQ(feature->RewardsToGrant(), std::vector<std::int32_t>{50}) << "after a restart";
    EXPECT_EQ(feature->DesignPointsCount(), 60);
}

TEST_F(DesignPointsWorld, AnOlderSaveCountsWhatItsPointsReachedAsPaid) {
    // The text has no gp list at all. The milestones that its 60 points reach, 25 and 50, are then
    // taken as paid so that they are not paid again; when the list is present, only the percents
    // in it count as paid.
    Save(R"({"cId":1,"dpc":60,"dpfo":0,"offerEnd":)" + std::to_string(Now() + 3600) + "}");
    Start();
    EXPECT_TRUE(feature->RewardsToGrant().empty());
    EXPECT_EQ(*feature->GrantedRewardPercents(), (std::vector<std::int32_t>{25, 50}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
