// The in-game boosters feature over the framework: which boosters unlock at a level and when their first charges
// come, which campaign entry answers, the instant buy, the saved set {ab} with the earlier game's variables, a
// feature that is off or has no campaign, and the built-in data set.

#include "challenges/InGameBoostersFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// A Hammer for levels 10-20 with 3 first charges, a Bomb for every level sold for 250 coins.
constexpr const char* BoostersHammerTenToTwenty = R"({"sg": 1, "c": [{"id": 1, "sg": 1, "s": [0], "bs": [
    {"bt": 0, "minl": 10, "maxl": 20, "fra": 3, "ibp": 0, "itr": true},
    {"bt": 7, "minl": 1, "maxl": 1000, "fra": 0, "ibp": 250}]}]})";

// One player's start of the feature over a data set.
struct InGameBoostersWorld : Features::Testing::FrameworkFixture {
    // Puts the data set in place, creates the feature and pumps its initialization to the end.
    // Whatever the feature should find at its start, such as a balance, a saved state or
    // variables, has to be set on the player before this call.
    std::shared_ptr<InGameBoostersFeature> Start(const std::string& config) {
        records->Set("inGameBoosters", Json::FieldBased::FromJson<InGameBoostersConfig>(config));
        auto started = Features::AbstractFeature::Create<InGameBoostersFeature>(Context());
        Pump(started->InitializeAsync({}));
        return started;
    }
    std::int64_t Balance(SkuId sku) const { return player->Inventory().GetAmount(sku); }
    // Gives an empty text when the player record has no entry for the feature.
    std::string SavedState() const {
        std::string text;
        player->Features().TryGetValue(InGameBoostersFeature::FeatureTag, text);
        return text;
    }
    // The empty text is handled apart, as it is not JSON to be parsed.
    std::vector<std::int32_t> SavedIds() const {
        const std::string text = SavedState();
        return text.empty() ? std::vector<std::int32_t>{}
                            : Json::FieldBased::FromJson<InGameBoostersFeatureState>(text).ab;
    }
};

// Tests with a single start use this fixture as their world. The table tests build a new world for
// each case instead, so that no unlock or balance leaks from one case into the next.
class InGameBoostersFeatureTest : public ::testing::Test, public InGameBoostersWorld {};

// Steps run in order on one feature, so each row also checks what earlier steps left behind. In
// the first, level 9 is refused, 10 unlocks and grants 3, and 25 and 12 stay unlocked with no
// further grant. With one Hammer held, level 9 unlocks without charges and 10 adds none. When
// holding does not unlock, 9 is refused and 10 grants, so 1 + 3 = 4.
TEST_F(InGameBoostersFeatureTest, ABoosterUnlocksInItsRangeOrWhenHeldAndItsFirstChargesComeOnce) {
    struct Step {
        std::int32_t level;
        bool unlocked;
        std::int64_t hammers;
    };
    struct Case {
        const char* name;
        std::int64_t held;
        std::vector<Step> steps;
        // Whether a held booster the campaign lists unlocks outside its range.
        bool heldUnlock = true;
    };
    const Case cases[] = {
        {"below, in and past the range", 0, {{9, false, 0}, {10, true, 3}, {25, true, 3}, {12, true, 3}}},
        {"past the range first", 0, {{21, false, 0}, {20, true, 3}}},
        {"held below the range: no charges, and none later in it", 1, {{9, true, 1}, {10, true, 1}}},
        {"held below the range, kept to the range", 1, {{9, false, 1}, {10, true, 4}, {9, true, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGameBoostersWorld w;
        Tillora::Testing::SetBalance(*w.player, SkuId::Hammer, c.held);
        const auto feature = w.Start(BoostersHammerTenToTwenty);
        const bool heldUnlock = c.heldUnlock;
        feature->SetHeldUnlockOfListedBoosters([heldUnlock] { return heldUnlock; });
        for (const Step& step : c.steps) {
            EXPECT_EQ(feature->TryActivateBooster(SkuId::Hammer, step.level), step.unlocked) << "level " << step.level;
            EXPECT_EQ(w.Balance(SkuId::Hammer), step.hammers) << "level " << step.level;
        }
        // Compares the whole list, so a Hammer saved twice after repeated activations would fail
        // as well.
        EXPECT_EQ(w.SavedIds(), std::vector<std::int32_t>{static_cast<std::int32_t>(SkuId::Hammer)});
    }
}

// Unlocking looks at the level, the later lookup does not. Level 12 misses the range 1-5 and falls
// in 10-20, so the second entry's 4 charges come, yet the lookup then returns the first entry with
// price 50.
TEST_F(InGameBoostersFeatureTest,
       TheFirstBoosterOfATypeWhoseRangeHoldsTheLevelUnlocksAndTheFirstOfTheTypeAnswersAfter) {
    const auto feature = Start(R"({"sg": 1, "c": [{"id": 1, "sg": 1, "bs": [
        {"bt": 0, "minl": 1, "maxl": 5, "fra": 1, "ibp": 50},
        {"bt": 0, "minl": 10, "maxl": 20, "fra": 4, "ibp": 90}]}]})");
    InGameBooster booster;
    EXPECT_FALSE(feature->TryGetActiveBooster(SkuId::Hammer, booster));
    EXPECT_TRUE(feature->TryActivateBooster(SkuId::Hammer, 12));
    EXPECT_EQ(Balance(SkuId::Hammer), 4) << "the charges of the booster whose range holds 12";
    ASSERT_TRUE(feature->TryGetActiveBooster(SkuId::Hammer, booster));
    EXPECT_EQ(booster.InstantBuyPrice(), 50) << "once unlocked the first of the type answers";
    EXPECT_EQ(booster.MinLevel(), 1);
}

