// The challenge center's challenge as its campaign uses it: the definition's rules, the unique id, the hooks to
// its campaign, its saved state and the counting of messages.

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterChallengeCollection.h"
#include "challenges/center/ChallengeCenterMessages.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using Features::ChallengeCenterChallengeDto;
using Features::ChallengeCenterChallengeState;
using Features::ChallengeCenterGroupType;
using ::testing::ElementsAre;

using LevelChallenge = Features::ChallengeCenterMessageCountChallenge<PlayerLevelUpMessage>;

// Each test gets fresh fakes for the feature and the campaign. Make hands their addresses to a
// challenge, WinLevel sends messages through the fake feature's messenger, and the campaign fake
// records in its heard list what the challenge tells it. The fakes are fixture members, so they
// outlive the challenges a test body holds as locals.
class ChallengeModelTest : public ::testing::Test {
protected:
    // The index becomes the leading part of the unique id, which is why the default 0 shows up as
    // the "0" in texts such as "activated 0WinXLevelsDaily".
    std::shared_ptr<LevelChallenge> Make(ChallengeCenterChallengeDto record, std::int32_t index = 0) {
        auto challenge = std::make_shared<LevelChallenge>(record);
        challenge->SetIndex(index);
        challenge->Initialize(&feature, &campaign);
        return challenge;
    }
    // The id is fixed, so unique ids in these tests differ by index and group alone. Fields not
    // set here, the weight w among them, keep the record's own defaults, and the check for random
    // general challenges builds on that.
    static ChallengeCenterChallengeDto Record(std::int32_t group, std::int32_t cooldown = 0, std::int32_t x = 3) {
        ChallengeCenterChallengeDto record;
        record.id = "WinXLevels";
        record.x = x;
        record.gId = group;
        record.c = cooldown;
        return record;
    }
    // The level in the message is the same every time, because the challenge counts messages and
    // not levels: two calls move a running challenge by 2. Delivery is synchronous, so a test may
    // read the progress on the next line.
    void WinLevel() {
        PlayerLevelUpMessage message(2);
        MessengerExtensions::Send(*feature.messenger, message);
    }

    ChallengeFeatureFake feature;
    ChallengeCampaignFake campaign;
};

TEST_F(ChallengeModelTest, TheGroupAndCooldownSayWhetherAndWhenItRepeats) {
    struct Case {
        std::int32_t group;
        std::int32_t cooldown;
        bool repeatable;
        std::chrono::seconds expectedCooldown;
    };
    // In the daily group a cooldown of 0 or below falls back to one day, so -4 gives 86400 s,
    // while a positive value such as 600 is taken as it stands. The other groups have no such
    // fallback: 0 or -1 means no cooldown and no repeat.
    const std::vector<Case> table = {
        {1, 0, true, 86400s},  // a daily challenge comes back the next day
        {1, -4, true, 86400s}, //
        {1, 600, true, 600s},  //
        {2, 0, false, 0s},     // a general one without a cooldown never repeats
        {2, 30, true, 30s},    //
        {0, -1, false, 0s},    //
    };
    for (const Case& c : table) {
        const auto challenge = Make(Record(c.group, c.cooldown));
        EXPECT_EQ(challenge->Repeatable(), c.repeatable) << c.group << "/" << c.cooldown;
        EXPECT_EQ(challenge->Cooldown(), c.expectedCooldown) << c.group << "/" << c.cooldown;
    }
}

