/*
 * Checks how the saga feature opens and closes trials, pays level rewards, sends events and keeps
 * its state over restarts. A test writes a saved state with Saved if it needs one, then StartAt
 * sets the player's level, stores the record and starts the feature. From there Wait moves the
 * clock, Step lets the running feature notice a trial that has come due, and Win or CompleteLevel
 * passes a level. The results are read from the feature, its campaign, the saved text and the
 * recorded events and messages.
 */
#include "SagaTestSupport.h"

#include "events/saga/SagaState.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Corvella::Tillora::SagaTesting {
namespace {

class SagaFeatureTest : public ::testing::Test, public SagaWorld {
protected:
    // A player at main level `level` with the trial record, started afresh.
    std::shared_ptr<SagaFeature> StartAt(std::int32_t level, const std::string& record = TrialRecord()) {
        // The level and the record are in place before Start. The saved state is left alone, so
        // one written with Saved beforehand is what the feature reads.
        player->SetLevel(level);
        Configure(record);
        return Start();
    }
};

TEST_F(SagaFeatureTest, TheTrialEntryFollowsTheCompletedTrialsAndNoEntryKeepsTheTrackClosed) {
    struct Case {
        std::int32_t completed;
        std::int32_t levels;
        std::chrono::seconds delay;
    };
    // The record's first entry covers 0 to 2 completed trials and the second goes up to 99: 2
    // still gives three levels after 60 s, 3 gives two after 7200 s. At 100 no entry is left,
    // which shows as no levels and a delay of seconds::max().
    const std::vector<Case> cases = {
        {0, 3, std::chrono::seconds(60)},    {2, 3, std::chrono::seconds(60)},      {3, 2, std::chrono::seconds(7200)},
        {99, 2, std::chrono::seconds(7200)}, {100, 0, std::chrono::seconds::max()},
    };
    for (const auto& c : cases) {
        Saved(WriteSagaState(SagaState{.lvl = 4, .ted = 0, .tpc = c.completed, .lsto = c.completed}));
        const auto campaign = StartAt(5)->Campaign();
        ASSERT_NE(campaign, nullptr);
        SagaCampaignTrialAccess entry;
        EXPECT_EQ(campaign->TryGetTrialAccessData(entry), c.levels > 0) << c.completed;
        EXPECT_EQ(campaign->TrialLevelsCount(), c.levels) << c.completed;
        // The delay counts from now on a state without an end.
        EXPECT_EQ(campaign->TimeUntilTrialUnlock(), c.delay) << c.completed;
        // Three hours outlast the longest real delay of 7200 s, so a track still closed here has
        // no entry rather than some time to wait.
        Wait(std::chrono::hours(3));
        EXPECT_EQ(campaign->IsSagaLevelsAccessible(), c.levels > 0) << c.completed;
        player->Features().SetState(SagaFeature::FeatureTag, std::nullopt);
    }
}

TEST_F(SagaFeatureTest, ATrialOpensOnceItsDelayHasPassedAndThePlayerReachedTheUnlockLevel) {
    struct Case {
        std::int32_t playerLevel;
        std::int64_t endedAgo;
        bool accessible;
    };
    // A trial opens at the 60th second and not at the 59th, and the level has to be there as well:
    // main level 2 is refused even after an hour.
    const std::vector<Case> cases = {
        {3, 60, true}, {3, 59, false}, {2, 3600, false}, {40, 61, true}, {40, 0, false},
    };
    for (const auto& c : cases) {
        const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
        Saved(WriteSagaState(SagaState{.ted = now - c.endedAgo}));
        const auto campaign = StartAt(c.playerLevel)->Campaign();
        ASSERT_NE(campaign, nullptr);
        // The time is not cut off at zero: an end 61 s ago gives 60 - 61 = -1 s, and one 3600 s
        // ago gives -3540.
        EXPECT_EQ(campaign->TimeUntilTrialUnlock(), std::chrono::seconds(60 - c.endedAgo)) << c.playerLevel;
        EXPECT_EQ(campaign->IsSagaLevelsAccessible(), c.accessible) << c.playerLevel << " " << c.endedAgo;
        EXPECT_EQ(campaign->IsTrialReady(), c.accessible) << c.playerLevel << " " << c.endedAgo;
    }
}

TEST_F(SagaFeatureTest, ACampaignThatIsNoTrialIsOpenAtOnceAndKeepsNoTrialBookkeeping) {
    // The record does not mark this campaign as a trial, so no delay holds it back, and a player
    // at main level 1 is let in despite the "ul" of 50.
    const auto feature = StartAt(1, R"({"c": [{"id": 7, "ul": 50, "ml": 0}]})");
    const auto campaign = feature->Campaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->TimeUntilTrialUnlock(), std::chrono::seconds(0));
    EXPECT_TRUE(campaign->IsSagaLevelsAccessible());
    EXPECT_EQ(campaign->TrialLevelsCount(), 0);
    Win(1);
    Win(2);
    EXPECT_EQ(feature->TrialStartLevel(), 0);
    EXPECT_EQ(feature->CompletedTrialsCount(), 0);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"started 7"}));
}

