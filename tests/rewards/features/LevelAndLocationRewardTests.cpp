/*
 * Checks two reward features against configs built in memory: one offers a coin reward at level
 * starts, the other picks a coin bundle for a location. A test describes its campaigns as small
 * rows, the fixture turns them into the config records and stores them, and only then is the
 * feature created and initialized. The level tests next set the player's level and send a level
 * start, then ask whether an offer is available. The location tests instead read the bundle
 * straight back as a coin amount. Player, records, segments and context come from the shared
 * fixture base, so a test that builds several features clears the records and the context in
 * between.
 */
#include "rewards/features/LevelRewardFeature.h"
#include "rewards/features/LiveLocationRewardFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Kept as a 64-bit value because the sku lists in the campaigns are flat 64-bit vectors that hold
// an id followed by its amount.
constexpr auto LevelRewardCoins = static_cast<std::int64_t>(SkuId::Coins);

// One campaign as a test row. Empty segments mean a campaign open to every player.
struct LevelRewardEntry {
    std::int32_t id;
    std::int32_t frequency;
    std::vector<std::int32_t> segments;
};

class LevelRewardTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // Builds the whole config and stores it under the level_reward tag. Call it before Start, so
    // that the record is in place when the feature initializes.
    void Configure(const std::vector<LevelRewardEntry>& entries) {
        LevelRewardConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        for (const auto& entry : entries) {
            LevelRewardCampaignDto campaign;
            campaign.id = entry.id;
            // Without a list the segment field stays unset and the gate is And, which the tests
            // count on to let every player in. With a list the gate is Or, so one shared segment
            // is enough.
            campaign.sg = entry.segments.empty() ? Segments::LogicGate::And : Segments::LogicGate::Or;
            if (!entry.segments.empty()) {
                campaign.s = entry.segments;
            }
            campaign.rt = LevelRewardType::RV;
            // An id and amount pair: 25 coins.
            campaign.b.skus = std::vector<std::int64_t>{LevelRewardCoins, 25};
            campaign.f = entry.frequency;
            config.c->push_back(std::move(campaign));
        }
        records->Set("level_reward", config);
    }
    // Passing false returns the feature as created, with InitializeAsync not run, so that a test
    // can look at the state before initialization.
    std::shared_ptr<LevelRewardFeature> Start(bool initialize = true) {
        auto feature = Features::AbstractFeature::Create<LevelRewardFeature>(Context());
        if (initialize) {
            Pump(feature->InitializeAsync({}));
        }
        return feature;
    }
    // The level is set before the message goes out, so whoever handles the message finds the
    // player already at that level.
    void StartLevel(std::int32_t level) {
        player->SetLevel(level);
        MessengerExtensions::Send(*messenger, LevelStartedMessage(level, std::to_string(level)));
    }
};

TEST_F(LevelRewardTest, TheOfferFollowsTheFrequencyAndNeverComesAtLevelZero) {
    struct Case {
        std::int32_t frequency;
        std::int32_t level;
        bool available;
    };
    // A frequency of 5 offers at levels 5 and 10 but not at 1 or 6, -1 offers at every tested
    // level from 1 up, and 0 at none. Level 0 is a multiple of 5 as well, so its rows show that it
    // is ruled out separately.
    const Case cases[] = {
        {-1, 0, false}, {-1, 1, true}, {-1, 6, true}, {1, 0, false}, {1, 1, true},
        {1, 5, true},   {5, 0, false}, {5, 1, false}, {5, 5, true},  {5, 6, false},
        {5, 10, true},  {0, 0, false}, {0, 1, false}, {0, 5, false}, {0, 10, false},
    };
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the last row's records and context are
        // dropped before the next config is stored.
        records->records.clear();
        context.reset();
        Configure({{1, c.frequency, {}}});
        const auto feature = Start();
        StartLevel(c.level);
        EXPECT_EQ(feature->IsOfferAvailable(0), c.available) << "f " << c.frequency << ", level " << c.level;
    }
}

TEST_F(LevelRewardTest, TheVideoAndTheInitializationGateTheOffer) {
    Configure({{1, 1, {}}});
    const auto waiting = Start(false);
    // Level 3 with frequency 1 is due for an offer, so the missing initialization is the one thing
    // left to hold it back.
    player->SetLevel(3);
    EXPECT_FALSE(waiting->IsOfferAvailable(0)) << "not initialized";

    const auto feature = Start();
    bool videoReady = false;
    // The callback reads the local flag by reference, so flipping the flag below changes the next
    // answer without setting the callback again. No level start is sent here: the offer rests on
    // the level the player already had when the feature initialized.
    feature->SetCanShowRewardedVideo([&videoReady] { return videoReady; });
    EXPECT_FALSE(feature->IsOfferAvailable(0)) << "the video at LevelRewardRv is not ready";
    videoReady = true;
    EXPECT_TRUE(feature->IsOfferAvailable(0));
}

TEST_F(LevelRewardTest, EachLevelStartChoosesTheCampaignAgain) {
    // Campaign 2 (every level) is for segment 7 only; the player joins it between two level starts.
    Configure({{1, 5, {}}, {2, 1, {7}}});
    // At level 3 campaign 1 is active but makes no offer, since 3 is not a multiple of 5. Being
    // chosen and being due are separate questions.
    const auto feature = Start();
    StartLevel(3);
    ASSERT_NE(feature->ActiveCampaign(), nullptr);
    EXPECT_EQ(feature->ActiveCampaign()->Id(), 1);
    EXPECT_FALSE(feature->IsOfferAvailable(0));

    // The second number is the rank of the segment. Campaign 1 still admits the player, yet
    // campaign 2 now wins, and the level stays 3 so that only the new segment can explain the
    // change.
    segments->members.push_back({7, 5});
    StartLevel(3);
    ASSERT_NE(feature->ActiveCampaign(), nullptr);
    EXPECT_EQ(feature->ActiveCampaign()->Id(), 2);
    EXPECT_TRUE(feature->IsOfferAvailable(0));
}

