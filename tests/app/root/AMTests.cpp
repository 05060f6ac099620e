// The root's registry, wake-up, degraded mode, version tag, frame steps, save cool-down, lifecycle and
// information, headless over faked steps.

#include "AMTestSupport.h"

#include "backend/http/HttpConnectionStatus.h"
#include "features/framework/FeatureCollection.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/IObjectSerializer.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"

#include <gmock/gmock.h>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

// Base and Derived show that a lookup goes by the registered type and does not follow inheritance.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

// The keys are compared as a list, so their order counts too. No frame is run, which is why the
// journal holds just the two steps that belong to the wake-up.
TEST_F(AMTest, WakeUpRegistersItsKeysInOrder) {
    CreateRoot();
    std::vector<std::type_index> expected = {
        typeid(IClock),
        typeid(Logging::ILoggerFactory),
        typeid(IHttpClientFactory),
        typeid(IMessenger),
        typeid(IUpdateProvider),
        typeid(IObjectSerializer),
        typeid(Http::IHttpConnectionStatusProvider),
        typeid(IAppInfo),
        typeid(IAppConfig),
        typeid(Cloud::IAnalyticsInfo),
        typeid(IServiceProvider),
        typeid(Tillora::IFarmDataSet),
    };
    EXPECT_EQ(root->Services().Keys(), expected);
    // The feature contexts read their time from the engine's clock, which a debug start may move.
    EXPECT_EQ(ServiceProviderExtensions::GetService<IClock>(*root), Engine::EngineRuntime::Require().Options().clock);
    EXPECT_THAT(steps->journal, ElementsAre("CreateApplicationServices", "RegisterAssetServices"));
    EXPECT_EQ(AM::Instance(), root);
}

class FakeFeature final : public Features::IFeature {
public:
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    Task<> FetchAsync(CancellationToken) override { return Task<>::CompletedTask(); }
};

TEST_F(AMTest, GetServiceAnswersTheExactTypeThenTheFeatureElseNothing) {
    CreateRoot();
    auto derived = std::make_shared<Derived>();
    root->Register<Derived>(derived);
    auto feature = std::make_shared<FakeFeature>();
    root->Features()->Add(feature);

    EXPECT_EQ(root->GetService<Derived>(), derived);
    EXPECT_EQ(root->GetService<Base>(), nullptr) << "a base type of a registered object";
    // The feature was never registered as a service, so this answer comes from the collection
    // behind Features().
    EXPECT_EQ(root->GetService<FakeFeature>(), feature) << "the feature collection's fallback";
    EXPECT_EQ(root->GetService(typeid(std::string)), nullptr);
    // A second registration of a type throws and leaves the first object in place, which the next
    // line confirms.
    EXPECT_THROW(root->Register<Derived>(std::make_shared<Derived>()), InvalidOperationException);
    EXPECT_EQ(root->GetService<Derived>(), derived);
}

// A disposable part of the game: the root's disposal leaves it to the game, which removes it.
class DisposablePart final : public IDisposable {
public:
    void Dispose() override { ++disposals; }
    std::int32_t disposals = 0;
};

TEST_F(AMTest, APartIsFoundLikeAServiceUntilItGoes_AndTheRootsDisposalLeavesItToTheGame) {
    CreateRoot();
    // Taken before anything is added, so the check below can show that removing the part leaves
    // the wake-up's keys and the later Derived in order.
    const auto keys = root->Services().Keys();
    auto part = std::make_shared<DisposablePart>();
    root->RegisterPart<DisposablePart>(part);
    auto derived = std::make_shared<Derived>();
    root->Register<Derived>(derived);
    EXPECT_EQ(root->GetService<DisposablePart>(), part);
    EXPECT_THROW(root->RegisterPart<DisposablePart>(std::make_shared<DisposablePart>()), InvalidOperationException);

    root->Unregister(typeid(DisposablePart));
    // Nothing is registered under this type; removing it has to pass quietly and change no other
    // entry.
    root->Unregister(typeid(std::string));
    EXPECT_EQ(root->GetService<DisposablePart>(), nullptr);
    std::vector<std::type_index> expected = keys;
    expected.push_back(typeid(Derived));
    EXPECT_EQ(root->Services().Keys(), expected) << "the others keep their order";
    // Registered again once it has gone, and still not the root's to dispose.
    root->RegisterPart<DisposablePart>(part);
    EXPECT_EQ(root->GetService<DisposablePart>(), part);
    root->Dispose();
    EXPECT_EQ(part->disposals, 0);
}

