// A challenge-center campaign's lists: the daily list and its limits per day, the general lists in turn and by
// weight, skips and their replacements, the rewards of challenges and of the daily bar (each once), the sweeps,
// and the saved state with the keep-or-drop rule, on a fake clock and a seeded engine.

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/skus/ISkuFilter.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/game/WordGameMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using Group = Features::ChallengeCenterGroupType;
using ChallengePtr = ChallengeCenterCampaign::ChallengePtr;

// One definition: its id, group, weight, cooldown and time to complete, paying 10 coins.
std::string Definition(const std::string& id, int group, int weight, int cooldown = 0, int timeToComplete = 0) {
    // The id is pasted in unescaped, so it must not contain quotes or backslashes. Group 1 puts
    // the definition among the daily challenges and group 2 among the general ones. Both times are
    // in seconds: a cooldown of 600 is over after ten minutes.
    return R"({"id":")" + id + R"(","gId":)" + std::to_string(group) + R"(,"w":)" + std::to_string(weight) +
           R"(,"c":)" + std::to_string(cooldown) + R"(,"ttc":)" + std::to_string(timeToComplete) +
           R"(,"x":1,"r":{"skus":[1,10]}})";
}

// The two ids alternate, so they repeat from the third definition on. The unique ids still differ,
// because they start with the position in the list: 0CompleteXWordsDaily, 1WinXLevelsDaily, and so
// on. Equal weights favour none of them.
std::vector<std::string> Dailies(int count) {
    std::vector<std::string> definitions;
    for (int i = 0; i < count; ++i) {
        definitions.push_back(Definition(i % 2 == 0 ? "CompleteXWords" : "WinXLevels", 1, 1));
    }
    return definitions;
}

// A seeded source that counts the numbers it gave.
class CountingRandom final : public IRandom {
public:
    // The numbers come from the wrapped seeded source unchanged, so counting them does not alter
    // what a seed draws.
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    std::uint64_t NextUInt64() override {
        ++draws;
        return inner_.NextUInt64();
    }
    int draws = 0;

private:
    SeededRandom inner_;
};

// The clock, the owner and the factory are shared by every campaign a test makes. Coins, messages
// and flags therefore carry over from one campaign to the next, and tests that loop over cases
// reset what they depend on.
class CampaignTest : public ::testing::Test {
protected:
    // The factory is declared further down but already exists here, since default member
    // initializers run before the constructor's body.
    CampaignTest() { AddChallengeCenterChallenges(*factory, {}); }

    // The settings are pasted between two commas of the JSON, so they must be at least one
    // complete field with no comma at either end. Each campaign made here has the same daily bar:
    // 100 coins at two completed challenges.
    std::unique_ptr<ChallengeCenterCampaign> Make(const std::string& settings,
                                                  const std::vector<std::string>& definitions, unsigned seed = 7) {
        std::string list;
        for (const auto& definition : definitions) {
            // A comma goes before each definition but the first. The order is kept, and tests rely
            // on it, because the position becomes the prefix of the unique id.
            list += (list.empty() ? "" : ",") + definition;
        }
        const auto record = Json::FieldBased::FromJson<ChallengeCenterCampaignDto>(
            R"({"id":1,"sg":1,"s":[0],"ardchc":2,"dcar":{"skus":[1,100]},)" + settings + R"(,"c":[)" + list + "]}");
        ChallengeCenterCampaignServices services;
        services.Factory = factory;
        // The fixture keeps a pointer so that a test can read the number of draws afterwards. The
        // next campaign replaces it with a new engine that starts its seed's sequence from the
        // beginning.
        engine = std::make_shared<CountingRandom>(seed);
        services.Random = engine;
        // This and the install time are read through the fixture at the moment of the call, so
        // changing the member also affects a campaign already made. The fixture has to outlive the
        // campaign.
        services.LocalOffset = [this](UtcTime) { return localOffset; };
        services.InstallTime = [this] { return installTime; };
        return std::make_unique<ChallengeCenterCampaign>(owner, owner, record, std::move(services));
    }
    // A list that was not selected yet gives the same empty result as a list without challenges;
    // use the optional itself to tell them apart.
    static std::vector<std::string> Ids(const std::optional<ChallengeCenterCampaign::Collection>& list) {
        std::vector<std::string> ids;
        if (list) {
            for (const auto& challenge : *list) {
                ids.push_back(challenge->UniqueId());
            }
        }
        return ids;
    }
    // Returns null for a missing list or an index past its end. The result is a shared pointer
    // copied out of the list, so a test can still query the challenge after a skip or a collection
    // has removed it.
    static ChallengePtr At(const std::optional<ChallengeCenterCampaign::Collection>& list, std::size_t i) {
        return list && i < list->size() ? (*list)[i] : nullptr;
    }
    // Drops the paid bundle and returns just the outcome; tests read the amount from the owner's
    // coins.
    bool Collect(ChallengeCenterCampaign& campaign, const ChallengePtr& challenge) {
        std::shared_ptr<const SkuBundle> reward;
        return campaign.TryCollectChallengeReward(*challenge, nullptr, reward);
    }
    // Moves 24 hours rather than to midnight, so exactly one UTC midnight is crossed and the hour
    // stays the same. It does not refresh the campaign, which tests do themselves.
    void NextUtcDay() { feature.clock->Advance(24h); }

