// The root's lifecycle and what it answers around it: pause, dispose, the accessors with and without a root,
// the connectivity probe, the consent, the ANR supervisor's segment rule and the loading-completed routine.

#include "AMTestSupport.h"

#include "ads/consent/ConsentProviderFactory.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "backend/http/LoopbackServer.h"
#include "placements/PlacementCollection.h"
#include "platform/android/ANRSupervisor.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/consent/SimulatedConsentSdk.h"
#include "platform/engine/PlayerPrefs.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Corvella::App::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A plain TEST without the AMTest fixture, so nothing here creates a root. Callers can use these
// static accessors at any time, provided they check for null, false or a zero session time.
TEST(AMAccessorsTest, EveryAccessorIsEmptyBeforeTheRootExists) {
    EXPECT_EQ(AM::Instance(), nullptr);
    EXPECT_EQ(AM::LivesManagerLogic(), nullptr);
    EXPECT_EQ(AM::PopupManager(), nullptr);
    EXPECT_EQ(AM::Current_Context_MovesController(), nullptr);
    EXPECT_EQ(AM::NovelController(), nullptr);
    EXPECT_EQ(AM::ScreenManager(), nullptr);
    EXPECT_EQ(AM::VistaraSwitchController(), nullptr);
    EXPECT_EQ(AM::UIVistaraHUD(), nullptr);
    EXPECT_EQ(AM::VistaraUIController(), nullptr);
    EXPECT_EQ(AM::CoinController(), nullptr);
    EXPECT_EQ(AM::OutOfMovesController(), nullptr);
    EXPECT_EQ(AM::PreGameBoostersDataHolderComponent(), nullptr);
    EXPECT_EQ(AM::SortingController(), nullptr);
    EXPECT_EQ(AM::FarmLoader(), nullptr);
    EXPECT_EQ(AM::FarmBackgroundLoader(), nullptr);
    EXPECT_EQ(AM::CharacterLoader(), nullptr);
    EXPECT_FALSE(AM::IsVistaraLoaded());
    EXPECT_EQ(AM::FarmParentTransform(), nullptr);
    EXPECT_EQ(AM::CrashlyticsApi(), nullptr);
    EXPECT_EQ(AM::SessionTime(), std::chrono::nanoseconds(0));
}

class Marker final : public Engine::Behaviour {};

// A registered component is looked up by its type and must not be handed out once its object is
// destroyed. The caller gets null then, not a dangling pointer.
TEST_F(AMTest, AnEngineComponentIsReadBackOnlyWhileItsObjectLives) {
    CreateRoot();
    auto* marker = Engine::GameObject::Create("Marker")->AddComponent<Marker>();
    AM::RegisterComponent(marker);
    EXPECT_EQ(AM::Component<Marker>(), marker);
    Engine::Object::Destroy(marker->GetGameObject());
    // The lookup is checked after a step, once the destruction requested above has been carried
    // out.
    Step();
    EXPECT_EQ(AM::Component<Marker>(), nullptr);
    // -1 is the answer for a missing lives logic, distinct from 0, which would read as no lives
    // left.
    EXPECT_EQ(root->Lives(), -1) << "no lives logic";
}

TEST_F(AMTest, ResumingRaisesGameUnpausedOnlyOnceInitialized) {
    CreateRoot();
    auto placements = std::make_shared<Tillora::PlacementCollection>();
    int unpaused = 0;
    (*placements)["GameUnpaused"]->AddListener([&](Tillora::IUiActionQueue&, Tillora::PlacementArgs&) { ++unpaused; });
    root->SetPlacements(placements);
    // A full pause and resume before initialization must stay silent, although the placement and
    // its listener are already in place.
    runtime->SetPause(true);
    runtime->SetPause(false);
    EXPECT_EQ(unpaused, 0) << "not initialized yet";
    Steps(10); // no configuration, no farm: the start-up ends
    // Stops the test if the start-up has not finished, as the counts below mean something only on
    // an initialized root.
    ASSERT_TRUE(root->IsInitialized());
    // Pausing alone raises nothing; the event belongs to the resume that follows.
    runtime->SetPause(true);
    EXPECT_EQ(unpaused, 0);
    runtime->SetPause(false);
    EXPECT_EQ(unpaused, 1);
}

