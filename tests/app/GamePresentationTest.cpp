// The presentation step of the game's start-up, on the game booted in process as the executable boots it (the
// root over the game's steps, the built-in content): what it builds exists only once the step has run, each
// object once and in order; a start without a game builds none of the game's and says why; the game's
// disposal lets go of them. And a look chosen on the farm it presents is saved without waiting for the late
// frame's cool-down.

#include "SessionScreens.h"
#include "support/BuildPaths.h"

#include "app/GameBoot.h"
#include "app/GamePresentation.h"
#include "app/GameSteps.h"
#include "app/LobbyScreen.h"
#include "app/root/AM.h"

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "player/tools/ProductMessages.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/screens/IndicatorsController.h"
#include "wordgame/level/WordGameLevelController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

// What the presentation has made, as the root and the game answer it.
struct Presented {
    bool notifications = false;
    bool indicators = false;
    bool levelController = false;
    bool resolver = false;
    bool lobby = false;
    bool hud = false;
    bool farmUi = false;

    static Presented Of(AM& root, const std::shared_ptr<PlayGame>& game) {
        return {.notifications = root.IngameNotifications() != nullptr,
                .indicators = root.GetService<Screens::IndicatorsController>() != nullptr,
                .levelController = root.GetService<Tillora::WordGameLevelController>() != nullptr,
                .resolver = root.GetService<Tillora::ChallengeCenterDeeplinkResolver>() != nullptr,
                .lobby = game && game->LobbyScreenView() != nullptr,
                .hud = AM::UIVistaraHUD() != nullptr,
                .farmUi = AM::VistaraUIController() != nullptr};
    }
    bool None() const { return !notifications && !indicators && !levelController && !resolver && !lobby && !hud; }
};

// The game's steps with the root's log recorded at every level, a look at what exists as the presentation step
// begins, and a player step that can be made to fail.
class WatchedSteps final : public IAMSteps {
public:
    WatchedSteps(std::shared_ptr<PlayState> state, bool failPlayer)
        : steps_(std::make_shared<GameSteps>(std::move(state))), failPlayer_(failPlayer) {}

    const std::shared_ptr<GameSteps>& Steps() const { return steps_; }
    const std::shared_ptr<Logging::RecordingLoggerTarget>& Log() const { return log_; }
    const Presented& BeforePresentation() const { return before_; }

    std::shared_ptr<Logging::ICrashlyticsApi> BuildCrashlyticsApi() override { return steps_->BuildCrashlyticsApi(); }
    AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi> crashlytics,
                                      std::shared_ptr<IClock> clock) override {
        AMLoggingParts parts = steps_->BuildLoggerFactory(std::move(crashlytics), clock);
        parts.Factory = Logging::LoggerFactoryBuilder()
                            .AddTarget(log_)
                            .SetMinLogLevel(Logging::LogLevel::Trace)
                            .SetClock(std::move(clock))
                            .Build();
        return parts;
    }
    std::shared_ptr<Http::HttpMessageHandler> CreateTransport() override { return steps_->CreateTransport(); }
    std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) override {
        return steps_->CreateConnectionStatusHandler(std::move(transport), options);
    }
    void CreateApplicationServices(AM& root) override { steps_->CreateApplicationServices(root); }
    void RegisterAssetServices(AM& root) override { steps_->RegisterAssetServices(root); }
    void InitPlayer(AM& root) override {
        if (failPlayer_) {
            throw InvalidOperationException("no player today");
        }
        steps_->InitPlayer(root);
    }
    Task<> InitSettingsAsync(AM& root, CancellationToken token) override {
        return steps_->InitSettingsAsync(root, std::move(token));
    }
    std::shared_ptr<IAMConfiguration> CreateConfiguration(AM& root, const std::string& fileName,
                                                          const std::string& query) override {
        return steps_->CreateConfiguration(root, fileName, query);
    }
    Task<> InitServicesAsync(AM& root, CancellationToken token) override {
        return steps_->InitServicesAsync(root, std::move(token));
    }
    Task<> InitFeaturesAsync(AM& root, CancellationToken token) override {
        return steps_->InitFeaturesAsync(root, std::move(token));
    }
    void InitPresentation(AM& root) override {
        before_ = Presented::Of(root, steps_->Game());
        steps_->InitPresentation(root);
    }
    void InitPlacements(AM& root) override { steps_->InitPlacements(root); }
    void InitNotifications(AM& root) override { steps_->InitNotifications(root); }
    std::int32_t AndroidSdkLevel() override { return steps_->AndroidSdkLevel(); }

private:
    std::shared_ptr<GameSteps> steps_;
    bool failPlayer_;
    std::shared_ptr<Logging::RecordingLoggerTarget> log_ = std::make_shared<Logging::RecordingLoggerTarget>();
    Presented before_;
};