    // The feature must stay declared before the owner, which is constructed with a reference to
    // it.
    ChallengeFeatureFake feature;
    ChallengeCampaignOwnerFake owner{feature};
    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    // The engine of the last campaign made.
    std::shared_ptr<CountingRandom> engine;
    std::chrono::seconds localOffset{0};
    UtcTime installTime = ChallengeTestNoon;
};

TEST_F(CampaignTest, ADayOffersItsDailyChallengesUpToItsMaximumAndNoMore) {
    // Here dcaao is the number shown at once, 3, and dcmpd the number the day may activate, 5.
    // Seven definitions leave two over, so the day's limit and not a lack of candidates ends the
    // supply.
    auto campaign = Make(R"("dcaao":3,"dcmpd":5)", Dailies(7));
    ASSERT_EQ(campaign->RefreshDailyChallenges()->size(), 3u);
    EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), 3);
    for (const auto& challenge : *campaign->DailyChallenges()) {
        EXPECT_TRUE(challenge->IsActive()) << challenge->UniqueId();
    }
    // Each collection frees a place that is filled at once: the list stays at three while the
    // count goes from 3 to 4 and then to 5.
    for (int activated : {4, 5}) {
        const auto done = At(campaign->DailyChallenges(), 0);
        ASSERT_TRUE(done->TrySetCompleted(true));
        ASSERT_TRUE(Collect(*campaign, done));
        EXPECT_EQ(campaign->DailyChallenges()->size(), 3u);
        EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), activated);
    }
    // The day's five are out: neither a collection nor a skip brings another.
    EXPECT_FALSE(campaign->IsNextChallengeAvailable(At(campaign->DailyChallenges(), 0).get()));
    // With the count at 5, this collection takes the list from three to two and the skip after it
    // from two to one.
    const auto done = At(campaign->DailyChallenges(), 0);
    ASSERT_TRUE(done->TrySetCompleted(true));
    ASSERT_TRUE(Collect(*campaign, done));
    campaign->SkipChallenge(At(campaign->DailyChallenges(), 0), nullptr);
    EXPECT_EQ(campaign->DailyChallenges()->size(), 1u);
    EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), 5);
    // Three challenges were collected at 10 coins each. The bar's 100 coins are missing because
    // completing challenges does not pay the bar by itself.
    EXPECT_EQ(owner.coins, 30);
    EXPECT_THAT(owner.senders, ::testing::Each(std::string("Daily_Challenge")));
}

TEST_F(CampaignTest, ASkipBringsAReplacementThatIsNotCountedAndIsMarkedAsOne) {
    auto campaign = Make(R"("dcaao":2,"dcmpd":5)", Dailies(4));
    campaign->RefreshDailyChallenges();
    const auto skipped = At(campaign->DailyChallenges(), 0);
    // The pointer was taken before the skip, so the flags of the skipped challenge can be checked
    // although it has left the list. Its replacement is appended, hence the look at the back.
    campaign->SkipChallenge(skipped, nullptr);
    EXPECT_TRUE(skipped->IsSkipped());
    EXPECT_FALSE(skipped->IsActive());
    ASSERT_EQ(campaign->DailyChallenges()->size(), 2u);
    const auto replacement = campaign->DailyChallenges()->back();
    EXPECT_NE(replacement->UniqueId(), skipped->UniqueId());
    EXPECT_TRUE(replacement->IsAppearAfterSkip());
    // The count stays at the two first offered: a replacement after a skip uses up none of the
    // day's five.
    EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), 2);
    EXPECT_THAT(owner.heard, ::testing::Contains("skipped " + skipped->UniqueId()));
}