TEST_F(SagaFeatureTest, SettingTheLevelToItselfOrBelowZeroAtZeroChangesNothing) {
    const auto feature = StartAt(3);
    Wait(std::chrono::seconds(60));
    feature->Step();
    const auto asked = bank->asked;
    // The level is 0 already. -1 and -50 come out as 0 too, so they are no change and do not start
    // a trial.
    for (const std::int32_t level : {0, -1, -50}) {
        feature->SetLevel(level);
        EXPECT_EQ(feature->Level(), 0);
        EXPECT_EQ(feature->TrialStartLevel(), 0) << level;
    }
    feature->SetLevel(4);
    feature->SetLevel(4);
    // The change to 4 with the trial open makes 4 its first level. The bank is asked for 5, the
    // level after it, and the second SetLevel(4) adds nothing.
    EXPECT_EQ(feature->TrialStartLevel(), 4);
    EXPECT_EQ(bank->asked.size(), asked.size() + 1) << "the next level is refreshed once, for the change";
    EXPECT_EQ(bank->asked.back(), "en 5");
}

TEST_F(SagaFeatureTest, ATrialEndsWithItsLastLevelAlsoWhenItHasOnlyOne) {
    struct Case {
        std::int32_t levels;
        std::int32_t first;
        std::int32_t endsAt;
    };
    // Three levels from 5 end at 7; one level ends with the level that started it.
    for (const auto& c : std::vector<Case>{{3, 5, 7}, {1, 5, 5}, {2, 1, 2}}) {
        // The player stands one level before the trial's first, so the first win starts the trial.
        // For {3, 5, 7} levels 5 and 6 keep it going and 5 + 3 - 1 = 7 ends it; for {1, 5, 5} the
        // loop below runs zero times and level 5 both starts and ends it.
        Saved(WriteSagaState(SagaState{.lvl = c.first - 1}));
        const auto feature = StartAt(3, TrialRecord(c.levels));
        Wait(std::chrono::seconds(60));
        feature->Step();
        ASSERT_TRUE(feature->Campaign()->IsSagaLevelsAccessible());
        for (std::int32_t level = c.first; level < c.endsAt; ++level) {
            Win(level);
            EXPECT_EQ(feature->TrialStartLevel(), c.first) << c.levels << " at " << level;
            EXPECT_EQ(feature->CompletedTrialsCount(), 0) << c.levels << " at " << level;
        }
        sent.clear();
        Win(c.endsAt);
        EXPECT_EQ(feature->TrialStartLevel(), 0) << c.levels;
        EXPECT_EQ(feature->CompletedTrialsCount(), 1) << c.levels;
        EXPECT_EQ(feature->LastTrialEndTime(), clock->UtcNow()) << c.levels;
        EXPECT_EQ(sent, (std::vector<std::string>{"ready"})) << c.levels;
        EXPECT_FALSE(feature->Campaign()->IsSagaLevelsAccessible()) << "the next trial waits for its delay";
        player->Features().SetState(SagaFeature::FeatureTag, std::nullopt);
    }
}

