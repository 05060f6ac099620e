// The root's reactions to pushes, tokens, notifications, the level flow and the tracking prompt.

#include "AMEventLines.h"

#include "app/root/AMMessageReactions.h"

#include "challenges/ChallengeButtonTutorialAction.h"
#include "challenges/ChallengeCenterPopupAction.h"
#include "rewards/PiggyBreakPopupAction.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using Analytics::AnalyticsParameter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RecordingEvents = Testing::EventLines;

// Drives the root's reactions by calling them directly and checks the side effects they leave in
// recording doubles. A test sets the fixture's flags, builds the reactions with Make, sends
// events, then compares what was recorded in events, journal, invoked and the doubles' own lists.
// The lambdas given to the reactions read the flags through the fixture, so online, inLevel,
// farmHudShown and unlisted may change after Make. The shared doubles are handed over as pointers
// at that moment, so replacing one, such as pausing, has to come before Make.
class RecordingNotifications final : public Tillora::ILocalNotifications {
public:
    bool IsInitialized() const override { return true; }
    Event<>& Initialized() override { return initialized_; }
    // Keeps a full copy, so a test can check the reminder field by field; the second argument is
    // not recorded.
    void ScheduleNotification(const Tillora::NotificationData& data, bool) override { scheduled.push_back(data); }
    void CancelNotification(const std::string& id) override { cancelled.push_back(id); }
    void CancelAllNotifications() override {}
    void ScheduleDailyNotifications() override {}
    std::vector<Tillora::NotificationData> scheduled;
    std::vector<std::string> cancelled;

private:
    Event<> initialized_;
};

// Accepts only the text "1/50", as SkuItem(1, 50), and refuses anything else without touching
// item. The text is recorded before it is judged, so seen also lists what was refused.
class GiftOfSlash final : public Tillora::GiftsFeature {
public:
    bool TryCollectNotificationGift(const std::string& data, std::shared_ptr<const Funnel> funnel,
                                    Tillora::SkuItem& item) override {
        seen.push_back(data);
        // A funnel has to come with each attempt, including those that are then refused.
        EXPECT_TRUE(funnel);
        if (data != "1/50") {
            return false;
        }
        item = Tillora::SkuItem(1, 50);
        return true;
    }
    std::vector<std::string> seen;
};

// Records the sequence of SetPaused calls instead of the last state, so a repeated or needless
// call shows up in a comparison. The segment text is fixed, and the test that uses this class
// answers true to whatever segments it is asked about.
class PausedFlag final : public IPausableFeature {
public:
    std::optional<std::string> PauseSegments() const override { return "3"; }
    void SetPaused(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// A challenge-center challenge that is completed or still running.
class ReportedChallenge final : public Features::ChallengeCenterChallenge {
public:
    // IsCompleted answers from the flag alone, so the numbers handed to the base class do not
    // decide whether the challenge counts as done.
    explicit ReportedChallenge(bool completed)
        : ChallengeCenterChallenge(Features::ChallengeCenterChallengeDto{.id = "CompleteXChallenges", .x = 3}, 3),
          completed_(completed) {}
    bool IsCompleted() const override { return completed_; }

private:
    bool completed_;
};

class AMMessageReactionsTest : public ::testing::Test {
protected:
    // Builds new reactions over the fixture's current doubles. Because the callbacks capture this,
    // the result must not be used after the fixture is gone. A test may call Make several times:
    // the reactions are new, but the journal, the invoked actions and the watched tutorials are
    // shared and have to be cleared by hand.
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
                .InvokeImmediate =
                    [this](Tillora::UiActionPtr action) {
                        invoked.push_back({action, std::nullopt});
                    },
                .InvokeAction =
                    [this](Tillora::UiActionPtr action, std::int32_t priority) {
                        invoked.push_back({action, priority});
                    },
                .DidUserWatchTutorial = [this](const std::string& name) { return watched.contains(name); },
                .SetUserWatchedTutorial =
                    [this](const std::string& name) {
                        journal.push_back("watched " + name);
                        // Remembered as well as recorded, so DidUserWatchTutorial answers true
                        // from here on. The rule that a second completion brings no tutorial
                        // depends on this.
                        watched.insert(name);
                    },
                .IsFarmHudShown = [this] { return farmHudShown; },
                .CanShowPopup = [this](Popups::PopupID id) { return !unlisted.contains(id); },
            });
    }

    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::shared_ptr<GiftOfSlash> gifts = std::make_shared<GiftOfSlash>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::vector<std::string> journal;
    bool inLevel = false;
    bool online = true;
    // The actions handed to the placements: at once (no priority) or queued with a priority.
    std::vector<std::pair<Tillora::UiActionPtr, std::optional<std::int32_t>>> invoked;
    std::set<std::string> watched;
    bool farmHudShown = true;
    // The popups the game does not list.
    std::set<Popups::PopupID> unlisted;
    // Null unless a test fills it before calling Make, so the other tests run without feature
    // pausing.
    std::shared_ptr<AMFeaturePausing> pausing;
    // The first half creates the logger used by the reactions, the second half is where a test
    // reads the messages back.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
};