TEST_F(CampaignTest, AReplacementIsAvailableOnlyWhenTheDayStillHasRoomForIt) {
    struct Case {
        int definitions;
        bool available;
    };
    // Three shown and counted, five a day: two more unshown are not more than the day allows; three are.
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        auto campaign = Make(R"("dcaao":3,"dcmpd":5)", Dailies(c.definitions));
        campaign->RefreshDailyChallenges();
        EXPECT_EQ(campaign->IsNextChallengeAvailable(At(campaign->DailyChallenges(), 0).get()), c.available)
            << c.definitions;
    }
    auto campaign = Make(R"("dcaao":3,"dcmpd":5)", Dailies(6));
    // Null is accepted and answered with false, so a caller need not check for it first.
    EXPECT_FALSE(campaign->IsNextChallengeAvailable(nullptr));
}

TEST_F(CampaignTest, ASkippedDailyChallengeReturnsAfterLocalMidnightWhileTheListTurnsOverAtUtcMidnight) {
    struct Case {
        std::chrono::hours offset;
        std::chrono::hours untilLocalMidnight;
    };
    // Noon UTC is 17:00 at UTC+5 (7 hours to midnight) and 07:00 at UTC-5 (17 hours).
    for (const Case& c : {Case{5h, 7h}, Case{-5h, 17h}}) {
        localOffset = c.offset;
        auto record = Definition("CompleteXWords", 1, 1);
        // One challenge is shown while two are defined, so the daily list has a single entry to
        // examine.
        auto campaign = Make(R"("dcaao":1,"dcmpd":3)", {record, Definition("WinXLevels", 1, 1)});
        campaign->RefreshDailyChallenges();
        const auto skipped = At(campaign->DailyChallenges(), 0);
        // A daily challenge has a cooldown of a day of its own; a skip keeps it. The skip's cooldown is for one
        // without, as a restored one shows.
        Features::ChallengeCenterChallengeDto plain{"CompleteXWords", 1};
        plain.gId = 2;
        plain.w = 1;
        // With rgcaao the general list is drawn by weight, so these definitions need a weight
        // above zero. The tests using gcaao, which takes challenges in turn, get by with a weight
        // of 0.
        auto general = Make(R"("rgcaao":1)", {Definition("CompleteXWords", 2, 1), Definition("WinXLevels", 2, 1)});
        general->RefreshGeneralChallenges();
        const auto random = At(general->GeneralChallenges(), 0);
        ASSERT_TRUE(random) << c.offset.count();
        general->SkipChallenge(random, nullptr);
        // The general definitions have no cooldown of their own, so the skip supplies one that
        // lasts until local midnight.
        EXPECT_EQ(random->Cooldown(), c.untilLocalMidnight) << c.offset.count();
        EXPECT_TRUE(random->IsOnCooldown());
        // Checks both sides of the limit: one second before midnight the cooldown still holds, and
        // at midnight itself it is over.
        feature.clock->Advance(c.untilLocalMidnight - 1s);
        EXPECT_TRUE(random->IsOnCooldown()) << c.offset.count();
        feature.clock->Advance(1s);
        EXPECT_FALSE(random->IsOnCooldown()) << c.offset.count();
        EXPECT_EQ(skipped->Cooldown(), 24h);
        // The hours in the table count from noon, so the clock must be set back before the next
        // row.
        feature.clock->SetUtcNow(ChallengeTestNoon);
    }
}

TEST_F(CampaignTest, TheNewDayStartsTheChallengesItKeeps) {
    // Two definitions for two places force the next day to choose the same two challenges again.
    auto campaign = Make(R"("dcaao":2,"dcmpd":2)", Dailies(2));
    campaign->RefreshDailyChallenges();
    const auto first = At(campaign->DailyChallenges(), 0);
    ASSERT_TRUE(first->TryAddProgress(0));
    NextUtcDay();
    campaign->RefreshDailyChallenges();
    ASSERT_EQ(campaign->DailyChallenges()->size(), 2u);
    for (const auto& challenge : *campaign->DailyChallenges()) {
        EXPECT_TRUE(challenge->IsActive()) << challenge->UniqueId() << " was kept but not started";
    }
    // The count is 2 and not 4, because the new day starts counting from zero.
    EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), 2);
    EXPECT_THAT(owner.heard, ::testing::Contains("reset"));
    // The day is selected: a second refresh the same day resets nothing.
    ASSERT_TRUE(first->TrySetCompleted(true));
    campaign->RefreshDailyChallenges();
    EXPECT_TRUE(first->IsCompleted());
}