TEST_F(SagaFeatureTest, EachTrialSendsItsStartOnceAndARestartWhileReadySendsNothingAgain) {
    auto feature = StartAt(3, TrialRecord(1));
    feature->Step();
    EXPECT_TRUE(analytics->events.size() == 1u) << "nothing before the delay";
    // One second short of the delay, so neither Update nor Step may announce the trial yet. At 60
    // s the first Step sends it, and the second finds it sent.
    Wait(std::chrono::seconds(59));
    feature->Update();
    feature->Step();
    EXPECT_EQ(analytics->events.size(), 1u);
    Wait(std::chrono::seconds(1));
    feature->Step();
    feature->Step();
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"started 2", "trial 1 levels 1 to 1"}));

    feature = Restart();
    feature->Step();
    // The campaign's start is sent again on the new run, the trial's start is not: the last sent
    // number is kept in the saved state, so the new run knows this trial was announced.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"started 2", "trial 1 levels 1 to 1", "started 2"}));
    EXPECT_TRUE(feature->Campaign()->IsTrialReady());

    // The trial's level ends it; the next one opens 60 s later, in the same run.
    Win(1);
    Wait(std::chrono::seconds(60));
    feature->Step();
    EXPECT_EQ(analytics->events.back(), "trial 2 levels 1 to 2");
    // The event counts trials from 1 and this number from 0, so trial 2 is remembered as 1.
    EXPECT_EQ(feature->LastSentTrialNumber(), 1);
}

TEST_F(SagaFeatureTest, NoCampaignActivatesOnceTheLevelReachedTheTracksEndUnlessItHasNone) {
    struct Case {
        std::int32_t maxLevel;
        std::int32_t level;
        bool active;
    };
    // A campaign is active while the level is below its max level: at 29 of 30 it is, at 30 and 31
    // it is not. A max level of 0 means no end, so even 5000 is active. The level itself is kept
    // also when no campaign is.
    for (const auto& c : std::vector<Case>{{30, 29, true}, {30, 30, false}, {30, 31, false}, {0, 5000, true}}) {
        Saved(WriteSagaState(SagaState{.lvl = c.level}));
        const auto feature = StartAt(3, R"({"c": [{"id": 2, "tr": false, "ml": )" + std::to_string(c.maxLevel) + "}]}");
        EXPECT_EQ(feature->Campaign() != nullptr, c.active) << c.maxLevel << " " << c.level;
        EXPECT_EQ(feature->Level(), c.level);
    }
}

TEST_F(SagaFeatureTest, ALevelRewardIsPaidOnlyForItsLevelPassedTheFirstTime) {
    const std::string rewards = R"({"id": 1, "lvl": 2, "r": {"skus": [1, 100]}, "img": "saga/r2.png"},
                                   {"id": 3, "lvl": 4, "r": {"skus": []}})";
    const auto feature = StartAt(3, TrialRecord(10, 3, {}, rewards));
    Wait(std::chrono::seconds(60));
    const std::int64_t before = Coins();

    struct Case {
        std::int32_t level;
        std::int64_t paid;
        bool progressed;
    };
    // Level 1 has no reward, level 2 pays once, a replay of 2 and the empty reward of 4 pay nothing.
    for (const auto& c : std::vector<Case>{{1, 0, true}, {2, 100, true}, {2, 0, false}, {1, 0, false}, {4, 0, true}}) {
        const std::int64_t coins = Coins();
        SkuBundle reward;
        // Level 4 right after 2 counts as progress though 3 was skipped; what matters is that it
        // lies above the feature's level.
        EXPECT_EQ(feature->CompleteLevel(c.level, LevelFunnel(), reward), c.progressed) << c.level;
        EXPECT_EQ(Coins() - coins, c.paid) << c.level;
        EXPECT_EQ(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), c.paid) << c.level;
    }
    EXPECT_EQ(Coins() - before, 100);
    // rfind at position 0 is a starts-with test. As this is the last event, the empty reward of
    // level 4 has sent none after it.
    EXPECT_EQ(analytics->events.back().rfind("reward 2 ", 0), 0u) << analytics->events.back();
    std::shared_ptr<SagaLevelRewardCampaign> campaign;
    ASSERT_TRUE(feature->TryGetLevelRewardCampaign(2, campaign));
    EXPECT_EQ(campaign->BundleImageUrl(), "https://content.test/saga/r2.png");
    // The level reward campaign pays only while the feature's level is its own.
    SkuBundle again;
    // The feature stands at level 4 and this campaign is for level 2, so nothing is paid. The null
    // funnel throws in the same situation, so it is checked before the level.
    EXPECT_FALSE(campaign->TryCollectReward(again, LevelFunnel()));
    EXPECT_THROW(campaign->TryCollectReward(again, nullptr), ArgumentNullException);
    EXPECT_FALSE(feature->TryGetLevelRewardCampaign(3, campaign));
}