// A token longer than 100 characters is sent whole and then again in slices named after their
// start offset. With 250 characters the slices start at 0, 100 and 200, and the last one holds the
// remaining 50.
TEST(AMPushTokens, LongTokensAreAlsoSentInChunksOfAHundred) {
    // A different letter for each slice makes a wrong offset or length visible.
    const std::string token250 = std::string(100, 'a') + std::string(100, 'b') + std::string(50, 'c');
    EXPECT_THAT(AMMessageReactions::PushTokenParameters(token250),
                ElementsAre(AnalyticsParameter{"token", token250},
                            AnalyticsParameter{"token_chunk_0", std::string(100, 'a')},
                            AnalyticsParameter{"token_chunk_100", std::string(100, 'b')},
                            AnalyticsParameter{"token_chunk_200", std::string(50, 'c')}));
    // Exactly 100 characters still fit without slices, and an empty token is still sent, as an
    // empty value.
    for (const std::string& token : {std::string(100, 'x'), std::string(), std::string("t")}) {
        EXPECT_THAT(AMMessageReactions::PushTokenParameters(token), ElementsAre(AnalyticsParameter{"token", token}));
    }
    // One character over the limit gives a last slice of just that character, at offset 100.
    EXPECT_EQ(AMMessageReactions::PushTokenParameters(std::string(101, 'y')).back(),
              (AnalyticsParameter{"token_chunk_100", std::string("y")}));
}

TEST_F(AMMessageReactionsTest, APushSendsItsSourceThenQueuesTheRewardThenReportsTheCampaign) {
    auto reactions = Make();
    reactions.OnPushMessageReceived(std::map<std::string, std::string>{
        {"src", "spring"}, {"reward", "tillora://gift?data=x"}, {"campaignName", "spring_sale"}});
    // Between them, the empty map here and the absent map below add one session_source without a
    // source, and no campaign report.
    reactions.OnPushMessageReceived(std::map<std::string, std::string>{});
    reactions.OnPushMessageReceived(std::nullopt);

    // A missing source is left out of the event, while a missing message name is sent as an empty
    // value.
    EXPECT_THAT(events->sent, ElementsAre("session_source source=spring type=push_notification session_id=s-1",
                                          "push_notification_open campaign_name=spring_sale message_name=",
                                          "session_source type=push_notification session_id=s-1"));
    EXPECT_THAT(journal, ElementsAre("reward tillora://gift?data=x"));
}

TEST_F(AMMessageReactionsTest, OnlyANotificationThatTheGiftsFeatureAcceptsGivesAGift) {
    auto reactions = Make();
    // The reactions do not filter the text themselves: even an empty one is passed on, and the
    // gifts feature decides.
    for (const std::string data : {"1/50", "", "no gift", "1/0"}) {
        reactions.OnNotificationReceived(data);
    }
    EXPECT_THAT(gifts->seen, ElementsAre("1/50", "", "no gift", "1/0"));
    // Only the accepted text leads to a gift; "gift 50" shows the amount that the feature wrote
    // into the item.
    EXPECT_THAT(journal, ElementsAre("gift 50"));

    // The lobby's own feature grants nothing.
    gifts.reset();
    // The plain base class refuses the very text that the double above accepts.
    auto standIn = std::make_shared<Tillora::GiftsFeature>();
    // Starts out as a real item, so the check below proves that a refusal clears it instead of
    // leaving old contents behind.
    Tillora::SkuItem item(3, 3);
    EXPECT_FALSE(standIn->TryCollectNotificationGift("1/50", Funnel::CreateDefault(), item));
    EXPECT_TRUE(item.IsNull());
}