TEST_F(CampaignTest, ADailyChallengeChosenAgainOnALaterDayPaysAgain) {
    auto campaign = Make(R"("dcaao":1,"dcmpd":2)", Dailies(1));
    campaign->RefreshDailyChallenges();
    const auto only = At(campaign->DailyChallenges(), 0);
    ASSERT_TRUE(only->TrySetCompleted(true));
    ASSERT_TRUE(Collect(*campaign, only));
    // The day has room for one more, but the only candidate is in its 24-hour cooldown, so the
    // place stays empty.
    EXPECT_TRUE(campaign->DailyChallenges()->empty()) << "chosen again within its cooldown";
    NextUtcDay();
    campaign->RefreshDailyChallenges();
    // The same object comes back, not a new one, so its collected flag must be cleared when it is
    // chosen again. Otherwise the second completion would count as already paid.
    ASSERT_EQ(At(campaign->DailyChallenges(), 0), only);
    EXPECT_FALSE(only->IsRewardCollected());
    ASSERT_TRUE(only->TrySetCompleted(true));
    EXPECT_TRUE(Collect(*campaign, only)) << "the second day's completion cannot pay";
    EXPECT_EQ(owner.coins, 20);
}

TEST_F(CampaignTest, AChallengeChosenAgainIsNoLongerMarkedSkipped) {
    auto campaign = Make(R"("dcaao":1,"dcmpd":5)", Dailies(2));
    campaign->RefreshDailyChallenges();
    const auto skipped = At(campaign->DailyChallenges(), 0);
    campaign->SkipChallenge(skipped, nullptr);
    NextUtcDay();
    // There was no refresh after the clock moved, so this is still the replacement from the day
    // before. Skipping it now leaves the first challenge as the one candidate, its 24-hour
    // cooldown having just ended.
    const auto replacement = At(campaign->DailyChallenges(), 0);
    campaign->SkipChallenge(replacement, nullptr);
    ASSERT_EQ(At(campaign->DailyChallenges(), 0), skipped) << "the first skipped one did not come back";
    EXPECT_FALSE(skipped->IsSkipped());
    // The two marks are independent: being chosen again clears the skipped mark, while filling the
    // place of a skipped challenge sets this one.
    EXPECT_TRUE(skipped->IsAppearAfterSkip());
}