// Leaves the bundle empty, which the inventory then refuses: a refused reward without a special
// inventory.
class TakeAllModifier final : public Features::IFeatureRewardModifier {
public:
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>&) override { reward.Clear(); }
};

class FailingModifier final : public Features::IFeatureRewardModifier {
public:
    void Apply(SkuBundle&, const std::shared_ptr<const Funnel>&) override {
        throw InvalidOperationException("The multiplier is not ready.");
    }
};

class DoublingModifier final : public Features::IFeatureRewardModifier {
public:
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>&) override {
        reward.SetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins),
                            2 * reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
    }
};

TEST_F(SagaFeatureTest, ARewardTheInventoryRefusesIsNoRewardAndAFailingModifierPaysTheRewardItself) {
    struct Case {
        const char* name;
        std::shared_ptr<Features::IFeatureRewardModifier> modifier;
        std::int64_t paid;
    };
    const std::vector<Case> cases = {
        {"refused", std::make_shared<TakeAllModifier>(), 0},
        {"failing", std::make_shared<FailingModifier>(), 100},
        {"doubling", std::make_shared<DoublingModifier>(), 200},
    };
    for (const auto& c : cases) {
        // Level 1 has to be new in each round; a state left by the round before would make it a
        // replay, which pays nothing.
        player->Features().SetState(SagaFeature::FeatureTag, std::nullopt);
        const auto feature = StartAt(3, TrialRecord(10, 3, {}, R"({"id": 1, "lvl": 1, "r": {"skus": [1, 100]}})"));
        feature->SetRewardModifier(c.modifier);
        sent.clear();
        const std::int64_t coins = Coins();
        SkuBundle reward;
        // No wait comes before this: CompleteLevel counts a level even while the trial's delay is
        // running. A refused reward does not undo the progress either.
        EXPECT_TRUE(feature->CompleteLevel(1, LevelFunnel(), reward)) << c.name;
        EXPECT_EQ(feature->Level(), 1) << c.name;
        EXPECT_EQ(Coins() - coins, c.paid) << c.name;
        EXPECT_EQ(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), c.paid) << c.name;
        EXPECT_EQ(reward.IsEmpty(), c.paid == 0) << c.name << ": the map shows only what was paid";
        EXPECT_EQ(sent.size(), c.paid == 0 ? 0u : 1u) << c.name;
    }
    EXPECT_EQ(CountOf("Saga", "The reward of saga level 1 (1) was refused by the inventory"), 1u);
}

