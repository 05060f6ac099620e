// What the challenge center's feature does with its campaign's reports: the messages, the analytics events in
// their order, the rewards granted to the inventory with the challenge center's bonus type, and the campaigns a
// player may get by the days since the install.

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterEvents.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterMessages.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "puzzle/game/WordGameMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using ::testing::ElementsAre;

// Runs a real campaign with the real events object between fakes. A word sent on the messenger
// moves the challenge, the campaign reports to `events`, and the tests read the outcome from
// `heard`, the recording provider and the fake inventory.
class ChallengeCenterEventsTest : public ::testing::Test {
protected:
    ChallengeCenterEventsTest() {
        AddChallengeCenterChallenges(*factory, {});
        // The three handlers write to the same list, so the order between messages of different
        // types can be checked as well as their texts.
        MessengerExtensions::Register<ChallengeCenterChallengeActivatedMessage>(
            *feature.messenger, heard, [](std::vector<std::string>& self, ChallengeCenterChallengeActivatedMessage& m) {
                self.push_back(m.ToString());
            });
        MessengerExtensions::Register<ChallengeCenterProgressChangedMessage>(
            *feature.messenger, heard, [](std::vector<std::string>& self, ChallengeCenterProgressChangedMessage& m) {
                self.push_back(m.ToString());
            });
        MessengerExtensions::Register<ChallengeCenterRewardCollectedEsMessage>(
            *feature.messenger, heard, [](std::vector<std::string>& self, ChallengeCenterRewardCollectedEsMessage& m) {
                self.push_back(m.ToString());
            });
        // The campaign has a single challenge, so the day's choice can only be that one. It needs
        // two words and pays 20 of sku 1; the additional reward pays 100 of the same sku.
        const auto record = Json::FieldBased::FromJson<ChallengeCenterCampaignDto>(
            R"({"id":1,"n":"Challenges","sg":1,"s":[0],"dcaao":1,"dcmpd":3,"ardchc":1,"dcar":{"skus":[1,100]},)"
            R"("c":[{"id":"CompleteXWords","gId":1,"w":1,"x":2,"bid":"cc_words","r":{"skus":[1,20]}}]})");
        // The fixed seed keeps the campaign's choices the same on each run. `owner` and `events`
        // are declared before `campaign` and are destroyed after it.
        campaign = std::make_unique<ChallengeCenterCampaign>(
            owner, events, record, ChallengeCenterCampaignServices{factory, std::make_shared<SeededRandom>(1), {}, {}});
    }
    void Word() {
        WordCompleteMessage message("HOUSE");
        MessengerExtensions::Send(*feature.messenger, message);
    }

    ChallengeFeatureFake feature;
    ChallengeCampaignOwnerFake owner{feature};
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> provider =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    ChallengeInventoryFake inventory;
    int dirty = 0;
    int changed = 0;
    // Messenger, logger and provider are read while this field is being initialized, so they must
    // be declared above it. The inventory is looked up through the lambda at each call, which lets
    // a test make it refuse later. StateChanged counts each call in `dirty`, but only those with
    // true in `changed`.
    ChallengeCenterEvents events{ChallengeCenterEventsSources{
        .Messenger = feature.messenger,
        .Analytics = std::make_shared<ChallengeCenterAnalytics>(provider, [] { return std::string("s-1"); }),
        .Logger = feature.logger,
        .Inventory = [this]() -> IPlayerInventory* { return &inventory; },
        .Enabled = [] { return true; },
        .Paused = [] { return false; },
        .Funnel = [](const std::string& source) { return Funnel::Create(source, std::nullopt, std::nullopt); },
        .StateChanged = [this](bool isChanged) { ++dirty, changed += isChanged ? 1 : 0; },
        .HoldPlayerChanges = nullptr}};
    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    std::unique_ptr<ChallengeCenterCampaign> campaign;
    std::vector<std::string> heard;
};

