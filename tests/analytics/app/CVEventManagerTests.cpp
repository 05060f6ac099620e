/*
 * Drives the application's event manager through messages, player changes and direct calls, and
 * reads where each event and property lands. The fixture sets two destinations, tagged log and
 * cloud, over one shared journal, beside an SDK object and a crash reporter that keep what they
 * receive. A test prepares configuration or game state, calls Make, which by default also clears
 * what the first update sent, then acts and compares the recorders. The milestone counters live in
 * the player's Vars, so tests set them there before sending a message.
 */
#include "analytics/app/AnalyticsAppTestSupport.h"
#include "analytics/app/CVEventManager.h"

#include "player/state/PlayerTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "backend/cloud/SignInCompletedEventArgs.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/engine/Debug.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/tools/ProductMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Infrastructure::CVEventManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the engine console's exception lines.
class ExceptionLines final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType, const Engine::Object*, std::string_view, std::span<const std::string>) override {}
    // Keeps the message alone, in order; destinations that fail show up here as lines such as "log
    // down".
    void LogException(std::exception_ptr error, const Engine::Object*) override {
        lines.push_back(ExceptionMessage(error));
    }
    std::vector<std::string> lines;
};

// Holds the parts a manager is made of, so a test can change one before Make and read it
// afterwards. console must stand before consoleScope_, since members are built in declaration
// order and the scope takes it. The SDK is lent to the manager as a plain pointer and therefore
// has to live as long as the manager uses it.
class CVEventManagerTest : public ::testing::Test {
protected:
    CVEventManagerTest() : consoleScope_(console) {
        std::tie(loggers, logs) = Logging::RecordingLoggerTarget::CreateFactory();
        player = MakeAnalyticsPlayer(clock);
    }

    // Initialized (its first player data sent and forgotten) unless told otherwise.
    std::shared_ptr<CVEventManager> Make(bool initialize = true) {
        CVEventManager::Options options;
        // A ready event log goes in, so the manager is built here with null for the HTTP client
        // factory.
        options.EventLog = eventLog;
        options.CrashReporter = crash;
        options.Messenger = messenger;
        options.AttributionSdk = &sdk;
        auto manager = std::make_shared<CVEventManager>(player, appInfo, info, configuration, cloud, loggers, nullptr,
                                                        std::move(options));
        if (initialize) {
            manager->Initialize(nullptr);
            // Only the recorders are emptied. The manager still knows which values it sent, so a
            // later update reports uid and real changes.
            journal->clear();
            cloud->properties.clear();
            eventLog->properties.clear();
        }
        return manager;
    }

    template <class TMessage> void Send(TMessage message) { MessengerExtensions::Send(*messenger, message); }

    // The SDK's calls after the construction's ("app_version").
    std::vector<std::string> SdkCallsSince(std::size_t first) const {
        const auto all = sdk.CallTexts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
    }

    // The counters are kept in the player's own variables, which the manager reads too; one that
    // was never set reads as 0.
    void SetVar(const char* key, std::int32_t value) { KeyValueStorageExtensions::SetInt(player->Vars(), key, value); }
    std::int32_t Var(const char* key) { return KeyValueStorageExtensions::GetInt(player->Vars(), key, 0); }

    std::shared_ptr<ExceptionLines> console = std::make_shared<ExceptionLines>();
    Engine::LogHandlerScope consoleScope_;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player;
    std::shared_ptr<FakeAppInfo> appInfo = std::make_shared<FakeAppInfo>();
    std::shared_ptr<FakeAnalyticsInfo> info = std::make_shared<FakeAnalyticsInfo>();
    std::shared_ptr<DictionaryKeyValueStorage> configuration = std::make_shared<DictionaryKeyValueStorage>();
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<JournalDestination> eventLog = std::make_shared<JournalDestination>("log", journal);
    std::shared_ptr<JournalDestination> cloud = std::make_shared<JournalDestination>("cloud", journal);
    std::shared_ptr<MetadataCrashReporter> crash = std::make_shared<MetadataCrashReporter>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    Attribution::AttributionSdk sdk;
};