TEST_F(CampaignTest, AMessageMovesItsChallengesOnlyWhileTheFeatureIsOnAndNotPaused) {
    struct Case {
        const char* name;
        bool enabled;
        bool paused;
        std::int32_t progress;
    };
    for (const Case& c : {Case{"on", true, false, 1}, Case{"paused", true, true, 0}, Case{"off", false, false, 0},
                          Case{"off and paused", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        // The target of 5 keeps the challenge unfinished through both messages, so progress can be
        // read as a plain count.
        auto campaign = Make(R"("dcaao":1,"dcmpd":1)", {R"({"id":"CompleteXWords","gId":1,"w":1,"x":5})"});
        campaign->RefreshDailyChallenges();
        const auto words = At(campaign->DailyChallenges(), 0);
        ASSERT_TRUE(words && words->IsActive());
        feature.enabled = c.enabled;
        owner.paused = c.paused;
        MessengerExtensions::Send(*feature.messenger, WordCompleteMessage("HOUSE"));
        EXPECT_EQ(words->Progress().Value(), c.progress);
        // Besides preparing the second message, this restores the shared flags, since the next row
        // makes and refreshes its campaign before it sets its own.
        feature.enabled = true;
        owner.paused = false;
        MessengerExtensions::Send(*feature.messenger, WordCompleteMessage("HOUSE"));
        // A word sent while the feature is off or paused is lost and not made up later: those rows
        // end at 1, while the row with the feature on ends at 2.
        EXPECT_EQ(words->Progress().Value(), c.progress + 1) << "no progress once the feature runs again";
    }
}

TEST_F(CampaignTest, ActivationLeavesAWaitingRewardAlone) {
    auto campaign = Make(R"("dcaao":1,"dcmpd":2)", Dailies(1));
    campaign->RefreshDailyChallenges();
    const auto done = At(campaign->DailyChallenges(), 0);
    ASSERT_TRUE(done->TrySetCompleted(true));
    // 25 hours pass both the UTC day and the challenge's 24-hour cooldown, so neither of them is
    // what protects the waiting reward.
    feature.clock->Advance(25h);
    campaign->OnActivate(feature.time->Now());
    EXPECT_TRUE(done->CanCollectReward()) << "activation started a challenge whose reward waits";
    EXPECT_TRUE(Collect(*campaign, done));
}

TEST_F(CampaignTest, TheWeightedDrawFollowsItsSeedAndNeverDrawsAWeightOfZero) {
    // The candidate of weight 0 stands first, so its unique id would be 0CompleteXWordsDaily.
    // Three others remain for two places, so the draw has a choice without needing it.
    const std::vector<std::string> definitions = {Definition("CompleteXWords", 1, 0), Definition("WinXLevels", 1, 1),
                                                  Definition("FindXBonusWords", 1, 5),
                                                  Definition("CompleteXTasks", 1, 2)};
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        auto one = Make(R"("dcaao":2,"dcmpd":2)", definitions, seed);
        // The second campaign gets an engine of its own with the same seed, so both see the same
        // numbers from the start.
        auto two = Make(R"("dcaao":2,"dcmpd":2)", definitions, seed);
        EXPECT_EQ(Ids(one->RefreshDailyChallenges()), Ids(two->RefreshDailyChallenges())) << seed;
        EXPECT_THAT(Ids(one->DailyChallenges()), ::testing::Not(::testing::Contains("0CompleteXWordsDaily"))) << seed;
        EXPECT_EQ(one->DailyChallenges()->size(), 2u);
    }
}

// A weight far above the others' is drawn first; the draws after it take every other candidate with a few numbers
// of the engine, rather than drawing again until the far smaller weights come up.
TEST_F(CampaignTest, TheWeightedDrawEndsWhenOneWeightDwarfsTheOthers) {
    const int most = std::numeric_limits<std::int32_t>::max();
    // The weights add up to more than a signed 32-bit integer holds: 2,147,483,647 + 1 already
    // does. The sum must therefore be kept in a wider type.
    const std::vector<std::vector<int>> table = {{1, most}, {most, 1, most}, {1, 1, most}};
    for (const auto& weights : table) {
        const std::vector<std::string> ids = {"CompleteXWords", "WinXLevels", "FindXBonusWords"};
        std::vector<std::string> definitions;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            definitions.push_back(Definition(ids[i], 1, weights[i]));
        }
        const std::string size = std::to_string(weights.size());
        // Both limits equal the number of definitions, so every candidate has to be drawn, the
        // ones of weight 1 included.
        auto campaign = Make(R"("dcaao":)" + size + R"(,"dcmpd":)" + size, definitions);
        EXPECT_EQ(campaign->RefreshDailyChallenges()->size(), weights.size()) << size;
        // The limit is generous for three draws, but drawing again until a weight of 1 beside
        // 2,147,483,647 came up would take about two billion numbers on average.
        EXPECT_LE(engine->draws, 100) << size;
    }
}

// Over many seeds a candidate of weight 3 beside one of weight 1 is drawn about three times in four.
TEST_F(CampaignTest, TheWeightedDrawFavoursTheHeavierCandidateByItsWeight) {
    int heavier = 0;
    constexpr unsigned runs = 2000;
    for (unsigned seed = 1; seed <= runs; ++seed) {
        auto campaign =
            Make(R"("dcaao":1,"dcmpd":1)", {Definition("CompleteXWords", 1, 1), Definition("WinXLevels", 1, 3)}, seed);
        // The expected share is 3 / (1 + 3), or 1500 of 2000 runs, and the limits below are 1400
        // and 1600. As the seeds are fixed, the count is the same on each run of the test.
        heavier += Ids(campaign->RefreshDailyChallenges()) == std::vector<std::string>{"1WinXLevelsDaily"} ? 1 : 0;
    }
    EXPECT_GT(heavier, runs * 70 / 100);
    EXPECT_LT(heavier, runs * 80 / 100);
}

TEST_F(CampaignTest, ARefusedRewardStaysCollectableAndARewardPaysOnce) {
    auto campaign = Make(R"("dcaao":1,"dcmpd":3)", Dailies(3));
    campaign->RefreshDailyChallenges();
    const auto done = At(campaign->DailyChallenges(), 0);
    ASSERT_TRUE(done->TrySetCompleted(true));
    // The owner turns down the grant, which must leave everything as it was: the challenge stays
    // completed, collectable and on the list, so the player can try again.
    owner.refuseGrants = true;
    EXPECT_FALSE(Collect(*campaign, done));
    EXPECT_TRUE(done->CanCollectReward());
    EXPECT_EQ(At(campaign->DailyChallenges(), 0), done);
    EXPECT_THAT(feature.Messages(), ::testing::Contains(::testing::HasSubstr("refused")));
    owner.refuseGrants = false;
    EXPECT_TRUE(Collect(*campaign, done));
    // The challenge has left the list, but the test still holds it. Passing it a second time must
    // be refused by its own state.
    EXPECT_FALSE(Collect(*campaign, done));
    EXPECT_EQ(owner.coins, 10);
}