TEST_F(ChallengeModelTest, ReadsEveryKeyOfItsDefinition) {
    // The adjacent raw strings join into one JSON text. The "skus" list is flat, an id followed by
    // its amount, so [1,20] is read as 20 of SKU 1, the coins checked below.
    const auto record = Json::FieldBased::FromJson<ChallengeCenterChallengeDto>(
        R"({"id":"FindXBonusWords","gId":1,"w":7,"c":60,"x":2,"minx":1,"maxx":9,"y":"extra","buhpm":50,)"
        R"("bup":"avg","ttc":3600,"ctaurl":"tillora://cta/PlayLevel","isskip":true,)"
        R"("ld":{"s":"Find {0} bonus words","sl":"cc_bonus"},"ci":"cc/bonus.png","bid":"cc_bonus_2",)"
        R"("r":{"skus":[1,20]}})");
    const auto challenge = Make(record, 4);
    EXPECT_EQ(challenge->UniqueId(), "4FindXBonusWordsDaily");
    EXPECT_EQ(challenge->GroupId(), ChallengeCenterGroupType::Daily);
    EXPECT_EQ(challenge->Weight(), 7);
    EXPECT_EQ(challenge->MinX(), 1);
    EXPECT_EQ(challenge->MaxX(), 9);
    EXPECT_EQ(challenge->YParam(), "extra");
    EXPECT_EQ(challenge->UserHabitPercentModifier(), 50);
    EXPECT_EQ(challenge->UserHabitBackendParam(), "avg");
    EXPECT_EQ(challenge->Timeout(), 3600s);
    // The group is daily, yet the configured 60 seconds win over the one-day fallback.
    EXPECT_EQ(challenge->Cooldown(), 60s);
    EXPECT_EQ(challenge->CtaDeeplink(), "tillora://cta/PlayLevel");
    EXPECT_TRUE(challenge->IsSkippable());
    EXPECT_EQ(challenge->Description(), "Find {0} bonus words");
    EXPECT_EQ(challenge->CtaImagePath(), "cc/bonus.png");
    EXPECT_EQ(challenge->AnalyticsId(), "cc_bonus_2");
    ASSERT_TRUE(challenge->Reward());
    EXPECT_EQ(challenge->Reward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 20);
    EXPECT_TRUE(challenge->Reward()->IsReadOnly());
}

TEST_F(ChallengeModelTest, TheUniqueIdHoldsIndexIdAndGroup) {
    // Without "gId" the group is None: neither daily nor drawn at random among the general ones.
    const auto plain = Make(Json::FieldBased::FromJson<ChallengeCenterChallengeDto>(R"({"id":"WinXLevels","w":5})"));
    EXPECT_EQ(plain->GroupId(), ChallengeCenterGroupType::None);
    EXPECT_FALSE(plain->IsGeneralRandom());
    EXPECT_EQ(plain->UniqueId(), "0WinXLevelsNone");
    // The same definition at two places is two challenges.
    const auto first = Make(Record(1), 0);
    const auto sixth = Make(Record(1), 5);
    EXPECT_EQ(first->UniqueId(), "0WinXLevelsDaily");
    EXPECT_EQ(sixth->UniqueId(), "5WinXLevelsDaily");
    // A group number without a name goes into the id as digits, so 7 gives "2WinXLevels7". Saved
    // states are labelled with this id, so a change in its format would no longer match what older
    // saves hold.
    EXPECT_EQ(Make(Record(7), 2)->UniqueId(), "2WinXLevels7");
    EXPECT_TRUE(Make(Record(2))->IsGeneralRandom() == false);
    // The general group is not enough to be drawn at random; the challenge needs a weight as well.
    // Record(2) leaves w at its default and is not random, and the same record with w = 1 is.
    auto weighted = Record(2);
    weighted.w = 1;
    EXPECT_TRUE(Make(weighted)->IsGeneralRandom());
}

TEST_F(ChallengeModelTest, ANegativeTargetIsRefused) {
    // The third argument is the target x, here -1. The constructor itself throws, so a challenge
    // with a negative target never exists and there is nothing to initialize.
    EXPECT_THROW(LevelChallenge(Record(1, 0, -1)), ArgumentOutOfRangeException);
}