TEST_F(CVEventManagerTest, TheConstructionRefusesMissingPartsAndTalksToTheSdk) {
    EXPECT_THROW(CVEventManager(nullptr, appInfo, info, configuration, cloud, loggers, nullptr), ArgumentNullException);
    EXPECT_THROW(CVEventManager(player, appInfo, nullptr, configuration, cloud, loggers, nullptr),
                 ArgumentNullException);
    EXPECT_THROW(CVEventManager(player, appInfo, info, configuration, nullptr, loggers, nullptr),
                 ArgumentNullException);
    // Not initialized, so the one SDK call seen here comes from the constructor itself.
    auto manager = Make(false);
    EXPECT_EQ(manager->Tag(), "Analytics");
    EXPECT_THAT(sdk.CallTexts(), ElementsAre("global_property app_version=1.40.2 override=True"));
}

TEST_F(CVEventManagerTest, AnEventGoesToTheEventLogTheCloudAndTheAttributionInThatOrderAndIsLogged) {
    // The build kind is set before Make. The milestone tests further down leave it unset and still
    // reach the SDK, so the milestones do not depend on it.
    appInfo->release = true;
    auto manager = Make();
    const std::size_t before = sdk.Calls().size();
    Analytics::AnalyticsExtensions::GetEventBuilder(*manager, "session").AddParameter("n", 2).Send();
    // Both destinations write into the same journal, so its order is the order of delivery. The
    // SDK receives the event session under the name session_started.
    EXPECT_THAT(*journal, ElementsAre("log session", "cloud session"));
    EXPECT_THAT(SdkCallsSince(before), ElementsAre("session_started"));
    EXPECT_THAT(logs->Messages(), ElementsAre("Analytics session n=2"));
    EXPECT_EQ(logs->Entries()[0].Category, "Analytics");
}

TEST_F(CVEventManagerTest, AFailingDestinationIsReportedAndTheNextOnesStillGetTheEvent) {
    appInfo->release = true;
    auto manager = Make();
    // Three rounds, each with one failing destination: the event log for session, the cloud for
    // ads_rewarded, the event log again for a user property. Each failure gives one console line,
    // and the destination that works still receives the value.
    eventLog->failing = true;
    const std::size_t before = sdk.Calls().size();
    EXPECT_NO_THROW(Analytics::AnalyticsExtensions::LogEvent(*manager, "session"));
    cloud->failing = true;
    eventLog->failing = false;
    EXPECT_NO_THROW(Analytics::AnalyticsExtensions::LogEvent(*manager, "ads_rewarded"));

    cloud->failing = false;
    eventLog->failing = true;
    EXPECT_NO_THROW(manager->SetUserProperty("farm_name", std::string("Venice")));

    EXPECT_THAT(*journal, ElementsAre("cloud session", "log ads_rewarded", "cloud farm_name=Venice"));
    EXPECT_THAT(SdkCallsSince(before), ElementsAre("session_started", "ads_rewarded"));
    EXPECT_THAT(console->lines, ElementsAre("log down", "cloud down", "log down"));
    EXPECT_EQ(crash->metadata.at("farm_name"), "Venice");
}

struct LevelCase {
    std::int32_t level;
    std::vector<std::string> sent;
};

TEST_F(CVEventManagerTest, ALevelOfTheTableSendsItsMilestoneEverywhere) {
    auto manager = Make();
    // With the marker at 10 the level-and-task rows up to 10 count as sent already, so these
    // levels produce level_ended events alone.
    SetVar(CVEventManager::LevelAndTaskEndedSentKey, 10);
    // Levels 5 and 1050 are in the table; 6, 2050 and 2100 are not and must leave both the journal
    // and the SDK without a call.
    for (const LevelCase& c : {LevelCase{5, {"level_ended_5"}}, LevelCase{6, {}}, LevelCase{1050, {"level_ended_1050"}},
                               LevelCase{2050, {}}, LevelCase{2100, {}}}) {
        journal->clear();
        const std::size_t before = sdk.Calls().size();
        Send(PlayerLevelUpMessage(c.level));
        std::vector<std::string> everywhere;
        for (const std::string& name : c.sent) {
            everywhere.push_back("log " + name);
            everywhere.push_back("cloud " + name);
        }
        EXPECT_EQ(*journal, everywhere) << c.level;
        EXPECT_EQ(SdkCallsSince(before), c.sent) << c.level << ": the SDK also in a development build";
    }
    EXPECT_EQ(CVEventManager::LevelEndedEvents().size(), 93u);
}