TEST_F(CampaignTest, AGeneralChallengeWithACooldownPaysOnceAndComesBackInItsTurn) {
    auto campaign = Make(R"("gcaao":1)", {Definition("CompleteXWords", 2, 0, 600), Definition("WinXLevels", 2, 0)});
    campaign->RefreshGeneralChallenges();
    const auto first = At(campaign->GeneralChallenges(), 0);
    ASSERT_EQ(first->UniqueId(), "0CompleteXWordsGeneral");
    ASSERT_TRUE(first->TrySetCompleted(true));
    ASSERT_TRUE(Collect(*campaign, first));
    // The cleared flag means that something else has to stop a second payment now, which the next
    // line checks.
    EXPECT_FALSE(first->IsRewardCollected()) << "a challenge with a cooldown is offered again";
    EXPECT_FALSE(Collect(*campaign, first)) << "paid twice";
    EXPECT_EQ(owner.coins, 10);
    EXPECT_EQ(owner.senders, std::vector<std::string>{"General_Challenge"});
    // In turn: the next one, then (its cooldown over, the walk wrapping) the first again.
    ASSERT_EQ(Ids(campaign->GeneralChallenges()), std::vector<std::string>{"1WinXLevelsGeneral"});
    const auto second = At(campaign->GeneralChallenges(), 0);
    ASSERT_TRUE(second->TrySetCompleted(true));
    // Ten minutes are exactly the cooldown of 600 seconds, so the first challenge is free again
    // just when collecting the second one makes the list look for a successor.
    feature.clock->Advance(10min);
    ASSERT_TRUE(Collect(*campaign, second));
    // Without a cooldown the flag stays set, and that keeps a general challenge from being offered
    // again.
    EXPECT_TRUE(second->IsRewardCollected());
    EXPECT_EQ(Ids(campaign->GeneralChallenges()), std::vector<std::string>{"0CompleteXWordsGeneral"});
}

TEST_F(CampaignTest, AnExpiredGeneralChallengeWithoutACooldownIsNeverOfferedAgain) {
    auto campaign = Make(R"("gcaao":1)", {Definition("CompleteXWords", 2, 0, 0, 3600)});
    campaign->RefreshGeneralChallenges();
    const auto timed = At(campaign->GeneralChallenges(), 0);
    ASSERT_TRUE(timed);
    // The challenge has 3600 seconds, so two hours are well past its end.
    feature.clock->Advance(2h);
    campaign->RefreshGeneralChallenges();
    EXPECT_TRUE(campaign->GeneralChallenges()->empty());
    // No reward was paid here. Expiry sets the same flag as a collection, so the walk passes over
    // the challenge from now on.
    EXPECT_TRUE(timed->IsRewardCollected());
    EXPECT_THAT(owner.heard, ::testing::Contains("completed 0CompleteXWordsGeneral"));
}

// Whoever hears of a reward (and may save the player then) finds the challenge collected, off its list and its state
// marked to be saved: a save at that moment cannot hold the coins without the collected flag.
TEST_F(CampaignTest, ARewardIsHeardOfOnlyOnceTheChallengeIsCollectedAndItsStateMarked) {
    for (const char* group : {"daily", "general"}) {
        const bool daily = std::string(group) == "daily";
        // One campaign serves both groups. In each case a WinXLevels definition stands first in
        // the tested group, with a weight just for the daily draw.
        auto campaign = Make(R"("dcaao":1,"dcmpd":2,"gcaao":1)",
                             {Definition("WinXLevels", daily ? 1 : 2, daily ? 1 : 0),
                              Definition("CompleteXWords", 1, 1), Definition("CompleteXWords", 2, 0)});
        const auto& list = daily ? campaign->RefreshDailyChallenges() : campaign->RefreshGeneralChallenges();
        const ChallengePtr done = At(list, 0);
        ASSERT_TRUE(done->TrySetCompleted(true)) << group;
        bool heard = false;
        std::int32_t dirtyAtGrant = 0;
        // The callback runs inside the collection, so its checks see the state at the moment the
        // reward is announced and not the state after the call returns.
        owner.rewardHeard = [&](ChallengeCenterCampaign& heardCampaign, Features::ChallengeCenterChallenge& c) {
            heard = true;
            EXPECT_TRUE(c.IsRewardCollected()) << group;
            const auto& shown = daily ? heardCampaign.DailyChallenges() : heardCampaign.GeneralChallenges();
            EXPECT_TRUE(std::none_of(shown->begin(), shown->end(), [&](const ChallengePtr& other) {
                return other.get() == &c;
            })) << group;
            // Refreshing and completing may mark the state as well, so the counter is compared
            // with its value from just before the collection.
            EXPECT_GT(owner.dirty, dirtyAtGrant) << group;
        };
        dirtyAtGrant = owner.dirty;
        ASSERT_TRUE(Collect(*campaign, done)) << group;
        EXPECT_TRUE(heard) << group;
        // The callback refers to local variables of this loop, so it must be removed before they
        // go out of scope.
        owner.rewardHeard = nullptr;
    }
}