class GamePresentationTest : public ::testing::Test {
protected:
    GamePresentationTest()
        : folder_(fs::temp_directory_path() / ("tillora_game_presentation_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
    }
    ~GamePresentationTest() override {
        Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // Boots the game on the test's data folder and runs frames until its start-up has ended.
    void Boot(bool failPlayer) {
        std::vector<std::string> arguments{"test",
                                           "--resources",
                                           TILLORA_RESOURCES_DIR,
                                           "--data-dir",
                                           (folder_ / "data").string(),
                                           "--cache-dir",
                                           (folder_ / "cache").string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        runtime_ = std::make_unique<Engine::EngineRuntime>(
            Engine::EngineRuntimeOptions::ForMachine(static_cast<int>(argv.size()), argv.data()));
        context_ = GameBoot::InstallEngineServices(*runtime_, fs::path(TILLORA_RESOURCES_DIR) / "farms");
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        steps_ = std::make_shared<WatchedSteps>(state_, failPlayer);
        runtime_->RegisterScene("Main", [steps = steps_] {
            Engine::GameObject::Create("Application")->AddComponent<AM>(steps, AMSettings{}, GameBoot::MakeBuildInfo());
        });
        runtime_->Boot("Main");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!state_->InitializationEnded && std::chrono::steady_clock::now() < giveUp) {
            runtime_->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Shutdown() {
        if (!runtime_) {
            return;
        }
        runtime_->Shutdown();
        GameBoot::UninstallEngineServices();
        context_ = {};
        runtime_.reset();
    }

    // The presentation's own lines and the start-up's step names, in order.
    std::vector<std::string> PresentationLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : steps_->Log()->Entries()) {
            if (entry.Category == AM::Tag &&
                (entry.Message.rfind("Presentation: ", 0) == 0 || entry.Message == "InitPresentationAsync" ||
                 entry.Message == "InitFeaturesAsync")) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }
    bool Logged(const std::string& part) const {
        const auto messages = steps_->Log()->Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&part](const std::string& message) { return message.find(part) != std::string::npos; });
    }

    fs::path folder_;
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
    std::shared_ptr<PlayState> state_;
    std::shared_ptr<WatchedSteps> steps_;
};

TEST_F(GamePresentationTest, ThePresentationObjectsComeWithThePresentationStep_EachOnceInOrder_AndGoWithTheGame) {
    Boot(false);
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);

    EXPECT_TRUE(steps_->BeforePresentation().None()) << "something of the presentation was made before its step";
    const Presented after = Presented::Of(root, game);
    EXPECT_TRUE(after.notifications && after.indicators && after.levelController && after.resolver);
    EXPECT_TRUE(after.lobby && after.hud && after.farmUi);
    // The root reads back the game's own scene components and controller.
    Engine::GameObject* lobby = game->LobbyScreenView()->GetGameObject();
    EXPECT_EQ(AM::UIVistaraHUD(), lobby->GetComponent<Tillora::UIVistaraHUD>());
    EXPECT_EQ(AM::VistaraUIController(), lobby->GetComponent<Tillora::VistaraUIController>());
    EXPECT_EQ(root.GetService<Tillora::WordGameLevelController>(), game->LevelController());

    EXPECT_EQ(PresentationLines(),
              (std::vector<std::string>{"InitFeaturesAsync", "InitPresentationAsync",
                                        std::string("Presentation: ") + GamePresentation::IngameNotifications,
                                        std::string("Presentation: ") + GamePresentation::Indicators,
                                        std::string("Presentation: ") + GamePresentation::WordGameLevelController,
                                        std::string("Presentation: ") + GamePresentation::DeepLinkResolver,
                                        std::string("Presentation: ") + GamePresentation::Screens}));
    EXPECT_FALSE(game->CreatePresentation()) << "the presentation was built a second time";

    // The game's disposal (with the root's) lets go of the game and of the scene components it made.
    const std::weak_ptr<PlayGame> held = game;
    game.reset();
    const Engine::ObjectPtr<Tillora::UIVistaraHUD> hud(AM::UIVistaraHUD());
    Shutdown();
    EXPECT_TRUE(held.expired()) << "something still holds the game";
    EXPECT_EQ(hud.Get(), nullptr);
    EXPECT_EQ(AM::UIVistaraHUD(), nullptr);
}

TEST_F(GamePresentationTest, AStartWithoutAGameBuildsNoneOfTheGamesPresentationAndSaysWhy) {
    Boot(true);
    ASSERT_TRUE(state_->InitializationEnded) << "the executable would wait for a lobby that never comes";
    ASSERT_NE(AM::Instance(), nullptr);
    EXPECT_EQ(steps_->Steps()->Game(), nullptr);
    const Presented after = Presented::Of(*AM::Instance(), nullptr);
    EXPECT_FALSE(after.indicators || after.levelController || after.lobby || after.hud || after.farmUi);
    EXPECT_TRUE(Logged("The game's screens are not built: the start-up made no game"));
    EXPECT_TRUE(Logged("The presentation has no game"));
}

TEST_F(GamePresentationTest, ALookChosenOnTheFarmIsSavedAtOnceAndOtherChangesWaitForTheLateFrame) {
    Boot(false);
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const fs::path save = folder_ / "data" / "save.json";
    const auto savedProbe = [&save] {
        const Json::JsonValue held = Testing::ReadSave(save);
        const auto vars = held.is_object() && held.contains("player") ? held["player"].value("vars", Json::JsonValue())
                                                                      : Json::JsonValue();
        return vars.is_object() ? vars.value("probe", std::string()) : std::string();
    };

    // No frame runs here, so nothing but the moments that save at once writes the file.
    game->Record()->Vars().SetValue("probe", "changed");
    EXPECT_EQ(savedProbe(), "");
    const std::vector<std::function<void(IMessenger&)>> looks = {
        [](IMessenger& messenger) {
            MessengerExtensions::Send(messenger, Tillora::VistaraChoiceSelectedMessage("Venice", "Square", "Task", 2, 1,
                                                                                       false, 0, 0, nullptr));
        },
        [](IMessenger& messenger) {
            MessengerExtensions::Send(
                messenger, Tillora::VistaraRechoiceMessage("Venice", "Square", "Task", 3, 2, true, 0, 10, nullptr));
        }};
    for (std::size_t look = 0; look < looks.size(); ++look) {
        SCOPED_TRACE(look);
        const std::string value = "look " + std::to_string(look);
        game->Record()->Vars().SetValue("probe", value);
        looks[look](*AM::Instance()->Messenger());
        EXPECT_EQ(savedProbe(), value);
    }
}

} // namespace
} // namespace Corvella::App