// Counts calls instead of noting that one happened, because disposing twice is the mistake to
// catch.
class DisposeCounter final : public IDisposable {
public:
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

TEST_F(AMTest, DestroyDisposesTheRegisteredServicesOnce) {
    CreateRoot();
    auto service = std::make_shared<DisposeCounter>();
    // The same object is registered under two types. Disposal has to go by object, since going by
    // registration would count 2.
    root->Register<DisposeCounter>(service);
    root->Register<IDisposable>(service);
    Step();
    Engine::Object::Destroy(root->GetGameObject());
    Step();
    EXPECT_EQ(service->disposed, 1);
}

TEST_F(AMTest, TheConnectivityProbeAsksTheConfiguredHost) {
    Corvella::Testing::LoopbackServer server;
    // Atomic because the route is served on the server's thread while the test thread reads the
    // count.
    std::atomic<int> probes{0};
    server.Routes().Get("/generate_204", [&](const httplib::Request&, httplib::Response& response) {
        ++probes;
        response.status = 204;
    });
    server.Start();
    // Has to be set before CreateRoot, which sets up the probe from the settings. The host ends in
    // a slash, and the resulting address must still equal the server's own for /generate_204.
    settings.ConnectivityProbeHost = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    CreateRoot();
    EXPECT_EQ(steps->probe, server.Url("/generate_204"));
    const auto handler = root->ConnectionStatusHandler();
    ASSERT_NE(handler, nullptr);
    // Moves the test's timers forward by hand, so the probe comes due without fifteen seconds of
    // real waiting.
    timers_.Advance(std::chrono::seconds(15));
    // The request itself goes over a real socket and needs real time. The loop steps the engine
    // and sleeps 2 ms up to 500 times, about a second of sleep at worst, and leaves as soon as the
    // status turns Available.
    for (int i = 0; i < 500 && handler->ConnectionStatus() != Http::HttpConnectionStatus::Available; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(handler->ConnectionStatus(), Http::HttpConnectionStatus::Available);
    EXPECT_GE(probes.load(), 1);
    // Stops the probing while the server and the counter used by its route still exist.
    handler->Stop();
}

// Gives fixed answers and completes its tasks at once, noting the three asynchronous calls in
// order. The answers are recognizable in the log lines that the root writes from them.
class ScriptedConsent final : public Ads::IConsentProvider {
public:
    Task<> InitializeAsync(CancellationToken) override {
        calls.push_back("InitializeAsync");
        return Task<>::CompletedTask();
    }
    Ads::ConsentStatus GetConsentStatus() const override { return Ads::ConsentStatus::Obtained; }
    Ads::PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override {
        return Ads::PrivacyOptionsRequirementStatus::Required;
    }
    Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override {
        return Ads::TrackingAuthorizationStatus::Denied;
    }
    Ads::ConsentFormStatus GetConsentFormStatus() const override { return Ads::ConsentFormStatus::Available; }
    bool CanRequestAds() const override { return false; }
    Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken) override {
        calls.push_back("RequestTrackingAuthorizationIfRequiredAsync");
        return Task<>::CompletedTask();
    }
    Task<> ShowConsentFormIfRequiredAsync(CancellationToken) override {
        calls.push_back("ShowConsentFormIfRequiredAsync");
        return Task<>::CompletedTask();
    }
    std::vector<std::string> calls;
};

TEST_F(AMTest, ConsentGoesThroughTheFactoryAndIsLogged) {
    auto consent = std::make_shared<ScriptedConsent>();
    // Starts as true so that the check for false also proves the creator was called; an untouched
    // variable would fail it.
    bool underAge = true;
    Ads::ConsentProviderFactory::SetCreator([&](std::shared_ptr<Logging::ILogger>, bool tag) {
        underAge = tag;
        return consent;
    });
    CreateRoot();
    Step();
    // The creator is static state and its lambda refers to locals of this test. It is cleared
    // before they go out of scope, and later tests get the default again.
    Ads::ConsentProviderFactory::SetCreator({});
    EXPECT_FALSE(underAge);
    // The order matters here: initialization first, then the consent form, and the tracking
    // authorization last.
    EXPECT_THAT(consent->calls, ElementsAre("InitializeAsync", "ShowConsentFormIfRequiredAsync",
                                            "RequestTrackingAuthorizationIfRequiredAsync"));
    std::vector<std::string> lines;
    for (const auto& e : steps->log->Entries()) {
        if (e.Category == "ConsentManager") {
            lines.push_back(e.Message);
        }
    }
    EXPECT_THAT(lines, ElementsAre("Consent status: Obtained", "Consent form status: Available",
                                   "Privacy options status: Required", "ATT status: Denied", "CanRequestAds: False"));
    EXPECT_FALSE(root->CanRequestAds());
}

TEST_F(AMTest, ThePlatformsConsentSdkIsAskedOutsideTheConsentRegionItAllowsAdsWithoutAForm) {
    auto device = Engine::SimulatedAndroidDevice::CreateVm({});
    // The simulated SDK lives on the device, and the scope then makes that device current. All of
    // this precedes CreateRoot, since the consent is asked for during the start-up.
    Engine::SimulatedConsentSdk sdk(*device, {});
    Engine::JavaVmScope scope(device);
    CreateRoot();
    Steps(10);
    EXPECT_EQ(sdk.UpdateRequests(), 1);
    EXPECT_EQ(sdk.TagForUnderAgeOfConsent(), false);
    EXPECT_TRUE(root->CanRequestAds());
    std::vector<std::string> lines;
    for (const auto& e : steps->log->Entries()) {
        // rfind with position 0 tests for a prefix. It leaves out the manager's other lines, such
        // as the privacy options or ATT status, so the exact list below covers the consent lines
        // only.
        if (e.Category == "ConsentManager" && e.Message.rfind("Consent", 0) == 0) {
            lines.push_back(e.Message);
        }
    }
    EXPECT_THAT(lines, ElementsAre("Consent form is not available, probably personalized ads are disabled.",
                                   "Consent status: NotRequired", "Consent form status: Unavailable"));
}

TEST_F(AMTest, AConsentSdkThatCannotBeReachedIsLoggedAndTheStartGoesOnWithoutAds) {
    // A device without the simulated consent SDK, so initialization has nothing to talk to.
    auto device = Engine::SimulatedAndroidDevice::CreateVm({});
    Engine::JavaVmScope scope(device);
    CreateRoot();
    Steps(10);
    EXPECT_FALSE(root->CanRequestAds());
    bool failed = false;
    for (const auto& e : steps->log->Entries()) {
        failed = failed || (e.Category == "ConsentManager" && e.Message == "InitializeAsync failed");
    }
    // The failure shows up in two places: the consent manager's entry in the root's log, and the
    // exception itself in the engine's log, checked next.
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "ConsentProvider is not initialized."));
}