// The order of calls matters: the refresh starts the challenge, two words bring it to 2/2, and
// only then can its reward and after it the additional one be collected.
TEST_F(ChallengeCenterEventsTest, ADayOfOneChallengeTellsItsMessagesAndEventsInOrder) {
    campaign->RefreshDailyChallenges();
    Word();
    Word();
    const auto challenge = campaign->DailyChallenges()->front();
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->TryCollectChallengeReward(*challenge, nullptr, reward));
    ASSERT_TRUE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward));
    // The lists are exact, so collecting the additional reward must add neither a message nor an
    // analytics event. The last text starts with a two-byte letter and not with a plain C, and the
    // escape has to stay as it is to match.
    EXPECT_THAT(heard, ElementsAre("ChallengeCenterChallengeActivatedMessage(Campaign={Challenges (1), Inactive}, "
                                   "Challenge={CompleteXWords 0/2})",
                                   "ChallengeCenterProgressChangedMessage(Campaign={Challenges (1), Inactive}, "
                                   "Challenge={CompleteXWords 1/2})",
                                   "ChallengeCenterProgressChangedMessage(Campaign={Challenges (1), Inactive}, "
                                   "Challenge={CompleteXWords 2/2})",
                                   "\xD0\xA1hallengeCenterRewardCollectedMessage(Campaign={Challenges (1), Inactive}, "
                                   "Milestone={CompleteXWords 2/2})"));
    EXPECT_THAT(provider->EventNames(), ElementsAre("challenge_started", "challenge_progressed", "challenge_progressed",
                                                    "challenge_ended", "challenge_prize_collected"));
    // Each grant is noted with its source, the challenge's own reward first. Both pay in sku 1,
    // which gives 20 + 100 = 120 coins.
    EXPECT_THAT(inventory.grants,
                ElementsAre("challenge_center/Daily_Challenge", "challenge_center/challenges_progress_bar"));
    EXPECT_EQ(inventory.coins, 120);
    EXPECT_GT(changed, 0);
}

TEST_F(ChallengeCenterEventsTest, ARefusingInventoryGetsNoMessageAndTheRewardWaits) {
    campaign->RefreshDailyChallenges();
    Word();
    Word();
    // Set after the words, so the challenge is complete and only the grant itself can fail.
    inventory.refuse = true;
    const auto challenge = campaign->DailyChallenges()->front();
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->TryCollectChallengeReward(*challenge, nullptr, reward));
    // After a refusal the caller gets no bundle, and the reward is still there to be collected,
    // both on the challenge and through the campaign.
    EXPECT_FALSE(reward);
    EXPECT_THAT(provider->EventNames(), ::testing::Not(::testing::Contains("challenge_prize_collected")));
    EXPECT_TRUE(challenge->CanCollectReward());
    std::shared_ptr<SkuBundle> waiting;
    EXPECT_TRUE(campaign->TryGetRewardToCollect(waiting));
}

TEST_F(ChallengeCenterEventsTest, ASkipIsReportedAsARefresh) {
    campaign->RefreshDailyChallenges();
    campaign->SkipChallenge(campaign->DailyChallenges()->front(), nullptr);
    // A skipped challenge still reports its end, though it was never completed, and the refresh
    // comes after it.
    EXPECT_THAT(provider->EventNames(), ElementsAre("challenge_started", "challenge_ended", "challenge_refreshed"));
}

TEST(ChallengeCenterCampaignFilterTest, DefaultCampaignsTheFirstDayAndTheOthersAfter) {
    // Empty sources are enough, since choosing campaigns uses only the list and the time passed
    // in.
    ChallengeCenterEvents events{ChallengeCenterEventsSources{}};
    std::vector<ChallengeCenterCampaignDto> campaigns(3);
    campaigns[0].id = 1;
    campaigns[0].dc = true;
    campaigns[1].id = 2;
    campaigns[2].id = 3;
    // The filter returns pointers to records, so the ids are copied out for comparison.
    auto ids = [](const std::vector<const ChallengeCenterCampaignDto*>& chosen) {
        std::vector<std::int32_t> result;
        for (const auto* campaign : chosen) {
            result.push_back(campaign->id);
        }
        return result;
    };
    EXPECT_THAT(ids(events.FilterCampaigns(campaigns, std::chrono::hours(20))), ElementsAre(1));
    // False although the list holds two campaigns that are not default ones: the flag speaks of
    // what the last call chose, not of what it was given. The 30 hour call then turns it on.
    EXPECT_FALSE(events.HasNonDefaultCampaigns());
    EXPECT_THAT(ids(events.FilterCampaigns(campaigns, std::chrono::hours(30))), ElementsAre(2, 3));
    EXPECT_TRUE(events.HasNonDefaultCampaigns());
    // After the first day a list with only the default campaign leaves nothing to choose, and the
    // flag set by the call before goes back to false. Only emptiness is asked of the result, as
    // the list passed in is a temporary.
    EXPECT_TRUE(events.FilterCampaigns({campaigns[0]}, std::chrono::hours(30)).empty());
    EXPECT_FALSE(events.HasNonDefaultCampaigns());
}

} // namespace
} // namespace Corvella::Tillora
