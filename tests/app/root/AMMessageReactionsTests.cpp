// The root's reactions to pushes, tokens, notifications, the level flow and the tracking prompt.

#include "AMEventLines.h"

#include "app/root/AMMessageReactions.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using Analytics::AnalyticsParameter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RecordingEvents = Testing::EventLines;

class RecordingNotifications final : public Tillora::ILocalNotifications {
public:
    bool IsInitialized() const override { return true; }
    Event<>& Initialized() override { return initialized_; }
    void ScheduleNotification(const Tillora::NotificationData& data, bool) override { scheduled.push_back(data); }
    void CancelNotification(const std::string& id) override { cancelled.push_back(id); }
    void CancelAllNotifications() override {}
    void ScheduleDailyNotifications() override {}
    std::vector<Tillora::NotificationData> scheduled;
    std::vector<std::string> cancelled;

private:
    Event<> initialized_;
};

class GiftOfSlash final : public Tillora::GiftsFeature {
public:
    bool TryCollectNotificationGift(const std::string& data, std::shared_ptr<const Funnel> funnel,
                                    Tillora::SkuItem& item) override {
        seen.push_back(data);
        EXPECT_TRUE(funnel);
        if (data != "1/50") {
            return false;
        }
        item = Tillora::SkuItem(1, 50);
        return true;
    }
    std::vector<std::string> seen;
};