TEST_F(CVEventManagerTest, TheLevelAndTaskMilestonesFollowTheSmallerCountAndTheMarker) {
    auto manager = Make();
    SetVar(CVEventManager::PlayerCompletedTasksSaveKey, 3);
    // The smaller of level 4 and 3 tasks is 3. Of the rows 2, 4, 6, 8 and 10 only row 2 is
    // reached, so one event goes out and the marker moves to 2.
    Send(PlayerLevelUpMessage(4));
    EXPECT_THAT(cloud->events, ElementsAre("level_and_task_ended_2"));
    EXPECT_EQ(Var(CVEventManager::LevelAndTaskEndedSentKey), 2);

    // At level 12 with 9 tasks done, the tenth task reaches every row at once, lowest first.
    cloud->events.clear();
    eventLog->events.clear();
    player->SetLevel(12);
    // The message itself adds the tenth task: 9 becomes 10, the smaller of 12 and 10 is 10, and
    // with the marker back at 0 the rows 2, 4, 6, 8 and 10 are all due.
    SetVar(CVEventManager::PlayerCompletedTasksSaveKey, 9);
    SetVar(CVEventManager::LevelAndTaskEndedSentKey, 0);
    const std::size_t before = sdk.Calls().size();
    Send(VistaraTaskCompletedMessage("Venice", "Orchard", "fountain", false));
    const std::vector<std::string> five{"level_and_task_ended_2", "level_and_task_ended_4", "level_and_task_ended_6",
                                        "level_and_task_ended_8", "level_and_task_ended_10"};
    EXPECT_EQ(cloud->events, five);
    EXPECT_EQ(eventLog->events, five);
    std::vector<std::string> sdkEvents;
    for (const std::string& call : SdkCallsSince(before)) {
        // The player's changes (its counters) send the user id too.
        if (!call.starts_with("custom_user_id")) {
            sdkEvents.push_back(call);
        }
    }
    EXPECT_EQ(sdkEvents, five);
    EXPECT_EQ(Var(CVEventManager::PlayerCompletedTasksSaveKey), 10);
    EXPECT_EQ(Var(CVEventManager::LevelAndTaskEndedSentKey), 10);

    // The eleventh task raises the count but reaches no new row past the marker at 10, so nothing
    // is sent.
    cloud->events.clear();
    Send(VistaraTaskCompletedMessage("Venice", "Orchard", "bench", false));
    EXPECT_THAT(cloud->events, IsEmpty());
    EXPECT_EQ(Var(CVEventManager::PlayerCompletedTasksSaveKey), 11);
}

TEST_F(CVEventManagerTest, VideosInterstitialsAndFarmsSendTheirMilestones) {
    auto manager = Make();
    const std::size_t before = sdk.Calls().size();
    // A count of 15 videos or 70 interstitials sends nothing, while 20 and 60 do; of the farms,
    // Venice sends its event and Atlantis passes without one.
    Send(RewardedVideoCompletedMessage("HourlyBonus", true, 15, nullptr));
    Send(RewardedVideoCompletedMessage("HourlyBonus", true, 20, nullptr));
    Send(InterstitialCompletedMessage("LevelEnd", nullptr, 60));
    Send(InterstitialCompletedMessage("LevelEnd", nullptr, 70));
    Send(VistaraFarmCompletedMessage("Venice"));
    Send(VistaraFarmCompletedMessage("Atlantis"));

    // inter_watched_60 is missing from the journal but not from the SDK's calls: the interstitial
    // milestone goes to the attribution alone.
    EXPECT_THAT(*journal, ElementsAre("log rv_watched_20", "cloud rv_watched_20", "log complete_location_farm",
                                      "cloud complete_location_farm"));
    EXPECT_THAT(SdkCallsSince(before), ElementsAre("rv_watched_20", "inter_watched_60", "complete_location_farm"));
}