struct DegradedCase {
    const char* name;
    std::int32_t systemMb;
    std::int32_t graphicsMb;
    bool force;
    bool stored;
    bool degraded;
};

TEST_F(AMTest, DegradedModeAtWakeUpFromTheDeviceMemoryTheForceAndTheStoredFlag) {
    // The limits belong to the normal mode: 2500 MB of system memory with 1024 MB of graphics is
    // still normal, while 2499 or 1023 is degraded. The force and the stored flag each degrade a
    // device with plenty of both.
    const DegradedCase cases[] = {
        {"2499 MB", 2499, 2048, false, false, true},
        {"2500 MB and 1024 MB of graphics", 2500, 1024, false, false, false},
        {"1023 MB of graphics", 4096, 1023, false, false, true},
        {"forced", 8192, 4096, true, false, true},
        {"stored flag", 8192, 4096, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = Options();
        options.systemMemorySize = c.systemMb;
        options.graphicsMemorySize = c.graphicsMb;
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        settings.ForceDegradedMode = c.force;
        NewRuntime(options);
        if (c.stored) {
            // Written between the new runtime and the new root, because the flag is read during
            // the root's wake-up and would come too late afterwards.
            Engine::PlayerPrefs::SetInt(AM::DegradedModeKey, 1);
        }
        CreateRoot();
        EXPECT_EQ(root->IsDegradedMode(), c.degraded);
        // Degraded mode scales both sides by 0.6: 1080 becomes 648 and 1920 becomes 1152, so the
        // proportions stay.
        EXPECT_EQ(Engine::Screen::Width(), c.degraded ? 648 : 1080);
        EXPECT_EQ(Engine::Screen::Height(), c.degraded ? 1152 : 1920);
        // Stored preferences carry over from one runtime to the next, so a flag left behind would
        // degrade the row after it.
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(AMTest, SegmentsStoreOrDeleteTheDegradedFlag) {
    struct Case {
        const char* name;
        std::int32_t systemMb;
        std::vector<std::string> segments;
        bool inSegment;
        bool stored;
    };
    // 2000 MB is below the memory limit, so the first two rows wake up degraded, and 4096 MB does
    // not. The empty list deletes the flag even there and with the segment test answering yes, so
    // it outranks both.
    const Case cases[] = {
        {"empty list deletes", 2000, {}, true, false},
        {"degraded by memory with a list stores", 2000, {"7"}, false, true},
        {"in a listed segment stores", 4096, {"7"}, true, true},
        {"neither deletes", 4096, {"7"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = Options();
        options.systemMemorySize = c.systemMb;
        NewRuntime(options);
        // Clearing comes before the wake-up, so the mode follows from memory alone. The flag is
        // set again after it, which makes a deletion visible in the rows that expect one.
        Engine::PlayerPrefs::DeleteAll();
        AM& fresh = CreateRoot();
        Engine::PlayerPrefs::SetInt(AM::DegradedModeKey, 1);
        fresh.UpdateDegradedMode(c.segments, [&](const std::vector<std::string>&) { return c.inSegment; });
        EXPECT_EQ(Engine::PlayerPrefs::HasKey(AM::DegradedModeKey), c.stored);
    }
}

TEST_F(AMTest, VersionTagFromTheConfigurationOrTheBuild) {
    // A configured tag is used as it is. Without one, major and minor form the tag, and when both
    // are 0 the full version text gets the prefix instead.
    EXPECT_EQ(AM::MakeVersionTag("", 2, 41, "2.41.7"), "v2.41");
    EXPECT_EQ(AM::MakeVersionTag("v3.0-beta", 2, 41, "2.41.7"), "v3.0-beta");
    EXPECT_EQ(AM::MakeVersionTag("", 0, 0, "1.2.3"), "v1.2.3");
    BuildInfoValues build;
    build.Major = 2;
    build.Minor = 41;
    build.Patch = 7;
    build.VersionCode = 24107;
    CreateRoot(nullptr, build);
    EXPECT_EQ(root->VersionTag(), "v2.41");
    // Both numbers come from 24107 by dropping digits at the end: one digit gives 2410, three give
    // 24.
    EXPECT_EQ(root->VersionCode(), 2410);
    EXPECT_EQ(root->VersionCodeNoPatch(), 24);
    EXPECT_EQ(root->SessionId().size(), 18u);
}

// A development build's root is no release build, whatever the build type (the services log what only it logs).
TEST_F(AMTest, ARootOnADevelopmentBuildIsNoReleaseBuild) {
    BuildInfoValues build;
    build.Release = false;
    CreateRoot(nullptr, build);
    EXPECT_FALSE(root->IsRelease());
}

// The platform name is the engine's name of the platform the game runs on, whatever the build was made for.
TEST_F(AMTest, ThePlatformNameIsTheRunningPlatforms) {
    for (const auto& [platform, name] : std::vector<std::pair<Engine::RuntimePlatform, std::string>>{
             {Engine::RuntimePlatform::Android, "Android"},
             {Engine::RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
             {Engine::RuntimePlatform::IPhonePlayer, "IPhonePlayer"}}) {
        SCOPED_TRACE(name);
        auto options = Options();
        options.platform = platform;
        NewRuntime(options);
        CreateRoot();
        EXPECT_EQ(root->PlatformName(), name);
    }
}

// 20 frames of 0.1 s make 2 s. The 30 paused frames add nothing, and the 10 after them bring the
// count to 3, the value that is also found in the preferences.
TEST_F(AMTest, SessionSecondsStopWhilePaused) {
    CreateRoot();
    Frames(20, 0.1f); // 2 s
    EXPECT_EQ(root->SessionTimeInSeconds(), 2);
    runtime->SetPause(true);
    Frames(30, 0.1f);
    EXPECT_EQ(root->SessionTimeInSeconds(), 2);
    runtime->SetPause(false);
    Frames(10, 0.1f);
    EXPECT_EQ(root->SessionTimeInSeconds(), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AM::LastSessionTimeKey), 3);
}

TEST_F(AMTest, SaveCooldownLimitsLocalSavesOfAChangedPlayer) {
    struct Case {
        const char* name;
        float cooldown;
        int saves;
    };
    // 30 frames of 0.1 s with the player changed in every one: a negative cool-down saves once more than a
    // second has passed (at 1.1 s and 2.2 s), 0 on every frame.
    const Case cases[] = {{"negative: at most once a second", -1.0f, 2}, {"zero: every frame", 0.0f, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the root is created, since CreateRoot hands the settings over; each row
        // therefore gets its own runtime and root.
        settings.SaveCooldown = c.cooldown;
        NewRuntime(Options());
        CreateRoot();
        int saves = 0;
        AMPlayerHooks hooks;
        hooks.IsChanged = [] { return true; };
        hooks.SaveLocal = [&] { ++saves; };
        root->SetPlayerHooks(hooks);
        Frames(30, 0.1f);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST_F(AMTest, InformationAnswersWithoutTheirOwners) {
    CreateRoot();
    EXPECT_EQ(root->GameModeId(), std::nullopt);
    EXPECT_EQ(root->Lives(), -1);
    EXPECT_TRUE(root->IsFirstRun());
    // Setting the flag to false does not change the answer here: this is still the first launch.
    root->SetIsFirstRun(false);
    EXPECT_TRUE(root->IsFirstRun());
    EXPECT_FALSE(root->IsInLevel());
}

// A game manager that answers the mode it is given.
class AMModeAnswerGameManager final : public IAMGameManager {
public:
    void Init() override {}
    Tillora::GameMode CurrentGameMode() const override { return mode; }
    Tillora::GameMode mode = Tillora::GameMode::None;
};

TEST_F(AMTest, TheGameModeIdAndTheLevelTestFollowTheRegisteredGameManager) {
    CreateRoot();
    auto manager = std::make_shared<AMModeAnswerGameManager>();
    AM::Register(std::static_pointer_cast<IAMGameManager>(manager));
    // The mode is tested by its bits: 2, 4 and 8 count as in a level, and so does 6, which is 2
    // and 4 together. 0 has no id at all.
    const std::pair<std::int32_t, std::optional<std::string>> modes[] = {
        {2, "in_level"}, {4, "in_level"}, {8, "in_level"}, {6, "in_level"}, {1, "lobby"}, {16, "seasonal"}, {0, {}}};
    for (const auto& [mode, id] : modes) {
        manager->mode = static_cast<Tillora::GameMode>(mode);
        EXPECT_EQ(root->GameModeId(), id) << mode;
        EXPECT_EQ(root->IsInLevel(), id == std::optional<std::string>("in_level")) << mode;
    }
    // The manager is held weakly: once it is gone there is no mode.
    manager->mode = Tillora::GameMode::Word;
    manager.reset();
    EXPECT_EQ(root->GameModeId(), std::nullopt);
    EXPECT_FALSE(root->IsInLevel());
}

TEST_F(AMTest, AnalyticsSourcesOfSeveralPartsStandSideBySideAndALaterOneReplacesOnlyWhatItNames) {
    CreateRoot();
    // A source left unset counts as not named. The second call brings Sound and Music, so Sound
    // changes from false to true while IsPass keeps the function of the first call.
    AM::AnalyticsSources services;
    services.IsPass = [] { return true; };
    services.Sound = [] { return false; };
    root->SetAnalyticsSources(services);
    AM::AnalyticsSources audio;
    audio.Sound = [] { return true; };
    audio.Music = [] { return true; };
    root->SetAnalyticsSources(audio);
    EXPECT_TRUE(root->IsPass()) << "kept from the first part";
    EXPECT_TRUE(root->SoundEnabled()) << "replaced by the later part";
    EXPECT_TRUE(root->MusicEnabled());
    EXPECT_FALSE(root->StorySkip()) << "named by nobody";
}

TEST_F(AMTest, TheWakeUpAndStartTimersAreTheRealTimeOfEach) {
    // Moves the clock on by one second before the root exists, so that a wake-up time above zero
    // can be told from one never taken.
    Frames(10, 0.1f);
    CreateRoot();
    const float awake = root->AwakeTimer();
    EXPECT_GT(awake, 0.0f);
    EXPECT_EQ(root->StartTimer(), 0.0f) << "not started yet";
    Frames(5, 0.1f);
    EXPECT_GT(root->StartTimer(), awake);
    EXPECT_EQ(root->AwakeTimer(), awake);
}

TEST_F(AMTest, IsFirstRunIsFalseFromTheSecondLaunchOn) {
    CreateRoot();
    Step();
    EXPECT_TRUE(root->IsFirstRun());
    // A second frame shows that the answer holds for the session and does not switch once the
    // launch has been recorded.
    Step();
    EXPECT_TRUE(root->IsFirstRun()) << "the whole first session";
    NewRuntime(Options()); // the same data folder
    CreateRoot();
    EXPECT_FALSE(root->IsFirstRun());
}

TEST_F(AMTest, ContentUrlWithAndWithoutTrailingSlashAndEmptyBase) {
    struct Case {
        const char* base;
        const char* url;
    };
    const Case cases[] = {
        {"https://cdn.example.test/game", "https://cdn.example.test/game/Content/v2.41/android"},
        {"https://cdn.example.test/game/", "https://cdn.example.test/game/Content/v2.41/android"},
        {"", "Content/v2.41/android"},
    };
    BuildInfoValues build;
    build.Major = 2;
    build.Minor = 41;
    CreateRoot(nullptr, build);
    for (const auto& c : cases) {
        // The base is copied into the function as a string, and other keys get no value. One
        // trailing slash is not doubled, and an empty base gives a path without a leading slash.
        root->SetRemoteStrings([base = std::string(c.base)](const std::string& key) -> std::optional<std::string> {
            return key == "assets_url" ? std::optional<std::string>(base) : std::nullopt;
        });
        EXPECT_EQ(root->ContentUrl(), c.url) << c.base;
    }
}

TEST_F(AMTest, ComponentsAreStoredOnlyWhileTheRootIsAlive) {
    // A type local to this test, so no component registered elsewhere can answer for it.
    struct Popups {
        int inits = 0;
    };
    auto before = std::make_shared<Popups>();
    // AMInitOn::Argument runs the initialiser on the object passed in, even though no root is
    // there to store it.
    AM::RegisterComponent<Popups>(before, AMInitOn::Argument, [](Popups& p) { ++p.inits; });
    EXPECT_EQ(AM::Component<Popups>(), nullptr) << "no root";
    EXPECT_EQ(before->inits, 1) << "the argument is initialised without a root";
    auto stored = std::make_shared<Popups>();
    AM::RegisterComponent<Popups>(stored, AMInitOn::Stored, [](Popups& p) { ++p.inits; });
    EXPECT_EQ(stored->inits, 0) << "nothing stored, nothing initialised";

    CreateRoot();
    // The same call as before the root existed. Now the component is stored, so AMInitOn::Stored
    // finds something to initialise and the count goes from 0 to 1.
    AM::RegisterComponent<Popups>(stored, AMInitOn::Stored, [](Popups& p) { ++p.inits; });
    EXPECT_EQ(AM::Component<Popups>(), stored.get());
    EXPECT_EQ(stored->inits, 1);
}

} // namespace
} // namespace Corvella::App::Testing
