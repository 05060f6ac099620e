// The presentation step of the game's start-up, on the game booted in process as the executable boots it (the
// root over the game's steps, the built-in content): what it builds exists only once the step has run, each
// object once and in order; a start without a game builds none of the game's and says why; the game's
// disposal lets go of them. And a look chosen on the farm it presents is saved without waiting for the late
// frame's cool-down.

#include "RecordedGameSteps.h"
#include "SessionScreens.h"
#include "support/BuildPaths.h"

#include "app/GamePresentation.h"
#include "app/GameSteps.h"
#include "app/LobbyScreen.h"
#include "app/root/AM.h"

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/GameObject.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/screens/IndicatorsController.h"
#include "wordgame/level/WordGameLevelController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/compose/ILevelServices.h"
#include "app/compose/ILobby.h"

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
                .lobby = game && FoundLobbyScreen() != nullptr,
                .hud = AM::UIVistaraHUD() != nullptr,
                .farmUi = AM::VistaraUIController() != nullptr};
    }
    bool None() const {
        return !notifications && !indicators && !levelController && !resolver && !lobby && !hud && !farmUi;
    }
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
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
        steps_->BeforePresentation = [this](AM& root) { before_ = Presented::Of(root, steps_->Steps()->Game()); };
        if (failPlayer) {
            steps_->BeforePlayer = [](AM&) { throw InvalidOperationException("no player today"); };
        }
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    void Shutdown() {
        if (boot_) {
            boot_->Shutdown();
        }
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
    std::shared_ptr<PlayState> state_;
    std::shared_ptr<Testing::RecordedGameSteps> steps_;
    // What existed as the presentation step began.
    Presented before_;
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(GamePresentationTest, ThePresentationObjectsComeWithThePresentationStep_EachOnceInOrder_AndGoWithTheGame) {
    Boot(false);
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);

    EXPECT_TRUE(before_.None()) << "something of the presentation was made before its step";
    const Presented after = Presented::Of(root, game);
    EXPECT_TRUE(after.notifications && after.indicators && after.levelController && after.resolver);
    EXPECT_TRUE(after.lobby && after.hud && after.farmUi);
    // The root reads back the game's own scene components and controller.
    Engine::GameObject* lobby = FoundLobbyScreen()->GetGameObject();
    EXPECT_EQ(AM::UIVistaraHUD(), lobby->GetComponent<Tillora::UIVistaraHUD>());
    EXPECT_EQ(AM::VistaraUIController(), lobby->GetComponent<Tillora::VistaraUIController>());
    EXPECT_EQ(root.GetService<Tillora::WordGameLevelController>(), FoundLevelController());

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
    EXPECT_FALSE(state_->LobbyShown);
    EXPECT_FALSE(state_->FailedStart.empty()) << "the executable would end that start as a success";
}

TEST_F(GamePresentationTest, AWonLevelChangesTheSegmentsOfThePlayersLevelAtOnce) {
    Boot(false);
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto segments = AM::Instance()->GetService<Segments::ISegmentQueryManager>();
    ASSERT_NE(segments, nullptr);
    // The built-in segment of the players who won a level (the pre-game boosters'). The snapshot of a moment
    // ago would answer for another second; a won level must not wait for it.
    constexpr std::int32_t WonALevel = 602;
    ASSERT_FALSE(segments->Query()->Contains(WonALevel)) << "a new player has won no level";
    game->Data()->Profile()->SetLastLevelWon(1);
    EXPECT_TRUE(segments->Query()->Contains(WonALevel));
    game->Data()->Profile()->SetLastLevelWon(0);
    EXPECT_FALSE(segments->Query()->Contains(WonALevel));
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
    game->Data()->Record()->Vars().SetValue("probe", "changed");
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
        game->Data()->Record()->Vars().SetValue("probe", value);
        looks[look](*AM::Instance()->Messenger());
        EXPECT_EQ(savedProbe(), value);
    }
}

TEST_F(GamePresentationTest, TheLobbysMapButtonsHandTheFarmMapWhatOpenedItForItsAnalytics) {
    Boot(false);
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto lobby = FindLobby();
    ASSERT_NE(lobby, nullptr);
    // The bottom bar's map button, as a player's press runs it: the map's "popup_opened" names the map and the press.
    ASSERT_TRUE(Tillora::OpenFarmNavigation(lobby->Services(), "BottomBar"));
    ASSERT_TRUE(boot_->RunUntil([&lobby] { return lobby->IsFarmMapOpen(); }));
    const auto messages = steps_->Log()->Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("popup_opened") != std::string::npos &&
               message.find("farm_navigation") != std::string::npos &&
               message.find("icon_clicked") != std::string::npos;
    })) << "the map opened without what opened it";
}

} // namespace
} // namespace Corvella::App