TEST_F(InGameBoostersFeatureTest, TheFirstChargesGoWithTheFeaturesTagAndFunnelAfterTheUnlockReachedTheRecord) {
    const auto feature = Start(BoostersHammerTenToTwenty);
    std::vector<std::string> seen;
    std::string stateAtGrant;
    // The subscription is held in a variable so that it is still active when the activation below
    // makes the grant.
    const EventSubscription awarded =
        player->Inventory().ItemAwarded().Subscribe([&](PlayerInventory&, const SkuItemAwardedEventArgs& args) {
            // A missing funnel, source or trigger becomes an empty text, so it shows up as a
            // failed comparison below and not as a crash.
            seen = {args.BonusType(), args.Sender(), args.Funnel() ? args.Funnel()->Source().value_or("") : "",
                    args.Funnel() ? args.Funnel()->Trigger().value_or("") : ""};
            // The state is read inside the handler, because reading it after the activation could
            // not tell whether the unlock or the charges came first.
            stateAtGrant = SavedState();
        });
    ASSERT_TRUE(feature->TryActivateBooster(SkuId::Hammer, 10));
    EXPECT_EQ(seen, (std::vector<std::string>{"InGameBoosters", "InGameBoosters", "InGameBoosters", "InGameBoosters"}));
    // 6 is the Hammer's SKU id as it stands in the saved set.
    EXPECT_NE(stateAtGrant.find("6"), std::string::npos)
        << "the unlock is in the player record by the time the charges are: " << stateAtGrant;
}

// Separates having no campaign entry from the feature being off. In the first three rows a held
// item is enough to unlock, while in the last one the player's segments switch the feature off and
// even a held item does not help.
TEST_F(InGameBoostersFeatureTest, ASkuOutsideTheCampaignUnlocksOnlyWhenHeldAndOnlyWhileTheFeatureIsOn) {
    struct Case {
        const char* name;
        const char* config;
        SkuId sku;
        bool heldUnlocks;
    };
    const Case cases[] = {
        {"not a booster", BoostersHammerTenToTwenty, SkuId::Shovel, true},
        {"a booster the campaign does not list", BoostersHammerTenToTwenty, SkuId::Fireworks, true},
        {"a campaign out of its window",
         R"({"sg": 1, "c": [{"id": 1, "sg": 1, "st": 1704067200, "et": 1704153600, "bs": [{"bt": 4, "minl": 1, "maxl": 99, "fra": 2}]}]})",
         SkuId::Fireworks, true},
        {"the feature off for the player's segments",
         R"({"sg": 1, "s": [7], "c": [{"id": 1, "sg": 1, "bs": [{"bt": 4, "minl": 1, "maxl": 99, "fra": 2}]}]})",
         SkuId::Fireworks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGameBoostersWorld w;
        const auto feature = w.Start(c.config);
        // Tried with nothing held first, so the second attempt differs only by the one item added
        // in between.
        EXPECT_FALSE(feature->TryActivateBooster(c.sku, 5));
        Tillora::Testing::SetBalance(*w.player, c.sku, 1);
        EXPECT_EQ(feature->TryActivateBooster(c.sku, 5), c.heldUnlocks);
        EXPECT_EQ(w.Balance(c.sku), 1) << "no charges without a campaign booster";
        InGameBooster booster;
        // Being unlocked is not enough here: without a campaign entry there is no booster to
        // return and no price to buy at.
        EXPECT_FALSE(feature->TryGetActiveBooster(c.sku, booster));
        EXPECT_FALSE(feature->TryInstantBuyBooster(c.sku));
    }
}

// The buy only answers whether it is possible. With 249 coins a price of 250 is refused, with 250
// it is accepted, and the balance is still 250 afterwards, so taking the coins is left to the
// caller.
TEST_F(InGameBoostersFeatureTest, AnInstantBuyNeedsAnUnlockedBoosterWithAPriceAndTheCoinsAndTakesNothing) {
    const auto feature = Start(BoostersHammerTenToTwenty);
    Tillora::Testing::SetBalance(*player, SkuId::Coins, 249);
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Bomb)) << "not unlocked";
    ASSERT_TRUE(feature->TryActivateBooster(SkuId::Bomb, 1));
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Bomb)) << "249 coins for 250";
    Tillora::Testing::SetBalance(*player, SkuId::Coins, 250);
    EXPECT_TRUE(feature->TryInstantBuyBooster(SkuId::Bomb));
    EXPECT_EQ(Balance(SkuId::Coins), 250);
    ASSERT_TRUE(feature->TryActivateBooster(SkuId::Hammer, 10));
    // A price of 0 means not for sale, not free: the Hammer is unlocked and 250 coins are there.
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Hammer)) << "price 0";
}