TEST_F(ChallengeModelTest, TellsItsCampaignOfStartProgressAndEndAndCountsOnlyWhileRunning) {
    // With a target of 2, five wins are sent. The first comes before the start and the second
    // while the feature is disabled, so neither counts; the third and fourth give 1 and 2, and the
    // fifth finds the challenge completed.
    const auto challenge = Make(Record(1, 0, 2));
    WinLevel();
    EXPECT_EQ(challenge->Progress().Value(), 0) << "counted before its start";
    ASSERT_TRUE(challenge->TryStart());
    // A message that arrives while the feature is disabled is dropped, not kept for later: after
    // enabling it again the next win reports progress 1, not 2.
    feature.enabled = false;
    WinLevel();
    feature.enabled = true;
    WinLevel();
    WinLevel();
    WinLevel();
    EXPECT_TRUE(challenge->IsCompleted());
    EXPECT_FALSE(challenge->IsListening()) << "a completed challenge still listens";
    // The match is exact in order and length, so a "progress 3" from the fifth win would fail it.
    // The step that reaches the target reports its progress first and the completion after it.
    EXPECT_THAT(campaign.heard, ElementsAre("activated 0WinXLevelsDaily", "progress 0WinXLevelsDaily 1",
                                            "progress 0WinXLevelsDaily 2", "completed 0WinXLevelsDaily"));
}

// A message's step knows its owner enabled and skips asking again; a later step of the game's own still asks.
TEST_F(ChallengeModelTest, AfterAMessagesStepAnotherStepStillAsksWhetherTheOwnerIsEnabled) {
    // A target of 5 keeps the challenge far from completion, so the refusals below can come from
    // the disabled owner and not from a finished challenge.
    const auto challenge = Make(Record(1, 0, 5));
    ASSERT_TRUE(challenge->TryStart());
    WinLevel();
    // This step came through a message. If its knowledge that the owner is enabled outlived the
    // step, the two direct calls below would succeed on a disabled feature.
    ASSERT_EQ(challenge->Progress().Value(), 1);
    feature.enabled = false;
    EXPECT_FALSE(challenge->TryAddProgress(1)) << "moved on while its owner is disabled";
    EXPECT_FALSE(challenge->TrySetProgress(4)) << "moved on while its owner is disabled";
    EXPECT_EQ(challenge->Progress().Value(), 1);
    feature.enabled = true;
    EXPECT_TRUE(challenge->TryAddProgress(1));
    EXPECT_EQ(challenge->Progress().Value(), 2);
}

TEST_F(ChallengeModelTest, ItsRewardIsCollectedThroughItsCampaignOnceCompleted) {
    auto record = Record(1, 0, 1);
    record.r.skus = std::vector<std::int64_t>{1, 30};
    const auto challenge = Make(record);
    std::shared_ptr<const SkuBundle> reward;
    // The challenge has not even started here, so there is nothing to collect and the call answers
    // false without throwing.
    EXPECT_FALSE(challenge->TryCollectReward(nullptr, reward));
    ASSERT_TRUE(challenge->TryStart());
    WinLevel();
    EXPECT_TRUE(challenge->CanCollectReward());
    EXPECT_TRUE(challenge->TryCollectReward(nullptr, reward));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 30);
    // Collecting uses the reward up: the challenge stays completed, but it can't be collected a
    // second time until a reset.
    EXPECT_FALSE(challenge->CanCollectReward());
    // Built without Make, this challenge has never been given a feature or a campaign by
    // Initialize.
    LevelChallenge orphan(record);
    EXPECT_FALSE(orphan.TryCollectReward(nullptr, reward)) << "collected without a campaign";
    // A reset makes it new again.
    challenge->SetProgressViewed();
    EXPECT_EQ(challenge->LastSeenProgress(), 1);
    // The reset has to clear the progress last seen together with the progress itself. A leftover
    // 1 would claim that the player had already seen a step the new run has not made.
    challenge->Reset();
    EXPECT_EQ(challenge->LastSeenProgress(), 0);
    EXPECT_FALSE(challenge->IsRewardCollected());
}

