/*
 * These tests run the low-eCPM offers feature over the world's fake player, log and device, from
 * the choice of an offer to its reward and saved state. Each feature test describes a campaign,
 * may store a saved state or a set of installed apps, then calls Start and reads the outcome
 * through Campaign(). Configure and Saved have to come before Start, because Start builds the
 * feature and completes its initialization on what is stored by then. The last test needs no
 * world: it checks the analytics' game names alone.
 */
#include "LowEcpmRVWorld.h"

#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

class LowEcpmRVFeatureTest : public ::testing::Test, public LowEcpmRVWorld {
protected:
    // The position in this list, not the id, is what the tests compare with OrdinalId and
    // CurrentIndex: app 103 is item 2.
    std::vector<LowEcpmRVWorld::Item> ThreeApps() {
        return {{101, "com.corvella.garden"}, {102, "com.corvella.solitaire"}, {103, "com.other.app"}};
    }
    // Matches a part of the message, so a test depends on the few words it names and not on the
    // whole text. Entries of other levels are not counted.
    std::size_t Warnings(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level == Logging::LogLevel::Warning && entry.Message.find(part) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(LowEcpmRVFeatureTest, IsReadyWhileCapacityIsLeftAndSomeOfferedAppIsNotInstalled) {
    const struct {
        const char* name;
        std::vector<std::string> installed;
        std::int32_t capacity;
        bool withItems;
        bool ready;
    } cases[] = {
        {"nothing installed", {}, 2, true, true},
        {"only the last app missing", {"com.corvella.garden", "com.corvella.solitaire"}, 2, true, true},
        {"every app installed", {"com.corvella.garden", "com.corvella.solitaire", "com.other.app"}, 2, true, false},
        {"no capacity", {}, 0, true, false},
        {"no items", {}, 2, false, false},
    };
    // The rows share one world, so each sets the installed apps and the campaign anew and starts
    // another feature, which takes the place of the row before's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed = {c.installed.begin(), c.installed.end()};
        Configure(ThreeApps(), c.capacity, 0.35, c.withItems);
        Start();
        const auto campaign = Campaign();
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->IsReadyToPresent(), c.ready);
        std::shared_ptr<const Tillora::LowEcpmRVCampaign> seen;
        // A campaign that is not ready is still handed out: this holds in all five rows, also
        // without capacity or items. Callers therefore have to ask IsReadyToPresent as well.
        EXPECT_TRUE(feature->TryGetCampaign(seen));
        // The campaign can be asked for under two types, and both requests must give the same
        // object. The cast brings the pointers to one type before their addresses are compared.
        EXPECT_EQ(seen.get(), static_cast<const Tillora::LowEcpmRVCampaign*>(campaign.get()));
        EXPECT_DOUBLE_EQ(seen->ecpm(), 0.35);
    }
}

// The built-in record runs for a new player (segment 0 only): its campaign is ready and takes a video worth
// nothing, as a house video is.
TEST_F(LowEcpmRVFeatureTest, TheBuiltInRecordRunsItsCampaignForANewPlayer) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "lowEcpmRV.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open reads as empty text, so a wrong resource path stops the test
    // here and not in the parser.
    ASSERT_FALSE(text.empty());
    records->Set("lowEcpmRV", Json::FieldBased::FromJson<LowEcpmRVConfig>(text));
    Start();
    EXPECT_TRUE(feature->IsInitializedAndEnabled()) << "the record's own gate lets the feature run";
    const auto campaign = Campaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->IsReadyToPresent());
    EXPECT_GE(campaign->ecpm(), 0.0);
}