TEST_F(SagaFeatureTest, TheStateReadsBackAndAnEndAtOrBeforeTheEpochCountsFromNow) {
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
    const SagaState saved{.lvl = 6, .ted = now - 30, .tsl = 5, .tc = true, .ltc = true, .tpc = 2, .lsto = 2};
    Saved(WriteSagaState(saved));
    auto feature = StartAt(3);
    const SagaState read = feature->CurrentState();
    // Compared as text, which covers all that is written. The end 30 s ago comes back unchanged,
    // unlike the 0 and -5 below, which are replaced by the present time.
    EXPECT_EQ(WriteSagaState(read), WriteSagaState(saved));
    EXPECT_TRUE(feature->PlaySagaLevelTutorialCompleted());
    EXPECT_TRUE(feature->LetterWheelTutorialCompleted());
    feature->SetLetterWheelTutorialCompleted(false);
    feature->Update();
    EXPECT_EQ(ReadSagaState(*Saved()).ltc, false);

    for (const std::int64_t ted : {0LL, -5LL}) {
        Saved(WriteSagaState(SagaState{.ted = ted}));
        feature = StartAt(3);
        EXPECT_EQ(feature->LastTrialEndTime(), clock->UtcNow()) << ted;
        EXPECT_EQ(feature->CurrentState().ted, now) << ted;
    }
}

// The letter wheel's tutorial ends together with the letter guide's own record, which the player holds at once: a
// save right after it (the feature's periodic pass not yet come) and a kill must not keep one without the other,
// or the next start shows the tutorial again with no guide after its OK.
TEST_F(SagaFeatureTest, TheLetterWheelTutorialsEndIsSavedAtOnceAndReadAfterAKill) {
    Saved(WriteSagaState(SagaState{.lvl = 2, .tc = true, .tpc = 1}));
    auto feature = StartAt(3);
    ASSERT_FALSE(feature->LetterWheelTutorialCompleted());
    feature->SetLetterWheelTutorialCompleted(true);
    // No Update has run in between, so what is read here was written by the setter itself.
    ASSERT_TRUE(Saved());
    const SagaState saved = ReadSagaState(*Saved());
    EXPECT_TRUE(saved.ltc);
    EXPECT_EQ(saved.lvl, 2) << "the rest of the state as it was";
    EXPECT_TRUE(saved.tc);
    EXPECT_EQ(saved.tpc, 1);

    feature = Start(); // killed: no pass of the old feature ran
    EXPECT_TRUE(feature->LetterWheelTutorialCompleted());
    EXPECT_EQ(feature->Level(), 2);
}

TEST_F(SagaFeatureTest, TheFirstTrialsDelayCountsFromTheFirstStartAcrossRestarts) {
    auto feature = StartAt(3);
    EXPECT_EQ(feature->Campaign()->TimeUntilTrialUnlock(), std::chrono::seconds(60));
    // The delay is not started again by a restart: 60 - 40 leaves 20 s, and after 20 more the
    // trial is ready right at the next start, with no Step.
    Wait(std::chrono::seconds(40));
    feature = Restart();
    EXPECT_EQ(feature->Campaign()->TimeUntilTrialUnlock(), std::chrono::seconds(20));
    Wait(std::chrono::seconds(20));
    feature = Restart();
    EXPECT_TRUE(feature->Campaign()->IsTrialReady());
}

TEST_F(SagaFeatureTest, AStateThatDoesNotReadStartsAfreshAndTouchesNothingElse) {
    player->Features().SetState("Other", std::string(R"({"kept": true})"));
    struct Case {
        std::string text;
        std::int32_t level;
        std::int32_t lastSent;
    };
    // Text that is not JSON or has a field of the wrong type loses the whole state. Numbers below
    // zero are taken as 0, while an end of the largest 64-bit value becomes the present time and
    // level 3 beside it is kept.
    const std::vector<Case> cases = {
        {"{not json", 0, -1},
        {R"({"lvl": "six"})", 0, -1},
        {R"({"lvl": -4, "tsl": -1, "tpc": -2, "lsto": -9})", 0, -1},
        {R"({"lvl": 3, "ted": 9223372036854775807})", 3, -1},
    };
    for (const auto& c : cases) {
        Saved(c.text);
        const auto feature = StartAt(3);
        EXPECT_TRUE(feature->IsInitializedAndEnabled()) << c.text;
        EXPECT_EQ(feature->Level(), c.level) << c.text;
        EXPECT_EQ(feature->TrialStartLevel(), 0) << c.text;
        EXPECT_EQ(feature->CompletedTrialsCount(), 0) << c.text;
        EXPECT_EQ(feature->LastTrialEndTime(), clock->UtcNow()) << c.text;
        std::string other;
        ASSERT_TRUE(player->Features().TryGetValue("Other", other));
        EXPECT_EQ(other, R"({"kept": true})");
    }
}