TEST_F(AMMessageReactionsTest, TheProbeStopsForALevelAndANoAdsChangeWaitsForTheLobby) {
    // An offline player in the daily word puzzle's pause segment.
    auto dailyWord = std::make_shared<PausedFlag>();
    // Has to exist before Make, which copies the pointer into the reactions' sources. Only the
    // daily word is given, so the other features are null and have nothing to pause.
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
    // The reactions do not set this flag, so the test moves it by hand to match the events it
    // sends.
    inLevel = true;
    reactions.OnNoAdsStatusChanged(true);
    EXPECT_THAT(dailyWord->calls, IsEmpty()) << "a no-ads purchase in a level waits for the lobby";
    // Sent while inLevel is still true, so the end of the level is handled before the player
    // counts as having left it.
    reactions.OnLevelCompleted();
    inLevel = false;
    reactions.OnBackToLobby();
    reactions.OnNoAdsStatusChanged(true);
    // The probe is started twice in a row with no stop in between, and both calls are expected.
    EXPECT_THAT(journal, ElementsAre("probe off", "probe on", "probe on"));
    // Back in the lobby without no-ads the feature pauses; the no-ads change then unpauses it.
    EXPECT_THAT(dailyWord->calls, ElementsAre(true, false));
}

// Four calls lead to one scheduled reminder and two cancellations: repeating "CAT" does not
// schedule a second reminder, and losing the word, as an empty text or as no value, schedules
// none.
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
    // Localize returns nothing in this fixture, so the title and the text are the built-in English
    // ones, with the word put between quotes.
    EXPECT_EQ(reminder.Title, "Word Tip!");
    EXPECT_EQ(reminder.Text, "The Compass says \"CAT\" is an answer!");
    // The delay comes from WordNotificationDelayHours, which Make answers with 6.
    EXPECT_EQ(reminder.Timer, std::chrono::hours(6));
    EXPECT_EQ(reminder.IosAttachment, "nextlevelios.jpg");
    EXPECT_EQ(reminder.AndroidBackground, "nextlevel");
    EXPECT_THAT(notifications->cancelled, ElementsAre("wordpuzzle", "wordpuzzle"));
}

TEST_F(AMMessageReactionsTest, OnlyAPiggyRewardTheStoreCompletedLaterWaitsForItsBreakPopup) {
    // This is a reference to a list that lives outside the fixture, so it is cleared both before
    // and after to keep tests apart.
    auto& waiting = Tillora::PiggyBreakPopupAction::DeferredRewards();
    waiting.clear();
    auto reactions = Make();
    const Tillora::SkuBundle paid{Tillora::SkuItem(1, 1200)};
    const Tillora::SkuBundle later{Tillora::SkuItem(1, 800), Tillora::SkuItem(5, 1)};
    // The last argument tells whether the store completed the purchase later; with false nothing
    // may be added to the list.
    reactions.OnPiggyBankRewardCollected(Tillora::PiggyBankRewardCollectedMessage(2, 0, paid, false));
    EXPECT_THAT(waiting, IsEmpty()) << "a reward given at once is presented by the screen that bought it";
    reactions.OnPiggyBankRewardCollected(Tillora::PiggyBankRewardCollectedMessage(2, 1, later, true));
    reactions.OnPiggyBankRewardCollected(Tillora::PiggyBankRewardCollectedMessage(2, 2, paid, true));
    // Late rewards wait in the order they arrived and stay separate bundles, so the two items of
    // the first one remain together.
    EXPECT_THAT(waiting, ElementsAre(later, paid));
    waiting.clear();
}

TEST_F(AMMessageReactionsTest, OnlyACompletedChallengeOpensItsNotificationAtOnce) {
    // With the HUD hidden no tutorial can be added, which leaves only the notifications to count.
    farmHudShown = false;
    auto reactions = Make();
    const auto running = std::make_shared<ReportedChallenge>(false);
    // A message without a challenge is allowed and opens nothing, just like one whose challenge is
    // still running.
    reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(nullptr));
    reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(running));
    EXPECT_THAT(invoked, IsEmpty());

    const auto done = std::make_shared<ReportedChallenge>(true);
    for (int times = 0; times < 2; ++times) {
        reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(done));
    }
    ASSERT_EQ(invoked.size(), 2u) << "each completion opens its own notification";
    for (const auto& [action, priority] : invoked) {
        EXPECT_EQ(priority, std::nullopt) << "not through the queue";
        const auto popup = std::dynamic_pointer_cast<Tillora::ChallengeCenterPopupAction>(action);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->PopupId(), Popups::PopupID::challenge_center_notification_popup);
        // The notification can be shown offline. It belongs to no placement, and it has no funnel,
        // as the message brought none.
        EXPECT_FALSE(popup->RequiresInternet());
        EXPECT_FALSE(popup->GetPlacement());
        EXPECT_FALSE(popup->Funnel());
        const auto inData = std::dynamic_pointer_cast<Tillora::ChallengeNotificationPopupInData>(popup->PopupInData());
        ASSERT_TRUE(inData);
        // Compares pointers: the popup gets the very challenge from the message.
        EXPECT_EQ(inData->Challenge, done);
    }
    EXPECT_THAT(journal, IsEmpty()) << "no tutorial outside the farm's HUD";

    // A game without the note's popup queues none (it would end at once).
    invoked.clear();
    // Changed after Make on purpose: the popup list is asked at the time of the event.
    unlisted.insert(Popups::PopupID::challenge_center_notification_popup);
    reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(done));
    EXPECT_THAT(invoked, IsEmpty());
}