// The unlocked set is the union of the saved ids and the earlier variables: 43 from the state with
// Hammer and MagicWand from variables is saved as 6, 17, 43. A state that can't be read adds
// nothing and must not lose the variables. The booster type in the data set and the SKU id in the
// state are different numbers, as type 7 is the Bomb with id 43.
TEST_F(InGameBoostersFeatureTest, TheUnlockedSetComesBackFromItsStateAndTheEarlierGamesVariables) {
    struct Case {
        const char* name;
        std::optional<std::string> state;
        std::vector<std::string> variables;
        std::vector<SkuId> unlocked;
        std::vector<std::int32_t> saved;
    };
    const Case cases[] = {
        {"a saved Hammer and Bomb", R"({"ab": [6, 43]})", {}, {SkuId::Hammer, SkuId::Bomb}, {6, 43}},
        {"an unknown id is kept, never answers", R"({"ab": [6, 9999]})", {}, {SkuId::Hammer}, {6, 9999}},
        {"the earlier game's variables, kept beside",
         R"({"ab": [43]})",
         {"Hammer", "MagicWand"},
         {SkuId::Hammer, SkuId::MagicWand, SkuId::Bomb},
         {6, 17, 43}},
        {"an unreadable state starts from the variables", "{\"ab\": [6", {"Fireworks"}, {SkuId::Fireworks}, {10}},
        {"a state of another shape", R"({"ab": "6"})", {"Bomb"}, {SkuId::Bomb}, {43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGameBoostersWorld w;
        if (c.state) {
            // Written before the start, since the feature restores its set while it initializes.
            w.player->Features().SetValue(InGameBoostersFeature::FeatureTag, *c.state);
        }
        for (const std::string& sku : c.variables) {
            w.player->Vars().SetValue(InGameBoostersFeature::LegacyUnlockPrefix + sku, std::string("1"));
        }
        const auto feature = w.Start(R"({"sg": 1, "c": [{"id": 1, "sg": 1, "bs": [
            {"bt": 0, "minl": 1, "maxl": 99, "fra": 3}, {"bt": 5, "minl": 1, "maxl": 99, "fra": 3},
            {"bt": 4, "minl": 1, "maxl": 99, "fra": 3}, {"bt": 7, "minl": 1, "maxl": 99, "fra": 3}]}]})");
        for (const SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Fireworks, SkuId::Bomb}) {
            const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), sku) != c.unlocked.end();
            EXPECT_EQ(feature->IsActivated(sku), expected) << ToString(sku);
            // Only restored boosters are activated. Level 50 lies in every range of this data set,
            // so activating one of the others would unlock it, grant charges and change the saved
            // set compared below.
            if (expected) {
                // A restored unlock is not granted again.
                EXPECT_TRUE(feature->TryActivateBooster(sku, 50)) << ToString(sku);
                EXPECT_EQ(w.Balance(sku), 0) << ToString(sku);
            }
        }
        // Gives the feature an update before its state is read, since no new unlock has happened
        // here that would save the merged set.
        feature->Update();
        EXPECT_EQ(w.SavedIds(), c.saved);
        for (const std::string& sku : c.variables) {
            std::string value;
            // The variables have to survive the takeover, so they are looked up again after the
            // set was saved.
            EXPECT_TRUE(w.player->Vars().TryGetValue(InGameBoostersFeature::LegacyUnlockPrefix + sku, value)) << sku;
        }
    }
}

// Reads the real data file, so editing its ranges, charges or number of boosters can break this
// test.
TEST_F(InGameBoostersFeatureTest, TheBuiltInCampaignQualifiesAFreshPlayerAndBringsAllFiveBoostersByLevelSix) {
    std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "inGameBoosters.json");
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    const auto feature = Start(text.str());
    std::shared_ptr<const InGameBoostersCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign->boosters.size(), 5u);
    // The Hammer must still be locked at level 1, which shows that its range starts later and that
    // the player holds none.
    EXPECT_FALSE(feature->TryActivateBooster(SkuId::Hammer, 1));
    for (const SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Fireworks, SkuId::InGamePecker, SkuId::Bomb}) {
        EXPECT_TRUE(feature->TryActivateBooster(sku, 6)) << ToString(sku);
        // Checks only for some charges, so their amounts in the data file can be changed freely as
        // long as none drops to zero.
        EXPECT_GT(Balance(sku), 0) << ToString(sku);
    }
}

} // namespace
} // namespace Corvella::Tillora