TEST_F(SagaFeatureTest, AFeatureLeftOffByItsConfigurationKeepsTheSavedProgressAsItIs) {
    const std::string saved = WriteSagaState(SagaState{.lvl = 5, .tpc = 1});
    struct Case {
        const char* name;
        std::function<void()> configure;
    };
    const std::vector<Case> cases = {
        // What the configuration provider hands over for a data set that does not read as a saga record.
        {"unreadable", [this] { records->records["saga"] = std::string(R"({"c": [{"id": "two"}]})"); }},
        {"no gate", [this] { records->Set("saga", Json::FieldBased::FromJson<SagaConfig>(TrialRecord())); }},
        {"none", [this] { records->records.erase("saga"); }},
    };
    for (const auto& c : cases) {
        Saved(saved);
        c.configure();
        const auto feature = Start();
        EXPECT_FALSE(feature->IsInitializedAndEnabled()) << c.name;
        EXPECT_EQ(feature->Campaign(), nullptr) << c.name;
        const std::int64_t coins = Coins();
        SkuBundle reward;
        EXPECT_FALSE(feature->CompleteLevel(1, LevelFunnel(), reward)) << c.name;
        EXPECT_TRUE(reward.IsEmpty()) << c.name;
        feature->SetLetterWheelTutorialCompleted(true);
        // A running feature writes this flag at once. Here both the setter and Update have to
        // leave the text alone, or the player's level 5 could be lost to a feature that is off.
        EXPECT_EQ(Saved(), saved) << c.name << ": a tutorial's end writes nothing either";
        feature->Update();
        EXPECT_EQ(Saved(), saved) << c.name;
        EXPECT_EQ(Coins(), coins) << c.name;
    }
}

TEST_F(SagaFeatureTest, TheNextLevelIsKeptCurrentOnEnableOnEachNewLevelAndOnALanguageChange) {
    // The requests fail and the feature goes on: it logs each failure and still asks at the next
    // change.
    bank->fail = true;
    Saved(WriteSagaState(SagaState{.lvl = 2}));
    const auto feature = StartAt(3);
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 3"}));
    Win(3);
    LanguageChangedMessage changed("de");
    MessengerExtensions::Send(*messenger, changed);
    Pump(Task<>::CompletedTask());
    // The request does not take its language from the message: "de" was sent, yet the third entry
    // is "en 4" again.
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 3", "en 4", "en 4"}));
    EXPECT_EQ(CountOf("Saga", "Unable to update levels."), 3u);

    // The track's last level keeps nothing after it.
    bank->asked.clear();
    Saved(WriteSagaState(SagaState{.lvl = 1}));
    StartAt(3, R"({"c": [{"id": 2, "ml": 2}]})");
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 2"}));
    Win(2);
    EXPECT_EQ(bank->asked, (std::vector<std::string>{"en 2"}));
}

TEST_F(SagaFeatureTest, TheBackgroundIsTheResolvedDataEntry) {
    // The record lists a name followed by its path, and the path comes back as a full address.
    // Without the entry the method gives false.
    auto feature = StartAt(3, R"({"dx": ["saga_bg", "saga/bg.png"], "c": [{"id": 2}]})");
    std::string url;
    EXPECT_TRUE(feature->TryGetLevelBackground(url));
    EXPECT_EQ(url, "https://content.test/saga/bg.png");
    feature = StartAt(3, R"({"c": [{"id": 2}]})");
    EXPECT_FALSE(feature->TryGetLevelBackground(url));
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