class PausedFlag final : public IPausableFeature {
public:
    std::optional<std::string> PauseSegments() const override { return "3"; }
    void SetPaused(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

class AMMessageReactionsTest : public ::testing::Test {
protected:
    AMMessageReactions Make() {
        return AMMessageReactions(
            logs.first->CreateLogger("App"),
            AMMessageReactionsSources{
                .EventManager = events,
                .Gifts = gifts,
                .Notifications = notifications,
                .Pausing = pausing,
                .SessionId = [] { return std::string("s-1"); },
                .InvokeNotificationGift =
                    [this](const Tillora::SkuItem& item) { journal.push_back("gift " + std::to_string(item.Amount)); },
                .QueueRewardGift = [this](const std::string& link) { journal.push_back("reward " + link); },
                .StartConnectionProbe = [this] { journal.push_back("probe on"); },
                .StopConnectionProbe = [this] { journal.push_back("probe off"); },
                .IsConnectionAvailable = [this] { return online; },
                .IsNoAdsActive = [] { return false; },
                .IsInLevel = [this] { return inLevel; },
                .Localize = [](const std::string&) { return std::optional<std::string>(); },
                .WordNotificationDelayHours = [] { return 6; },
                .SetPreference = [this](const std::string& key,
                                        const std::string& value) { journal.push_back(key + "=" + value); },
                .MuteAudio = nullptr,
                .FreezeInventoryTimers = nullptr,
                .FreezeUnlimitedLivesTimers = nullptr,
                .DeleteDailyChaseSave = nullptr,
            });
    }

    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::shared_ptr<GiftOfSlash> gifts = std::make_shared<GiftOfSlash>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::vector<std::string> journal;
    bool inLevel = false;
    bool online = true;
    std::shared_ptr<AMFeaturePausing> pausing;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
};

TEST(AMPushTokens, LongTokensAreAlsoSentInChunksOfAHundred) {
    const std::string token250 = std::string(100, 'a') + std::string(100, 'b') + std::string(50, 'c');
    EXPECT_THAT(AMMessageReactions::PushTokenParameters(token250),
                ElementsAre(AnalyticsParameter{"token", token250},
                            AnalyticsParameter{"token_chunk_0", std::string(100, 'a')},
                            AnalyticsParameter{"token_chunk_100", std::string(100, 'b')},
                            AnalyticsParameter{"token_chunk_200", std::string(50, 'c')}));
    for (const std::string& token : {std::string(100, 'x'), std::string(), std::string("t")}) {
        EXPECT_THAT(AMMessageReactions::PushTokenParameters(token), ElementsAre(AnalyticsParameter{"token", token}));
    }
    EXPECT_EQ(AMMessageReactions::PushTokenParameters(std::string(101, 'y')).back(),
              (AnalyticsParameter{"token_chunk_100", std::string("y")}));
}

TEST_F(AMMessageReactionsTest, APushSendsItsSourceThenQueuesTheRewardThenReportsTheCampaign) {
    auto reactions = Make();
    reactions.OnPushMessageReceived(std::map<std::string, std::string>{
        {"src", "spring"}, {"reward", "tillora://gift?data=x"}, {"campaignName", "spring_sale"}});
    reactions.OnPushMessageReceived(std::map<std::string, std::string>{});
    reactions.OnPushMessageReceived(std::nullopt);

    EXPECT_THAT(events->sent, ElementsAre("session_source source=spring type=push_notification session_id=s-1",
                                          "push_notification_open campaign_name=spring_sale message_name=",
                                          "session_source type=push_notification session_id=s-1"));
    EXPECT_THAT(journal, ElementsAre("reward tillora://gift?data=x"));
}

TEST_F(AMMessageReactionsTest, OnlyANotificationThatTheGiftsFeatureAcceptsGivesAGift) {
    auto reactions = Make();
    for (const std::string data : {"1/50", "", "no gift", "1/0"}) {
        reactions.OnNotificationReceived(data);
    }
    EXPECT_THAT(gifts->seen, ElementsAre("1/50", "", "no gift", "1/0"));
    EXPECT_THAT(journal, ElementsAre("gift 50"));

    // The lobby's own feature grants nothing.
    gifts.reset();
    auto standIn = std::make_shared<Tillora::GiftsFeature>();
    Tillora::SkuItem item(3, 3);
    EXPECT_FALSE(standIn->TryCollectNotificationGift("1/50", Funnel::CreateDefault(), item));
    EXPECT_TRUE(item.IsNull());
}

TEST_F(AMMessageReactionsTest, TheProbeStopsForALevelAndANoAdsChangeWaitsForTheLobby) {
    // An offline player in the daily word puzzle's pause segment.
    auto dailyWord = std::make_shared<PausedFlag>();
    pausing = std::make_shared<AMFeaturePausing>(
        AMPausableFeatures{.DailyWord = dailyWord,
                           .SeasonalQuest = nullptr,
                           .Tournaments = nullptr,
                           .TeamsTournaments = nullptr,
                           .Teams = nullptr,
                           .LevelRush = nullptr,
                           .Collections = nullptr,
                           .CollectionEvents = nullptr,
                           .WildCards = nullptr},
        AMFeaturePausingSources{.IsPlayerSegmentAny = [](std::span<const std::int32_t>) { return true; },
                                .IsConnectionAvailable = nullptr,
                                .IsNoAdsActive = nullptr});
    online = false;
    auto reactions = Make();
    reactions.OnLevelStarted();
    inLevel = true;
    reactions.OnNoAdsStatusChanged(true);
    EXPECT_THAT(dailyWord->calls, IsEmpty()) << "a no-ads purchase in a level waits for the lobby";
    reactions.OnLevelCompleted();
    inLevel = false;
    reactions.OnBackToLobby();
    reactions.OnNoAdsStatusChanged(true);
    EXPECT_THAT(journal, ElementsAre("probe off", "probe on", "probe on"));
    // Back in the lobby without no-ads the feature pauses; the no-ads change then unpauses it.
    EXPECT_THAT(dailyWord->calls, ElementsAre(true, false));
}

TEST_F(AMMessageReactionsTest, TheWordReminderFollowsTheWord) {
    auto reactions = Make();
    reactions.SetWordGameWord("CAT");
    reactions.SetWordGameWord("CAT");
    reactions.SetWordGameWord("");
    reactions.SetWordGameWord(std::nullopt);

    ASSERT_EQ(notifications->scheduled.size(), 1u);
    const auto& reminder = notifications->scheduled[0];
    EXPECT_EQ(reminder.Id, "wordpuzzle");
    EXPECT_EQ(reminder.Group, "tlr_general");
    EXPECT_EQ(reminder.Title, "Word Tip!");
    EXPECT_EQ(reminder.Text, "The Compass says \"CAT\" is an answer!");
    EXPECT_EQ(reminder.Timer, std::chrono::hours(6));
    EXPECT_EQ(reminder.IosAttachment, "nextlevelios.jpg");
    EXPECT_EQ(reminder.AndroidBackground, "nextlevel");
    EXPECT_THAT(notifications->cancelled, ElementsAre("wordpuzzle", "wordpuzzle"));
}

TEST_F(AMMessageReactionsTest, TheTrackingResultIsReportedForItsFourStatuses) {
    auto reactions = Make();
    for (const std::int32_t status : {0, 1, 2, 3, 4, -1}) {
        reactions.OnRequestTrackingAuthorizationChoiseCompleted(status);
    }
    EXPECT_THAT(events->sent, ElementsAre("consent_flow status=not_determined", "consent_flow status=restricted",
                                          "consent_flow status=denied", "consent_flow status=granted"));
    EXPECT_THAT(journal, ElementsAre("apple_native_ads_tracking_denied=", "apple_native_ads_tracking_granted="));
    EXPECT_THAT(logs.second->Messages(),
                ElementsAre("[ATT_Framework] iOS ads tracking native popup Authorization Status Not Determined",
                            "[ATT_Framework] iOS ads tracking native popup Authorization Status Restricted",
                            "[ATT_Framework] iOS ads tracking native popup denied",
                            "[ATT_Framework] iOS ads tracking native popup granted"));
}

} // namespace

} // namespace Corvella::App
