// The lobby under the start-up's fading loading screen, on the game booted in process as the executable boots it
// (the text front end over its screen): the lobby comes as the loading screen starts to fade and takes the
// presses at once, while the fading cover takes none (its help button is neither read nor pressable, a touch
// on it lands below it); once its delay has passed the loading screen is inactive.

#include "LevelRoad.h"
#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include "app/FarmScene.h"
#include "app/GameBoot.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoadingScreenLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/compose/IGameFarm.h"

namespace Corvella::App {
namespace {

class StartupFadeTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    StartupFadeTest() : runtime_(Testing::MakeGameRuntime(folder_.Path())) {
        context_ = GameBoot::InstallEngineServices(*runtime_, std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms");
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        // Up long enough for its help button (shown after a second of frames) to come before the hide.
        state_->MinimumLoadingSeconds = 2;
        GameBoot::RegisterMainScene(*runtime_, state_);
        runtime_->Boot("Main");
        ui_ = std::make_unique<Engine::UI::UISystem>(*runtime_);
        frontEnd_ = std::make_unique<Engine::Frontend::TextFrontEnd>(*ui_, out_);
    }
    ~StartupFadeTest() override {
        frontEnd_.reset();
        ui_.reset();
        runtime_->Shutdown();
        GameBoot::UninstallEngineServices();
        context_ = {};
        runtime_.reset();
    }

    // Runs frames until `done` holds (true) or 60 s have passed (false); the start-up's waits are in real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= giveUp) {
                return false;
            }
            runtime_->RunFrame(FrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    Screens::LoadingScreen* Cover() const {
        const auto game = state_->Game.lock();
        FarmScene* scene = game ? FoundFarmScene() : nullptr;
        return scene ? scene->LoadingScreenView() : nullptr;
    }
    std::string Screen() const { return frontEnd_->Read().Text(); }
    // The screen's button whose text starts with `text`, or null.
    Engine::UI::Button* ButtonOnScreen(const std::string& text) const {
        for (const auto& action : frontEnd_->Read().actions) {
            if (action.text.rfind(text, 0) == 0) {
                return dynamic_cast<Engine::UI::Button*>(action.widget.Get());
            }
        }
        return nullptr;
    }
    // What a touch at `point` lands on is part of the loading screen.
    bool LandsOnTheCover(Engine::Vector2 point) const {
        const Engine::UI::Graphic* hit = ui_->Raycast(point);
        const Screens::LoadingScreen* cover = Cover();
        return hit != nullptr && cover != nullptr &&
               hit->GetGameObject()->GetTransform()->IsChildOf(*cover->GetGameObject()->GetTransform());
    }

    Corvella::Testing::ScratchFolder folder_{"tillora_startup_fade"};
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
    std::shared_ptr<PlayState> state_;
    std::unique_ptr<Engine::UI::UISystem> ui_;
    std::ostringstream out_;
    std::unique_ptr<Engine::Frontend::TextFrontEnd> frontEnd_;
};

TEST_F(StartupFadeTest, TheLobbyComesUnderTheFadingCoverAndTakesThePresses_TheCoverTakesNone_ThenItIsGone) {
    // The loading screen with its help button, taking the input.
    ASSERT_TRUE(RunUntil([this] { return Testing::Contains(Screen(), "] Help\n"); })) << Screen();
    ASSERT_FALSE(state_->InitializationEnded) << "the lobby waits for the loading screen's minimum showing";
    Screens::LoadingScreen* cover = Cover();
    ASSERT_NE(cover, nullptr);
    const auto* help = dynamic_cast<const Engine::UI::RectTransform*>(
        Screens::LoadingScreenLayout::SupportView(*cover)->container->GetTransform());
    ASSERT_NE(help, nullptr);
    const Engine::Vector2 helpPoint = help->WorldRect().Center();
    EXPECT_TRUE(LandsOnTheCover(helpPoint));
    EXPECT_EQ(state_->LoadingCover(), LoadingCoverState::Covering);

    // The lobby comes as the fade starts.
    ASSERT_TRUE(RunUntil([this] { return state_->InitializationEnded; }));
    ASSERT_TRUE(cover->IsFading()) << "the lobby comes under the fading cover";
    EXPECT_EQ(state_->LoadingCover(), LoadingCoverState::Fading);
    EXPECT_FALSE(LandsOnTheCover(helpPoint)) << "a touch on the fading help button lands below it";
    const std::string fading = Screen();
    EXPECT_FALSE(Testing::Contains(fading, "Help")) << "the fading cover is not read\n" << fading;
    EXPECT_FALSE(Testing::Contains(fading, "+ LoadingScreen")) << fading;
    EXPECT_FALSE(frontEnd_->Execute("Help"));

    // A lobby line is pressed while the cover still fades (the lobby's buttons may be sliding in).
    ASSERT_TRUE(RunUntil([this] { return ButtonOnScreen("Map") != nullptr || !Cover()->IsFading(); }));
    ASSERT_TRUE(cover->IsFading()) << "the lobby's map button came after the fade\n" << Screen();
    int mapPresses = 0;
    const EventSubscription pressed = ButtonOnScreen("Map")->OnClick().Subscribe([&mapPresses] { ++mapPresses; });
    EXPECT_TRUE(frontEnd_->Execute("Map")) << out_.str();
    EXPECT_EQ(mapPresses, 1);

    // Gone after its delay.
    ASSERT_TRUE(RunUntil([cover] { return !cover->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(state_->LoadingCover(), LoadingCoverState::Gone);
}

} // namespace
} // namespace Corvella::App