TEST_F(AMTest, TheAnrSupervisorIsCreatedOnEveryStartAndStartedForItsSegments) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> configured;
        std::set<std::string> player;
        bool started;
    };
    // An unset list and an empty one mean different things. Unset falls back to the built-in "0",
    // which this player is in, so the supervisor starts. An empty list is a setting that matches
    // nobody, so it does not.
    const Case cases[] = {
        {"built-in \"0\": everybody", std::nullopt, {"0"}, true},
        {"configured, player in one", std::vector<std::string>{"5", "9"}, {"0", "9"}, true},
        {"configured, player in none", std::vector<std::string>{"5"}, {"0"}, false},
        {"empty list: never", std::vector<std::string>{}, {"0"}, false},
    };
    CreateRoot();
    for (const auto& c : cases) {
        auto segments = std::make_shared<FakeSegments>();
        segments->player = c.player;
        // The list is stored only when the case has one; storing an empty list for nullopt would
        // turn the first case into the last.
        if (c.configured) {
            segments->lists["anr_supervisor_segments"] = *c.configured;
        }
        root->SetSegments(segments);
        root->InitAnrSuperviser();
        const auto supervisor = Android::ANRSupervisor::Shared();
        // The supervisor exists in all cases, with the same limit and interval. The segments
        // decide only whether it runs.
        ASSERT_NE(supervisor, nullptr) << c.name;
        EXPECT_EQ(supervisor->Limit(), std::chrono::milliseconds(4500));
        EXPECT_EQ(supervisor->Interval(), std::chrono::milliseconds(500));
        EXPECT_EQ(supervisor->IsRunning(), c.started) << c.name;
        // Clears the shared instance so that the next case looks at its own supervisor and not at
        // one left running by this case.
        Android::ANRSupervisor::ResetShared();
    }
}