TEST_F(AMMessageReactionsTest, TheChallengeButtonTutorialFollowsTheFirstCompletionInTheFarmOnce) {
    // Each later row changes one condition of the first. The tutorial needs the three together:
    // not watched before, the farm's HUD shown and its popup listed.
    struct Case {
        const char* name;
        bool watchedBefore;
        bool hudShown;
        bool tutorialListed;
        bool tutorial;
    };
    for (const Case& c : {Case{"first completion in the farm", false, true, true, true},
                          Case{"already watched", true, true, true, false},
                          Case{"in a level or with the HUD hidden", false, false, true, false},
                          // Queued, it would end at once and spend the player's only tutorial on nothing.
                          Case{"the tutorial's popup not in the game", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        invoked.clear();
        journal.clear();
        // The rows share one fixture, so without this the first row's tutorial would still count
        // as watched in the rows after it.
        watched.clear();
        unlisted.clear();
        if (c.watchedBefore) {
            watched.insert("challenge_button_tutorial");
        }
        if (!c.tutorialListed) {
            unlisted.insert(Popups::PopupID::challenge_center_tutorial_popup);
        }
        farmHudShown = c.hudShown;
        auto reactions = Make();
        const auto done = std::make_shared<ReportedChallenge>(true);
        const auto funnel = Funnel::Create("challenges", "progress", "challenge");
        reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(done, funnel));
        // A second completion never brings the tutorial back.
        reactions.OnChallengeCenterProgressChanged(Tillora::ChallengeCenterProgressChangedMessage(done, funnel));

        // Two completions give two notifications. When the tutorial is due it follows the first,
        // so the order is notification, tutorial, notification.
        ASSERT_EQ(invoked.size(), c.tutorial ? 3u : 2u);
        EXPECT_TRUE(std::dynamic_pointer_cast<Tillora::ChallengeCenterPopupAction>(invoked[0].first))
            << "the notification comes first";
        if (!c.tutorial) {
            // A tutorial that is not shown is not marked as watched either, so the player does not
            // lose it.
            EXPECT_THAT(journal, IsEmpty());
            continue;
        }
        const auto tutorial = std::dynamic_pointer_cast<Tillora::ChallengeButtonTutorialAction>(invoked[1].first);
        ASSERT_TRUE(tutorial);
        // Unlike the notifications, the tutorial is queued, with priority 0.
        EXPECT_EQ(invoked[1].second, std::optional<std::int32_t>(0));
        EXPECT_EQ(tutorial->PopupId(), Popups::PopupID::challenge_center_tutorial_popup);
        // The tutorial keeps both the challenge and the funnel of the message that caused it.
        EXPECT_EQ(tutorial->Challenge(), done);
        EXPECT_EQ(tutorial->Funnel(), funnel);
        EXPECT_TRUE(std::dynamic_pointer_cast<Tillora::ChallengeCenterPopupAction>(invoked[2].first));
        // Marked once although two completions were reported, since the second finds it already
        // watched.
        EXPECT_THAT(journal, ElementsAre("watched challenge_button_tutorial"));
    }
}

TEST_F(AMMessageReactionsTest, TheTrackingResultIsReportedForItsFourStatuses) {
    auto reactions = Make();
    // Statuses 0 to 3 are known. 4 and -1 lie just outside that range and add no event, no
    // preference and no log line.
    for (const std::int32_t status : {0, 1, 2, 3, 4, -1}) {
        reactions.OnRequestTrackingAuthorizationChoiseCompleted(status);
    }
    EXPECT_THAT(events->sent, ElementsAre("consent_flow status=not_determined", "consent_flow status=restricted",
                                          "consent_flow status=denied", "consent_flow status=granted"));
    // Only denied and granted write a preference. The value is empty, so the key alone carries the
    // answer.
    EXPECT_THAT(journal, ElementsAre("apple_native_ads_tracking_denied=", "apple_native_ads_tracking_granted="));
    EXPECT_THAT(logs.second->Messages(),
                ElementsAre("[ATT_Framework] iOS ads tracking native popup Authorization Status Not Determined",
                            "[ATT_Framework] iOS ads tracking native popup Authorization Status Restricted",
                            "[ATT_Framework] iOS ads tracking native popup denied",
                            "[ATT_Framework] iOS ads tracking native popup granted"));
}

} // namespace

} // namespace Corvella::App