TEST_F(CVEventManagerTest, SignInResultsAreReportedThroughTheManager) {
    Cloud::SignInCompletedEventArgs failed(nullptr, Cloud::PlayerSignInMode::Anonimous, true);
    Cloud::SignInCompletedEventArgs signedIn(std::optional<std::string>("cloud-7"), nullptr,
                                             Cloud::PlayerSignInMode::Anonimous, true);
    // Just enough of a sign-in service to raise its event by hand; the requests answer at once
    // with an empty result.
    struct FakeSignIn final : Cloud::ISignInApi {
        Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&> completed;
        Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&>& SignInCompleted() override {
            return completed;
        }
        bool IsAppleUser() const override { return false; }
        bool IsGoogleUser() const override { return false; }
        bool IsSignedIn() const override { return false; }
        Task<Cloud::SignInResultPtr> AuthenticateAsync(CancellationToken) override { return None(); }
        Task<Cloud::SignInResultPtr> SignInAppleAsync(CancellationToken) override { return None(); }
        Task<Cloud::SignInResultPtr> SignInGoogleAsync(CancellationToken) override { return None(); }
        static Task<Cloud::SignInResultPtr> None() {
            return Task<Cloud::SignInResultPtr>::FromResult(Cloud::SignInResultPtr());
        }
    };
    auto signIn = std::make_shared<FakeSignIn>();
    auto manager = Make(false);
    // The manager takes the sign-in service at Initialize and reacts to its event from then on;
    // what this first update sent is cleared so that only the effects of the raised results
    // remain.
    manager->Initialize(signIn);
    journal->clear();
    logs->Clear();
    signIn->completed.Raise(*signIn, failed);
    EXPECT_THAT(logs->Messages(), ElementsAre("Analytics signin_failed provider=Anonimous"));

    logs->Clear();
    journal->clear();
    signIn->completed.Raise(*signIn, signedIn);
    // The id is in place before signin_success: the player data goes first, reduced to uid as
    // nothing else changed since Initialize, then the signed-in id, then the event. Properties
    // reach the cloud before the event log; events take the opposite order.
    EXPECT_THAT(*journal, ElementsAre("cloud uid=u-1", "log uid=u-1", "cloud uid=cloud-7", "log uid=cloud-7",
                                      "log signin_success", "cloud signin_success"));
    EXPECT_THAT(logs->Messages(), ElementsAre("Analytics signin_success fire_id=cloud-7 provider=Anonimous"));
    EXPECT_EQ(crash->metadata.at("uid"), "cloud-7");
}

TEST_F(CVEventManagerTest, UpdatePlayerDataSendsTheUserIdEveryTimeAndTheRestWhenItChanged) {
    info->farm = "A";
    info->location = "Orchard";
    info->task = "fountain";
    // Left uninitialized so that the first update is the one under test, with nothing yet
    // remembered as sent.
    auto manager = Make(false);
    const std::size_t before = sdk.Calls().size();
    manager->UpdatePlayerData();
    // The cloud gets six properties; location, isPass and storySkip go to the event log but not
    // here, and the SDK hears of uid only.
    EXPECT_THAT(cloud->properties,
                ElementsAre("uid=u-1", "ouid=o-1", "dgroup=A", "farm_name=A", "task=fountain", "level=0"));
    EXPECT_THAT(eventLog->properties, ElementsAre("uid=u-1", "ouid=o-1", "dgroup=A", "farm_name=A", "location=Orchard",
                                                  "task=fountain", "isPass=False", "storySkip=False", "level=0"));
    EXPECT_THAT(SdkCallsSince(before), ElementsAre("custom_user_id u-1"));

    cloud->properties.clear();
    eventLog->properties.clear();
    manager->UpdatePlayerData();
    EXPECT_THAT(cloud->properties, ElementsAre("uid=u-1"));
    EXPECT_THAT(eventLog->properties, ElementsAre("uid=u-1"));

    // A farm that goes from "A" to none clears the property; the crash reporter keeps "A".
    cloud->properties.clear();
    eventLog->properties.clear();
    info->farm.clear();
    manager->UpdatePlayerData();
    EXPECT_THAT(cloud->properties, ElementsAre("uid=u-1", "farm_name=<none>"));
    EXPECT_THAT(eventLog->properties, ElementsAre("uid=u-1", "farm_name=<none>"));
    EXPECT_EQ(crash->metadata.at("farm_name"), "A");
    EXPECT_EQ(crash->metadata.at("level"), "0");
    EXPECT_EQ(crash->metadata.at("uid"), "u-1");
}