// Prepares a root with fakes for the loading-completed routine. Tests may change the player or the
// segments before Start or through the shared pointers afterwards, but replacing an object works
// only before Start hands it over.
class LoadingCompletedTest : public AMTest {
protected:
    void Start() {
        CreateRoot();
        scene->popups = true;
        root->SetFarmScene(scene);
        root->SetFarmPlayer(player);
        root->SetSegments(segments);
        root->SetEventManager(events);
        root->SetAttribution(attribution);
        AM::AnalyticsSources sources;
        sources.IapInitialized = [] { return true; };
        sources.IsDefaultConfigs = [] { return false; };
        root->SetAnalyticsSources(sources);
    }
    // Drops the task without waiting for it. The tests read their results straight afterwards
    // without a step, so what they check has to happen within this call.
    void Complete() { Forget(root->OnLoadingCompletedEnum()); }
    int Count(const Analytics::RecordingAnalyticsProvider& provider, const std::string& name) const {
        const auto names = provider.EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    std::shared_ptr<PopupOnlyScene> scene = std::make_shared<PopupOnlyScene>();
    std::shared_ptr<FakeFarmPlayer> player = std::make_shared<FakeFarmPlayer>();
    std::shared_ptr<FakeSegments> segments = std::make_shared<FakeSegments>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> attribution =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
};

TEST_F(LoadingCompletedTest, ApplicationLoadedCarriesItsParametersAndTheScreensMoveOn) {
    Start();
    Complete();
    const auto texts = events->EventTexts();
    // Guards the access to texts[0]. The checks also require application_loaded to be the first
    // event sent.
    ASSERT_FALSE(texts.empty());
    EXPECT_THAT(texts[0], ::testing::HasSubstr("application_loaded"));
    EXPECT_THAT(texts[0], ::testing::HasSubstr("loading_funnel_id=" + root->LoadingFunnelId()));
    EXPECT_THAT(texts[0], ::testing::HasSubstr("iap_initialized=True"));
    EXPECT_THAT(texts[0], ::testing::HasSubstr("is_default_configs=False"));
    EXPECT_EQ(scene->hidden, 1);
    EXPECT_EQ(scene->appLoaded, 1);
}

TEST_F(LoadingCompletedTest, TheThreeDaysEventsGoOnceAndOnlyWithinSevenDays) {
    Start();
    player->runsInARow = 3;
    player->daysActive = 3;
    // Three runs in a row and three active days would qualify, so the eighth day since the install
    // is the only thing holding the events back.
    player->sinceInstall = std::chrono::hours(24 * 8);
    Complete();
    EXPECT_EQ(Count(*events, "three_days_in_raw_played"), 0) << "past 7 days";
    // Six days is inside the window. That the events go out now also shows that the refused
    // attempt above did not mark them as sent. The second Complete then has to add nothing.
    player->sinceInstall = std::chrono::hours(24 * 6);
    Complete();
    Complete();
    // Both the analytics and the attribution sink get each event, once apiece.
    for (const auto* sink : {events.get(), attribution.get()}) {
        EXPECT_EQ(Count(*sink, "three_days_in_raw_played"), 1);
        EXPECT_EQ(Count(*sink, "three_days_in_week_played"), 1);
    }
    // The mark is kept in the player preferences under the event's name with _sent appended.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("three_days_in_raw_played_sent"), 1);
}

TEST_F(LoadingCompletedTest, FirstRunFlagsOnlyOnTheFirstRunTheLevelStartOnAny) {
    for (const bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        // A new player per round, because the flags set in one round would still be set in the
        // next. It has to be replaced before Start, which gives the root its pointer.
        player = std::make_shared<FakeFarmPlayer>();
        player->firstRun = firstRun;
        // The player is in segment 4 and all three lists name it, so the segment conditions hold
        // in both rounds and only firstRun can make a difference.
        segments->player = {"0", "4"};
        segments->lists = {{"story_disabled_segments", {"4"}},
                           {"skip_first_location_new_users_segments", {"4"}},
                           {"ftue_start_from_level_segments", {"4"}}};
        Start();
        Complete();
        // The level start is set in both rounds, while the three flags below must equal firstRun.
        // On a later run they stay false although the segments match.
        EXPECT_TRUE(player->ftueFromLevel);
        EXPECT_EQ(player->skipStory, firstRun);
        EXPECT_EQ(player->storyDisabled, firstRun);
        EXPECT_EQ(player->skippedFirstLocation, firstRun);
    }
}

} // namespace
} // namespace Corvella::App::Testing