TEST_F(ChallengeModelTest, ItsSavedStateComesBackWithoutItsHooks) {
    const auto challenge = Make(Record(2, 0, 5), 3);
    ASSERT_TRUE(challenge->TryStart());
    WinLevel();
    WinLevel();
    // Marking the progress as viewed copies the current 2 into the last seen value, which is why p
    // and pp are equal in the saved state.
    challenge->SetProgressViewed();
    const ChallengeCenterChallengeState saved = challenge->GetSerializableState();
    EXPECT_EQ(saved.n, "3WinXLevelsGeneral");
    EXPECT_EQ(saved.p, 2);
    EXPECT_EQ(saved.pp, 2);
    EXPECT_EQ(saved.st, 1'767'268'800);
    // An end time of 0 stands for a challenge that has not ended, just as a start time of 0
    // further down stands for one that has not started.
    EXPECT_EQ(saved.et, 0);
    const std::string text = Json::FieldBased::ToJson(saved);
    EXPECT_EQ(Json::FieldBased::FromJson<ChallengeCenterChallengeState>(text), saved);

    // The first challenge filled this list with its start and its progress. It is emptied so that
    // the check after the restore sees just what the restored challenge reports.
    campaign.heard.clear();
    // The same definition at the same index gives the same unique id, "3WinXLevelsGeneral", as the
    // name in the saved state.
    const auto restored = Make(Record(2, 0, 5), 3);
    restored->ResetState(Json::FieldBased::FromJson<ChallengeCenterChallengeState>(text));
    EXPECT_TRUE(restored->IsActive());
    EXPECT_EQ(restored->Progress().Value(), 2);
    EXPECT_EQ(restored->LastSeenProgress(), 2);
    EXPECT_TRUE(campaign.heard.empty()) << "a restore ran a hook";

    const auto unstarted = Make(Record(2, 0, 5), 3);
    unstarted->ResetState({.n = "3WinXLevelsGeneral", .p = 0, .st = 0, .et = 0});
    EXPECT_FALSE(unstarted->IsStarted());
    // A start past what the clock can hold (a damaged save) is no start, rather than an overflowed time.
    unstarted->ResetState({.n = "3WinXLevelsGeneral", .p = 2, .st = 17'672'684'000, .et = 0});
    // A clock that counts 64-bit nanoseconds ends near 9.22 billion seconds, so 17,672,684,000
    // would overflow when converted. The challenge counts as not started even though the state
    // carries a progress of 2.
    EXPECT_FALSE(unstarted->IsStarted());
    // The unusable start is not kept either: the next save writes 0 in its place.
    EXPECT_EQ(unstarted->GetSerializableState().st, 0);
}

TEST_F(ChallengeModelTest, ASavedCooldownReturnsOnlyToAChallengeWithoutOne) {
    // A skip gives a challenge without a cooldown one until midnight; a configured cooldown stays.
    const ChallengeCenterChallengeState skipped{
        .n = "0WinXLevelsGeneral", .p = 1, .st = 1'767'268'000, .et = 1'767'268'800, .rc = false, .ccs = 43'200};
    // The end at 1,767,268,800 plus the saved 43,200 seconds is 1,767,312,000, a whole multiple of
    // 86,400 and so a midnight in UTC.
    const auto plain = Make(Record(2, 0));
    plain->ResetState(skipped);
    EXPECT_EQ(plain->Cooldown(), 43'200s);
    const auto configured = Make(Record(2, 90));
    configured->ResetState(skipped);
    EXPECT_EQ(configured->Cooldown(), 90s);
    // Ended and completed are separate facts. The state has an end time, but its progress of 1 is
    // short of the target of 3, as after a skip.
    EXPECT_TRUE(configured->IsEnded());
    EXPECT_FALSE(configured->IsCompleted());
}

TEST_F(ChallengeModelTest, TheRewardMessageIsNamedWithACyrillicEs) {
    const auto challenge = Make(Record(1, 0, 1));
    const ChallengeCenterRewardCollectedEsMessage message(nullptr, challenge, challenge->Reward());
    const std::string text = message.ToString();
    // The bytes D0 A1 are the UTF-8 form of the Cyrillic letter that looks like a Latin C; the
    // escape stops there because "h" is no hex digit. Searching backwards from position 0 tests
    // for a prefix. The missing campaign prints as nothing, and 0/1 is the progress over the
    // target.
    EXPECT_EQ(text.rfind("\xD0\xA1hallengeCenterRewardCollectedMessage(Campaign=, Milestone={WinXLevels 0/1})", 0), 0u)
        << text;
    EXPECT_NE(text.rfind("ChallengeCenterRewardCollectedMessage", 0), 0u) << "named with a Latin C";
    const ChallengeCenterChallengeActivatedMessage activated(nullptr, challenge);
    // This message does begin with a Latin C, so the two spellings must not be unified.
    EXPECT_EQ(activated.ToString(), "ChallengeCenterChallengeActivatedMessage(Campaign=, Challenge={WinXLevels 0/1})");
}

// A list knows its challenges by unique id: another object of the same definition at the same index is the same
// challenge, the same definition at another index is not.
TEST_F(ChallengeModelTest, AListKnowsItsChallengesByUniqueId) {
    ChallengeCenterChallengeCollection list;
    const auto first = Make(Record(1), 0);
    const auto second = Make(Record(1), 1);
    const auto firstAgain = Make(Record(1), 0);
    list.Add(first);
    list.Add(second);
    // An entry whose id is already in the list is not refused; the list now holds three entries,
    // two of them with the same id.
    list.Add(firstAgain);

    EXPECT_TRUE(list.Contains(firstAgain.get()));
    // The temporary challenge lives until the end of the full expression, so the raw pointer stays
    // valid for the call.
    EXPECT_FALSE(list.Contains(Make(Record(2), 0).get())) << "the group is part of the unique id";
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_FALSE(list.Remove(nullptr));
    // Removing by an equal object takes the first entry of that id, then the next one.
    ASSERT_TRUE(list.Remove(firstAgain.get()));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], second);
    EXPECT_EQ(list[1], firstAgain);
    // The first object itself left the list above, but its id still matches firstAgain, which is
    // the entry removed now. After that no entry has this id and the same call returns false.
    ASSERT_TRUE(list.Remove(first.get()));
    EXPECT_FALSE(list.Remove(first.get()));
    EXPECT_THAT(list, ElementsAre(second));
}

TEST_F(ChallengeModelTest, AListRefusesNoChallengeAndCopiesOnlyWhereItFits) {
    ChallengeCenterChallengeCollection list;
    // A try block stands here in place of EXPECT_THROW because the parameter name inside the
    // exception is checked too.
    try {
        list.Add(nullptr);
        ADD_FAILURE() << "no challenge was added";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "challenge");
    }
    EXPECT_TRUE(list.empty());

    const auto a = Make(Record(1, 0, 3), 0);
    const auto b = Make(Record(1, 0, 1), 1);
    const auto c = Make(Record(1, 0, 3), 2);
    for (const auto& challenge : {a, b, c}) {
        list.Add(challenge);
    }
    // Three entries need three free slots: from index 2 they would need a size of 5, from index 1
    // exactly 4. Index 5 lies past the end, where an unsigned 4 - 5 would wrap to a huge amount of
    // room.
    std::vector<ChallengeCenterChallengeCollection::ChallengePtr> target(4);
    EXPECT_THROW(list.CopyTo(target, 2), ArgumentException);
    EXPECT_THROW(list.CopyTo(target, 5), ArgumentException);
    list.CopyTo(target, 1);
    // Slot 0 is still null, so copying leaves the slots before the start index alone.
    EXPECT_THAT(target, ElementsAre(nullptr, a, b, c));

    // The targets are 3, 1 and 3. Besides moving b to the front, the sort must keep a before c,
    // which compare as equal, so it has to be stable.
    list.SortBy([](const auto& x, const auto& y) { return x->MaxProgress() < y->MaxProgress(); });
    EXPECT_THAT(list, ElementsAre(b, a, c));
    list.Clear();
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
} // namespace Corvella::Tillora