TEST_F(CVEventManagerTest, AChangeOfThePlayerSendsWhatChanged) {
    auto manager = Make();
    manager->UpdatePlayerData();
    cloud->properties.clear();
    // No call to UpdatePlayerData follows: the change of the player sets the update off by itself.
    player->SetLevel(7);
    EXPECT_THAT(cloud->properties, ElementsAre("uid=u-1", "level=7"));
}

TEST_F(CVEventManagerTest, AnIntegerPropertyIsTextForTheCloudAndTheAttributionAndAnIntegerForTheEventLog) {
    auto manager = Make();
    manager->SetUserProperty("uid", 42);
    EXPECT_THAT(cloud->properties, ElementsAre("uid=42"));
    EXPECT_THAT(eventLog->properties, ElementsAre("uid=42"));
    EXPECT_EQ(sdk.CallTexts().back(), "custom_user_id 42");
    EXPECT_EQ(crash->metadata.at("uid"), "42");
}

TEST_F(CVEventManagerTest, TheConfiguredConversionEventsAreAddedWithoutEmptyNames) {
    // The list is split at commas: x and y join the five built-in names, and the empty piece
    // between the two commas is dropped.
    configuration->SetValue("analytics_events", "x,,y");
    configuration->SetValue("analytics_send_conversion_only", "true");
    auto manager = Make();
    const auto& names = *manager->EventLogOptions().ConversionEvents;
    EXPECT_EQ(names, (Analytics::AnalyticsEventNames{"session", "level_started", "purchase_successful",
                                                     "purchase_consumed", "ad_impression", "x", "y"}));
    EXPECT_TRUE(manager->EventLogOptions().SendConversionEventsOnly);
}

TEST_F(CVEventManagerTest, AfterDisposeNothingIsSentAndMessagesReachNothing) {
    auto manager = Make();
    manager->Dispose();
    const std::size_t before = sdk.Calls().size();
    EXPECT_NO_THROW(Send(PlayerLevelUpMessage(5)));
    EXPECT_NO_THROW(Send(VistaraFarmCompletedMessage("Venice")));
    Analytics::AnalyticsExtensions::LogEvent(*manager, "session");
    manager->SetUserProperty("farm_name", std::string("x"));
    manager->UpdatePlayerData();
    // A player change would otherwise trigger an update; after Dispose the manager no longer
    // reacts to it.
    player->SetLevel(3);
    EXPECT_THAT(*journal, IsEmpty());
    EXPECT_THAT(SdkCallsSince(before), IsEmpty());
    // The disposed event log throws on any call, and such a failure would be written to the
    // console, so no lines means no call was tried.
    EXPECT_THAT(console->lines, IsEmpty()) << "nothing reached the disposed event log";
    // The manager also disposes an event log that was handed to it through the options.
    EXPECT_TRUE(eventLog->disposed);
    EXPECT_FALSE(MessengerExtensions::IsRegistered<PlayerLevelUpMessage>(*messenger, *manager));
}

} // namespace
} // namespace Corvella::Tillora::Testing