// A SKU filter of the catalog (a feature turning coins into more coins, say) rewrites the paid reward; one that fails
// leaves the configured reward, and the failure is logged.
TEST_F(CampaignTest, TheRewardIsPaidThroughTheSkuFiltersOrAsConfiguredWhenAFilterFails) {
    class CoinFilter final : public ISkuFilter {
    public:
        explicit CoinFilter(bool fails) : fails_(fails) {}
        void Apply(SkuBundle& bundle) override {
            if (fails_) {
                throw InvalidOperationException("no rate");
            }
            // Adds the bundle's coins to themselves, which turns 10 into 20.
            SkusExtensions::Add(bundle, SkuId::Coins, SkusExtensions::GetSkuAmount(bundle, SkuId::Coins));
        }

    private:
        bool fails_;
    };
    struct Case {
        bool fails;
        std::int64_t paid;
    };
    const auto coins = static_cast<std::uint16_t>(SkuId::Coins);
    const std::shared_ptr<SkuCatalog>& catalog = Testing::AppCatalog();
    for (const Case& c : {Case{false, 20}, Case{true, 10}}) {
        // The owner is shared by both rows, so its coins are reset for the payment to be compared
        // alone.
        owner.coins = 0;
        auto campaign = Make(R"("dcaao":1,"dcmpd":1)", Dailies(1));
        campaign->RefreshDailyChallenges();
        const auto done = At(campaign->DailyChallenges(), 0);
        ASSERT_TRUE(done->TrySetCompleted(true));
        catalog->SetFilter(coins, std::make_shared<CoinFilter>(c.fails));
        std::shared_ptr<const SkuBundle> reward;
        const bool collected = campaign->TryCollectChallengeReward(*done, nullptr, reward);
        // The catalog is shared with other tests. The filter is removed before the assertion
        // below, since a failing assertion leaves the test at once and would leave the filter
        // installed.
        catalog->SetFilter(coins, nullptr);
        ASSERT_TRUE(collected) << c.fails;
        EXPECT_EQ(owner.coins, c.paid) << c.fails;
        EXPECT_EQ(reward->GetSkuAmount(coins), c.paid) << c.fails;
        // The configured reward itself is left as it was.
        EXPECT_EQ(done->Reward()->GetSkuAmount(coins), 10) << c.fails;
        const auto messages = feature.Messages();
        // The row without a failure runs first, so its count of zero cannot be disturbed by the
        // message of the failing row.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "RewardFilter failed"), c.fails ? 1 : 0) << c.fails;
    }
}

TEST_F(CampaignTest, TheBarPaysOnceADayAtItsCount) {
    auto campaign = Make(R"("dcaao":3,"dcmpd":3)", Dailies(3));
    campaign->RefreshDailyChallenges();
    std::shared_ptr<const SkuBundle> reward;
    // Completing is enough for the bar. None of the three rewards is collected in this test, so
    // the 100 coins below come from the bar alone.
    ASSERT_TRUE(At(campaign->DailyChallenges(), 0)->TrySetCompleted(true));
    EXPECT_FALSE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward)) << "paid below its count";
    ASSERT_TRUE(At(campaign->DailyChallenges(), 1)->TrySetCompleted(true));
    EXPECT_EQ(campaign->CompletedDailyChallengesCount(), 2);
    EXPECT_TRUE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward));
    EXPECT_FALSE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward));
    EXPECT_EQ(owner.coins, 100);
    NextUtcDay();
    campaign->RefreshDailyChallenges();
    // The new day resets both the count and the collected mark, which together allow the bar to
    // pay again.
    EXPECT_EQ(campaign->CompletedDailyChallengesCount(), 0);
    EXPECT_FALSE(campaign->IsAdditionalRewardCollected());
}