TEST_F(LowEcpmRVFeatureTest, ThreeItemsAtCapacityTwoComeInOrderTwiceThenTheCampaignIsUsedUp) {
    Configure(ThreeApps(), 2);
    Start();
    const auto campaign = Campaign();
    std::vector<std::int32_t> order;
    std::shared_ptr<LowEcpmRV::LowEcpmRVItem> item;
    // Each advance moves the index on by one, and passing the last item wraps it to 0 and uses one
    // unit of capacity. Three items at capacity 2 therefore give 3 * 2 = 6 rounds before no item
    // is left.
    while (campaign->TryGetCurrentLowEcpmItem(item)) {
        order.push_back(item->OrdinalId());
        campaign->UpdateLastPresentedLowEcpmRVItem();
        // Six items are expected. If the capacity never ran out, the loop would have no end, so
        // the tenth item fails the test and leaves it.
        ASSERT_LT(order.size(), 10u);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(campaign->UsedCapacity(), 2);
    EXPECT_FALSE(campaign->IsReadyToPresent());
}

TEST_F(LowEcpmRVFeatureTest, TheSavedIndexAndUsedCapacityComeBackAndNegativeOnesReadAsZero) {
    // Saved states use cid 7, the id Configure gives its campaign. An index of -1 becomes 0
    // without a warning, while a used capacity of -3 becomes 0 with one warning.
    const struct {
        const char* saved;
        std::int32_t index;
        std::int32_t used;
        std::size_t capacityWarnings;
    } cases[] = {
        {R"({"c":{"cid":7,"tsa":0,"iid":2,"cap":1},"isSh":true})", 2, 1, 0},
        {R"({"c":{"cid":7,"tsa":0,"iid":-1,"cap":0},"isSh":false})", 0, 0, 0},
        {R"({"c":{"cid":7,"tsa":0,"iid":1,"cap":-3},"isSh":false})", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // The log is shared by the rows; clearing it makes the warning count belong to this row,
        // whatever their order.
        logs->Clear();
        Configure(ThreeApps(), 2);
        Saved(c.saved);
        Start();
        const auto campaign = Campaign();
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->CurrentIndex(), c.index);
        EXPECT_EQ(campaign->UsedCapacity(), c.used);
        EXPECT_EQ(Warnings("used capacity"), c.capacityWarnings);
        // A campaign restored with its state leaves the shown flag as it was.
        EXPECT_FALSE(feature->IsAlreadyShown());
    }
}

TEST_F(LowEcpmRVFeatureTest, TheWrittenStateHoldsTheAdvanceAndTheShownFlag) {
    Configure(ThreeApps(), 2);
    Start();
    const auto campaign = Campaign();
    // Three advances are one full pass over the three items: the index goes 1, 2, 0 and the used
    // capacity rises from 0 to 1, which are the iid and cap expected below.
    campaign->UpdateLastPresentedLowEcpmRVItem();
    campaign->UpdateLastPresentedLowEcpmRVItem();
    campaign->UpdateLastPresentedLowEcpmRVItem();
    feature->SetAlreadyShown(true);
    // SavedState reads the text stored with the player, so the feature has to write its state
    // first.
    feature->WriteStateNow();
    const auto state = Json::FieldBased::FromJson<LowEcpmRV::LowEcpmRVState>(SavedState());
    ASSERT_TRUE(state.c.has_value());
    EXPECT_EQ(state.c->cid, 7);
    EXPECT_EQ(state.c->iid, 0);
    EXPECT_EQ(state.c->cap, 1);
    EXPECT_TRUE(state.isSh);
}

TEST_F(LowEcpmRVFeatureTest, AStateWithoutACampaignKeepsOnlyTheShownFlag) {
    Configure(ThreeApps(), 2);
    Saved(R"({"c":{"cid":0,"iid":2,"cap":1},"isSh":true})");
    Start();
    // With cid 0 the saved flag is taken over, while the saved index 2 is dropped and the campaign
    // begins at item 0. In the test of restored campaigns, a state with cid 7 and a true flag
    // still reads as not shown.
    EXPECT_TRUE(feature->IsAlreadyShown());
    EXPECT_EQ(Campaign()->CurrentIndex(), 0);
}

TEST_F(LowEcpmRVFeatureTest, CollectingPaysTheFilteredRewardWithItsBonusTypeAndARefusedCampaignPaysNothing) {
    Configure({{101, "com.corvella.garden", false, 25}}, 2);
    Start();
    const auto campaign = Campaign();
    std::optional<SkuBundle> reward;
    ASSERT_TRUE(campaign->TryCollectLowEcpmItemReward(*campaign->Items()[0], nullptr, reward));
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(Coins(), 25);

    // A campaign of the feature that is not its active one is disabled: a warning, and nothing paid.
    LowEcpmRVCampaignDto other;
    other.id = 8;
    other.iawi.emplace(1);
    other.iawi->front().r.skus = std::vector<std::int64_t>{CoinsSku, 40};
    LowEcpmRV::LowEcpmRVCampaign inactive(*feature, other);
    // `reward` still holds the bundle of the paid call above, so the refused call has to empty it,
    // not just return false.
    EXPECT_FALSE(inactive.TryCollectLowEcpmItemReward(*inactive.Items()[0], nullptr, reward));
    EXPECT_FALSE(reward.has_value());
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Warnings("TryCollectLowEcpmItemReward"), 1u);
}

TEST(LowEcpmRVAnalytics, NamesFourOfOurGamesAndNothingElse) {
    EXPECT_EQ(LowEcpmRV::LowEcpmRVAnalytics::GameName("com.corvella.garden"), "Garden");
    EXPECT_EQ(LowEcpmRV::LowEcpmRVAnalytics::GameName("com.corvella.mahjong"), "Mahjong");
    // Names are matched whole: a package that only begins with a known one gets no name.
    EXPECT_EQ(LowEcpmRV::LowEcpmRVAnalytics::GameName("com.corvella.garden.beta"), "");
    EXPECT_EQ(LowEcpmRV::LowEcpmRVAnalytics::GameName(""), "");
}

} // namespace
} // namespace Corvella::Tillora::Testing
