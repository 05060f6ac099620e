// The scene components of the game booted in process as the executable boots it: each one the root reaches
// exists once in the scene (or once in the game), registered with the root once, read back through the root's
// accessor, and initialised; the story characters hold the root's character loader, which is the farm's.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/FarmTaskServices.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/modes/MusicSwitcher.h"
#include "app/root/AM.h"

#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "platform/engine/EngineRuntime.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

// Every component of that type in the running scene, inactive ones too.
template <typename T> std::vector<T*> SceneComponentsOf() {
    std::vector<T*> found;
    for (Engine::GameObject* root : Engine::EngineRuntime::Require().RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            found.push_back(component);
        }
    }
    return found;
}

class GameSceneComponentsTest : public ::testing::Test {
protected:
    GameSceneComponentsTest()
        : folder_(fs::temp_directory_path() / ("tillora_game_scene_components_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    ~GameSceneComponentsTest() override {
        boot_->Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The one component of that type in the scene, which the root reads back (null, with a failure, otherwise).
    template <typename T> T* TheRegistered(const char* type, T* readBack) {
        const std::vector<T*> found = SceneComponentsOf<T>();
        EXPECT_EQ(found.size(), 1u) << type << " in the scene";
        EXPECT_EQ(AM::RegistrationCount<T>(), 1) << type << " registered";
        T* only = found.size() == 1 ? found.front() : nullptr;
        EXPECT_EQ(readBack, only) << type << " read back";
        return only;
    }

    fs::path folder_;
    std::shared_ptr<PlayState> state_ = std::make_shared<PlayState>();
    std::shared_ptr<Testing::RecordedGameSteps> steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(GameSceneComponentsTest, EachComponentTheRootReachesIsRegisteredOnceAndInitialised) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->FarmTasks(), nullptr);

    // Engine components of the scene.
    if (auto* characters = TheRegistered("NLCharacterController", AM::NLCharacterController())) {
        EXPECT_TRUE(characters->IsInited());
        ASSERT_NE(characters->Pool(), nullptr) << "the portraits' pool is made by Init";
    }
    if (auto* dialogs = TheRegistered("DialogManager", AM::DialogManager())) {
        EXPECT_TRUE(dialogs->IsInited());
        EXPECT_NE(dialogs->VisibleDialog(), nullptr);
    }
    if (auto* novel = TheRegistered("NovelController", AM::NovelController())) {
        EXPECT_TRUE(novel->IsInited());
    }
    if (auto* rechoice = TheRegistered("ChangeChoiceController", AM::ChangeChoiceController())) {
        EXPECT_TRUE(rechoice->IsInited()) << "initialised by the root on the stored controller";
    }

    // Shared objects of the game.
    EXPECT_EQ(AM::RegistrationCount<IAMGameManager>(), 1);
    EXPECT_EQ(AM::GameManager(), std::static_pointer_cast<IAMGameManager>(game->Manager()));
    EXPECT_TRUE(game->Manager()->IsInited());

    FarmTaskServices& farm = *game->FarmTasks();
    EXPECT_EQ(AM::RegistrationCount<Story::TutorialController>(), 1);
    EXPECT_EQ(AM::TutorialController().get(), &farm.Tutorials());
    EXPECT_EQ(AM::RegistrationCount<Story::InGameTutorialController>(), 1);
    EXPECT_EQ(AM::InGameTutorialController(), farm.VistaraInGameTutorialController());

    EXPECT_EQ(AM::RegistrationCount<IAMMusicSwitcher>(), 1);
    const auto music = std::dynamic_pointer_cast<Modes::MusicSwitcher>(AM::SharedComponent<IAMMusicSwitcher>());
    ASSERT_NE(music, nullptr) << "the root keeps the game's music switcher";
    const auto switcher = AM::VistaraSwitchController();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->SeasonalLoaded().HandlerCount(), 1u) << "the switcher follows the room loads once";

    // The characters take their loader from the root, which took the farm's.
    ASSERT_NE(farm.Characters(), nullptr);
    EXPECT_EQ(AM::CharacterLoader(), std::static_pointer_cast<Story::ICharacterLoader>(farm.Characters()));
}

} // namespace
} // namespace Corvella::App