TEST_F(CampaignTest, DefinitionsItCannotBuildAreLeftOutWithoutShiftingTheOthers) {
    auto campaign =
        Make(R"("gcaao":3)", {Definition("", 2, 0), Definition("NoSuchChallenge", 2, 0), Definition("WinXLevels", 2, 0),
                              R"({"id":"WinXLevels","gId":2,"minx":5,"maxx":1,"bup":"a","buhpm":5})"});
    // The empty and the unknown id are left out. The last definition is still built, although its
    // minx of 5 is above its maxx of 1.
    ASSERT_EQ(campaign->GeneralMap().size(), 2u);
    // The prefix is 2, the position among the definitions, although the challenge is the first in
    // the map. Its id thus does not depend on whether the ones before it could be built.
    EXPECT_EQ(campaign->GeneralMap()[0]->UniqueId(), "2WinXLevelsGeneral");
}

TEST_F(CampaignTest, ItsStateComesBackTheSameDay) {
    auto campaign = Make(R"("dcaao":2,"dcmpd":3,"gcaao":1)",
                         {Definition("CompleteXWords", 1, 1), Definition("WinXLevels", 1, 1),
                          Definition("FindXBonusWords", 1, 1), Definition("CompleteXTasks", 2, 0)});
    campaign->RefreshDailyChallenges();
    campaign->RefreshGeneralChallenges();
    // Completed but not collected, so the state must carry a waiting reward.
    ASSERT_TRUE(At(campaign->DailyChallenges(), 0)->TrySetCompleted(true));
    const auto text = Json::FieldBased::ToJson(campaign->GetSerializableState());

    auto restored = Make(R"("dcaao":2,"dcmpd":3,"gcaao":1)",
                         {Definition("CompleteXWords", 1, 1), Definition("WinXLevels", 1, 1),
                          Definition("FindXBonusWords", 1, 1), Definition("CompleteXTasks", 2, 0)});
    // The clock starts at noon, so one hour later is still the same UTC day and the daily list is
    // kept. The restored campaign is not refreshed: its lists and counts come from the saved text
    // alone.
    feature.clock->Advance(1h);
    ASSERT_TRUE(
        restored->TryDeserialize(feature.time->Now(), Json::FieldBased::FromJson<ChallengeCenterCampaignState>(text)));
    EXPECT_EQ(Ids(restored->DailyChallenges()), Ids(campaign->DailyChallenges()));
    EXPECT_EQ(Ids(restored->GeneralChallenges()), Ids(campaign->GeneralChallenges()));
    EXPECT_EQ(restored->ActivatedDailyChallengesCount(), 2);
    EXPECT_EQ(restored->CompletedDailyChallengesCount(), 1);
    EXPECT_TRUE(At(restored->DailyChallenges(), 0)->CanCollectReward());
    // Saving again gives the same text an hour later, so restoring loses nothing and the time of
    // restoring does not leak into the state.
    EXPECT_EQ(Json::FieldBased::ToJson(restored->GetSerializableState()), text);
}

TEST_F(CampaignTest, ASavedDefaultCampaignIsDroppedAfterTheFirstDayUnlessARewardWaits) {
    struct Case {
        std::chrono::hours sinceInstall;
        bool nonDefaultExists;
        bool rewardWaits;
        bool kept;
    };
    const std::vector<Case> table = {
        {12h, true, false, true},  // the first day
        {48h, false, false, true}, // nothing else to offer
        {48h, true, false, false}, //
        {48h, true, true, true},   // a reward waits
    };
    for (const Case& c : table) {
        // Moves the installation back instead of the clock forward, so the saved state itself
        // stays fresh and the age of the installation alone decides.
        installTime = ChallengeTestNoon - c.sinceInstall;
        owner.hasNonDefault = c.nonDefaultExists;
        // The dc field makes this a default campaign, the kind the keep-or-drop rule is about.
        auto campaign = Make(R"("dc":true,"gcaao":1)", {Definition("CompleteXTasks", 2, 0)});
        campaign->RefreshGeneralChallenges();
        if (c.rewardWaits) {
            ASSERT_TRUE(At(campaign->GeneralChallenges(), 0)->TrySetCompleted(true));
        }
        const auto state = campaign->GetSerializableState();
        auto restored = Make(R"("dc":true,"gcaao":1)", {Definition("CompleteXTasks", 2, 0)});
        // A result of false means that the state was dropped. In the table this takes three things
        // together: 48 hours since installation, another campaign that is not a default one, and
        // no waiting reward.
        EXPECT_EQ(restored->TryDeserialize(feature.time->Now(), state), c.kept)
            << c.sinceInstall.count() << "h " << c.nonDefaultExists << c.rewardWaits;
    }
}

} // namespace
} // namespace Corvella::Tillora