// One location campaign as a test row. No location leaves the id unset, and 0 coins makes a
// campaign with an empty bundle.
struct LocationEntry {
    std::int32_t id;
    std::optional<std::string> location;
    std::int64_t coins;
    std::vector<std::int32_t> segments;
};

class LocationRewardTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    std::shared_ptr<LiveLocationRewardFeature> Start(const std::vector<LocationEntry>& entries) {
        LocationRewardConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        for (const auto& entry : entries) {
            LocationRewardCampaignDto campaign;
            campaign.id = entry.id;
            // The name carries the id so that a log message can be traced back to its row.
            campaign.n = "entry " + std::to_string(entry.id);
            campaign.sg = entry.segments.empty() ? Segments::LogicGate::And : Segments::LogicGate::Or;
            if (!entry.segments.empty()) {
                campaign.s = entry.segments;
            }
            campaign.lid = entry.location;
            // Zero coins gives an empty list, not a pair with amount 0, so the campaign exists but
            // has nothing to pay.
            campaign.b.skus = entry.coins > 0 ? std::vector<std::int64_t>{LevelRewardCoins, entry.coins}
                                              : std::vector<std::int64_t>{};
            config.c->push_back(std::move(campaign));
        }
        records->Set("location_reward", config);
        auto feature = Features::AbstractFeature::Create<LiveLocationRewardFeature>(Context());
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The coins of the location's bundle; -1 for none.
    static std::int64_t Coins(const LiveLocationRewardFeature& feature, const std::string& location) {
        // Starts as null so that the check below can tell whether a failed lookup wrote to it.
        std::shared_ptr<const SkuBundle> bundle;
        if (!feature.TryGetRewardBundle(location, bundle)) {
            EXPECT_EQ(bundle, nullptr) << location << ": the bundle is left untouched";
            return -1;
        }
        return bundle->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    }
};

TEST_F(LocationRewardTest, ALocationTakesItsOwnCampaignElseTheDefaultOne) {
    // L2 has no row of its own and gets the 50 of the default row, and so does the empty id.
    const auto withDefault = Start({{1, "L1", 100, {}}, {2, "default", 50, {}}});
    EXPECT_TRUE(withDefault->IsInitializedAndEnabled());
    EXPECT_EQ(Coins(*withDefault, "L1"), 100);
    EXPECT_EQ(Coins(*withDefault, "L2"), 50);
    EXPECT_EQ(Coins(*withDefault, ""), 50);

    records->records.clear();
    context.reset();
    // The row without a location answers for the empty id only. It is no fallback, so L2 finds
    // nothing.
    const auto withoutDefault = Start({{1, "L1", 100, {}}, {3, std::nullopt, 70, {}}});
    EXPECT_EQ(Coins(*withoutDefault, "L2"), -1);
    EXPECT_EQ(Coins(*withoutDefault, ""), 70) << "an entry without a location id is the empty id's";

    records->records.clear();
    context.reset();
    // Room is matched by its own row first, and its empty bundle ends the search, so the 50 coins
    // of the default row are not used.
    const auto emptyOwn = Start({{1, "Room", 0, {}}, {2, "default", 50, {}}});
    EXPECT_EQ(Coins(*emptyOwn, "Room"), -1) << "an own campaign without reward pays nothing, not the default one";
}

TEST_F(LocationRewardTest, ARepeatedIdIsLoggedOnceAndTheFirstStays) {
    // The second row repeats id 1 with another amount, so 100 or 999 tells which one was kept. The
    // L2 row behind it shows that loading goes on after the repeat.
    const auto feature = Start({{1, "L1", 100, {}}, {1, "L1", 999, {}}, {2, "L2", 20, {}}});
    EXPECT_EQ(Coins(*feature, "L1"), 100);
    EXPECT_EQ(Coins(*feature, "L2"), 20);
    std::size_t errors = 0;
    for (const auto& entry : logs->Entries()) {
        if (entry.Level == Logging::LogLevel::Error &&
            entry.Message.find("because a campaign with the same ID already exists") != std::string::npos) {
            ++errors;
            // Runs for each matching log entry, so the message must name the repeated campaign as
            // well as report the clash.
            EXPECT_NE(entry.Message.find("entry 1"), std::string::npos) << entry.Message;
        }
    }
    EXPECT_EQ(errors, 1u);
}

TEST_F(LocationRewardTest, TheHigherRankedSegmentChoosesAmongOneLocationsCampaigns) {
    // Each pair is a segment and its rank: segment 5 has rank 1 and segment 6 has rank 9. The
    // player is not in segment 8, so the 300 coin row is no candidate, and 200 wins over 100 by
    // rank.
    segments->members = {{0, 0}, {5, 1}, {6, 9}};
    // By id campaign 1 would come first; segment 6 ranks above segment 5.
    const auto feature = Start({{1, "L1", 100, {5}}, {2, "L1", 200, {6}}, {3, "L1", 300, {8}}});
    EXPECT_EQ(Coins(*feature, "L1"), 200);
}

} // namespace
} // namespace Corvella::Tillora
