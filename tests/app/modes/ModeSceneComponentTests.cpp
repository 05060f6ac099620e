/*
 * Checks three small pieces that depend on the game mode or the device: which music plays, which
 * mode the lobby buttons see, and how two HUD bars are laid out. The music test raises
 * GameManager's static mode event by hand and needs no manager, the lobby test runs a real manager
 * on the journal fakes, and the layout test starts a new engine runtime for each case.
 */
#include "app/modes/LayoutFixController.h"
#include "app/modes/LobbyButtonModes.h"
#include "app/modes/MusicSwitcher.h"

#include "GameModeFakes.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::App::Modes {
namespace {

TEST(MusicSwitcherTest, ARoomsMusicWaitsForItsLoad) {
    std::vector<GameMode> played;
    GameMode current = GameMode::Vistara;
    Event<> roomLoaded;
    MusicSwitcher music([&](GameMode mode) { played.push_back(mode); }, [&] { return current; }, &roomLoaded);
    music.Init();

    GameManager::GameModSwitched().Raise(GameMode::None, GameMode::Vistara);
    // Set before the raise, because the switcher asks for the current mode through the callback
    // when the room has loaded.
    current = GameMode::SeasonRoom;
    GameManager::GameModSwitched().Raise(GameMode::Vistara, GameMode::SeasonRoom);
    // The switch to the room has added nothing yet; its entry comes with roomLoaded.
    EXPECT_EQ(played, std::vector<GameMode>{GameMode::Vistara});
    roomLoaded.Raise();
    current = GameMode::Word;
    GameManager::GameModSwitched().Raise(GameMode::SeasonRoom, GameMode::Word);
    EXPECT_EQ(played, (std::vector<GameMode>{GameMode::Vistara, GameMode::SeasonRoom, GameMode::Word}));

    // Reinit follows the new switch controller's event only.
    Event<> newRoomLoaded;
    music.Reinit(&newRoomLoaded);
    roomLoaded.Raise();
    // `current` still says Word here, which shows where each mode comes from: a switch plays the
    // mode the event carries, Vistara, while a finished load plays what the callback answers,
    // Word.
    GameManager::GameModSwitched().Raise(GameMode::Word, GameMode::Vistara);
    newRoomLoaded.Raise();
    EXPECT_EQ(played, (std::vector<GameMode>{GameMode::Vistara, GameMode::SeasonRoom, GameMode::Word, GameMode::Vistara,
                                             GameMode::Word}));
}

TEST(LobbyButtonModesTest, AnswersTheGameManagersModeAndOtherWithoutOne) {
    Testing::Journal journal;
    auto manager = std::make_shared<GameManager>(Testing::FakeServices(journal));
    LobbyButtonModes modes(manager);
    manager->Init();
    EXPECT_EQ(modes.CurrentMode(), Widgets::LobbyButtonMode::Vistara);
    // The fake farms return a finished task, so the move is complete when this call returns and
    // the test need not wait.
    manager->MoveToSeasonalRoom("room", false, {});
    EXPECT_EQ(modes.CurrentMode(), Widgets::LobbyButtonMode::SeasonRoom);
    manager->GameModeTransition(GameMode::Pvp);
    EXPECT_EQ(modes.CurrentMode(), Widgets::LobbyButtonMode::Other);
    manager->GameModeTransition(GameMode::Word, true);
    EXPECT_EQ(modes.CurrentMode(), Widgets::LobbyButtonMode::Word);
    // Drops the test's own reference. If `modes` kept the manager alive, the answer below would
    // still be Word.
    manager.reset();
    EXPECT_EQ(modes.CurrentMode(), Widgets::LobbyButtonMode::Other);
}

class LayoutFixTest : public Engine::Testing::EngineTest {
protected:
    void Start(const char* deviceModel, bool debug) {
        Engine::EngineRuntimeOptions options = Options();
        options.deviceModel = deviceModel;
        // The old runtime goes before the new one is built, so two are never alive at once. Bars
        // from an earlier Start must not be used after this.
        runtime.reset();
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Engine::GameObject* root = Engine::GameObject::Create("hud");
        // The root stays inactive while the component gets its fields, so its start-up code runs
        // after SetActive(true), with the bars and the debug switch in place.
        root->SetActive(false);
        topBar = Engine::GameObject::Create("top", root)->AddComponent<Engine::UI::RectTransform>();
        topBar->SetSizeDelta({1080, 200});
        buttonBar = Engine::GameObject::Create("buttons", root)->AddComponent<Engine::UI::RectTransform>();
        buttonBar->SetAnchoredPosition({5, 60});
        auto* fix = root->AddComponent<LayoutFixController>();
        fix->topBar.Reset(topBar);
        fix->buttonBar.Reset(buttonBar);
        fix->turnOnDEBUG = debug;
        root->SetActive(true);
        Frame();
    }
    Engine::UI::RectTransform* topBar = nullptr;
    Engine::UI::RectTransform* buttonBar = nullptr;
};

TEST_F(LayoutFixTest, StretchesTheTopBarOnlyForACameraCutOutOrTheDebugSwitch) {
    struct Case {
        const char* model;
        bool debug;
        bool stretched;
    };
    // The last two cases share a model, so the difference between them can come only from the
    // switch. Stretching doubles the height from 200 to 400 and the button bar's offset from 60 to
    // 120, and leaves both x values alone.
    for (const Case& c :
         {Case{"samsung SM-G973F", false, true}, Case{"Pixel 7", false, false}, Case{"Pixel 7", true, true}}) {
        Start(c.model, c.debug);
        EXPECT_EQ(topBar->SizeDelta().y, c.stretched ? 400.0f : 200.0f) << c.model;
        EXPECT_EQ(topBar->SizeDelta().x, 1080.0f);
        EXPECT_EQ(buttonBar->AnchoredPosition().y, c.stretched ? 120.0f : 60.0f) << c.model;
        EXPECT_EQ(buttonBar->AnchoredPosition().x, 5.0f);
    }
}

} // namespace
} // namespace Corvella::App::Modes
