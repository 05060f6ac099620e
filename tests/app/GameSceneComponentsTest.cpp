// The scene components of the game booted in process as the executable boots it: each one the root reaches
// exists once in the scene (or once in the game), registered with the root once, read back through the root's
// accessor, and initialised; the story characters hold the root's character loader, which is the farm's. The
// root's scene service registry stands while the root does. The farm tutorials raise and restore a named element
// through the registered sorting controller. In a level the screen's coin controller is registered and keeps the
// farm HUD's shovel counter on the shovels, the screen manager's current screen is "game", the level's in-game
// tutorial controller is the root's, the pre-game boosters' data holder built on the level screen is the root's and
// the game mode id is "in_level"; back on the farm it is "lobby" again.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameSteps.h"
#include "app/LevelWordDefinitions.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/modes/MusicSwitcher.h"
#include "app/root/AM.h"
#include "farm/loading/CharacterLoader.h"

#include "app/FarmTaskServices.h"
#include "app/GameStory.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelBackgrounds.h"
#include "app/compose/ILevelBoosters.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/root/AMSceneServiceRegistry.h"

#include "app/features/FeatureComposition.h"
#include "farm/camera/PinchZoom.h"
#include "farm/camera/SceneCamera.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/UISortingChangeble.h"
#include "farm/scene/loading/SceneServiceRegistry.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "player/profile/Player.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/Player2.h"
#include "store/IStoreScreen.h"
#include "store/features/StoreFeatures.h"
#include "story/NLangContext.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/ScriptManager.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"
#include "tasks/lobby/VistaraUIController.h"
#include "tasks/model/TasksUtility.h"
#include "ui/audio/AudioController.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/screen/CoinController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/compose/IGameFarmTasks.h"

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
    ASSERT_NE(FoundFarmTasks(), nullptr);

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
    if (auto* lives = TheRegistered("LivesManagerLogic", AM::LivesManagerLogic())) {
        EXPECT_TRUE(lives->IsInited());
    }

    // Shared objects of the game.
    EXPECT_EQ(AM::RegistrationCount<IAMGameManager>(), 1);
    EXPECT_EQ(AM::GameManager(), std::static_pointer_cast<IAMGameManager>(game->ManagerSide()->Manager()));
    EXPECT_TRUE(game->ManagerSide()->Manager()->IsInited());

    FarmTaskServices& farm = *FoundFarmTasks();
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

    // One farm loader in the game: the service composition's, which the farm scene loads through; the farm's task
    // rules, made after it, took the task-cost table at the first farm load.
    ASSERT_NE(AM::FarmLoader(), nullptr);
    ASSERT_NE(FoundFarmScene(), nullptr);
    EXPECT_EQ(FoundFarmScene()->Loader(), AM::FarmLoader());
    EXPECT_EQ(FoundFarmScene()->BackgroundLoader(), AM::FarmBackgroundLoader());
    EXPECT_NE(AM::FarmLoader()->LastLoadResult(), nullptr) << "the first farm came through it";
    ASSERT_NE(farm.Costs(), nullptr);
    EXPECT_TRUE(farm.Costs()->HasTaskCostsData());

    // The characters take their loader from the root, which took the farm's.
    ASSERT_NE(farm.Characters(), nullptr);
    EXPECT_EQ(AM::CharacterLoader(), std::static_pointer_cast<Story::ICharacterLoader>(farm.Characters()));

    // The main scene's own services, initialised by their registration.
    if (auto* screens = TheRegistered("ScreenManager", AM::ScreenManager())) {
        EXPECT_TRUE(screens->IsInited());
        EXPECT_EQ(screens->CurrentScreenId(), "") << "no screen on the farm";
    }
    if (auto* sorting = TheRegistered("SortingController", AM::SortingController())) {
        EXPECT_TRUE(sorting->IsInited());
        EXPECT_EQ(Tillora::SortingController::Current(), sorting) << "the one the scene's elements join";
    }
    EXPECT_TRUE(AMSceneServiceRegistry::IsInstalled());
    EXPECT_EQ(AM::Instance()->GameModeId(), std::optional<std::string>("lobby"));
    EXPECT_FALSE(AM::Instance()->IsInLevel());

    boot_->Shutdown();
    EXPECT_EQ(Tillora::ISceneServiceRegistry::Current(), nullptr) << "the root's registry goes with the root";
}

// A part an installer composes is the root's by its interface while the game lives, and goes with the game; a
// second registration under that interface leaves the first one registered, also when its own installs end.
TEST_F(GameSceneComponentsTest, AnInstalledPartIsTheRootsWhileTheGameLivesAndGoesWithIt) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto definitions = AM::Instance()->GetService<LevelWordDefinitions>();
    ASSERT_NE(definitions, nullptr) << "the word definitions' installer registered nothing";
    EXPECT_NE(definitions->Definitions(), nullptr);
    const auto store = AM::Instance()->GetService<Store::IStoreScreen>();
    EXPECT_NE(store, nullptr) << "the booster bar's store screen was not registered";
    // The story layer's scene links are the ones the farm's story context reads.
    const auto links = AM::Instance()->GetService<GameStoryLinks>();
    ASSERT_NE(links, nullptr) << "the story layer's installer registered no scene links";
    ASSERT_NE(FoundFarmTasks(), nullptr);
    ASSERT_NE(FoundFarmTasks()->StoryContext(), nullptr);
    EXPECT_EQ(FoundFarmTasks()->StoryContext()->SceneLinks(), links.get());
    EXPECT_EQ(links->Novel().Get(), AM::NovelController()) << "the links reach the story layer's novel";

    {
        GameContext facts;
        facts.LoggerFactory = AM::Instance()->LoggerFactory();
        GameInstall other(facts, {});
        LevelWordDefinitions::Services services;
        services.LoggerFactory = facts.LoggerFactory;
        other.Register<LevelWordDefinitions>(std::make_shared<LevelWordDefinitions>(std::move(services)));
        other.UnregisterAll();
    }
    EXPECT_EQ(AM::Instance()->GetService<LevelWordDefinitions>(), definitions) << "the first registration stays";

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<LevelWordDefinitions>(), nullptr) << "the part outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<Store::IStoreScreen>(), nullptr) << "the store screen outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<GameStoryLinks>(), nullptr) << "the story links outlived the game";
}

// The lobby, its tasks and the in-level boosters are the root's by their interfaces while the game lives: the
// lobby's HUD and farm UI controller are the scene components the root holds, the task views sit over the farm with
// the lobby's services under their own hooks, the boosters are the five a level is given, and all go with the game.
TEST_F(GameSceneComponentsTest, TheLobbyItsTasksAndTheBoostersAreTheRootsWhileTheGameLives) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto lobby = AM::Instance()->GetService<ILobby>();
    ASSERT_NE(lobby, nullptr) << "the lobby's installer registered nothing";
    ASSERT_NE(lobby->Screen(), nullptr);
    EXPECT_EQ(FoundLobbyScreen(), lobby->Screen());
    EXPECT_EQ(AM::UIVistaraHUD(), lobby->Hud()) << "the root holds another lobby HUD";
    EXPECT_EQ(AM::VistaraUIController(), lobby->FarmUi()) << "the root holds another farm UI controller";
    EXPECT_TRUE(lobby->Services().Popups.Show) << "the lobby's services open no popup";

    const auto tasks = AM::Instance()->GetService<ILobbyTasks>();
    ASSERT_NE(tasks, nullptr) << "the lobby tasks' installer registered nothing";
    ASSERT_NE(tasks->View(), nullptr);
    ASSERT_NE(tasks->Services(), nullptr);
    EXPECT_TRUE(tasks->Services()->BuyWithShovels) << "the task views' own hooks are missing";
    EXPECT_TRUE(tasks->Services()->SwitchController) << "the lobby's services are not under the task hooks";

    const auto boosters = AM::Instance()->GetService<ILevelBoosters>();
    ASSERT_NE(boosters, nullptr) << "the boosters' installer registered nothing";
    EXPECT_EQ(boosters->Boosters().size(), 5u);
    EXPECT_NE(boosters->HintGameManager(), nullptr);
    EXPECT_EQ(boosters->Woodpecker(), FoundPreGameBoosters());

    // The store's parts reach the store feature through the root, which answers the composed one.
    EXPECT_EQ(AM::Instance()->GetService<Tillora::StoreFeature>(),
              game->Features()->ComposedFeatures()->StoreManager());

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<ILobby>(), nullptr) << "the lobby outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<ILobbyTasks>(), nullptr) << "the lobby's tasks outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<ILevelBoosters>(), nullptr) << "the boosters outlived the game";
}

// The seasonal rooms, the music, the level backgrounds and the popup manager are the root's by their interfaces while
// the game lives: the feature composition holds the rooms the installer read, the music's audio controller is the
// scene component the root holds, and all go with the game (the audio controller's object with them).
TEST_F(GameSceneComponentsTest, TheRoomsTheMusicTheBackgroundsAndThePopupsAreTheRootsWhileTheGameLives) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto rooms = AM::Instance()->GetService<ISeasonalRooms>();
    ASSERT_NE(rooms, nullptr) << "the seasonal rooms' installer registered nothing";
    ASSERT_NE(rooms->Feature(), nullptr) << "the shipped rooms were not read";
    ASSERT_NE(game->Features()->ComposedFeatures(), nullptr);
    EXPECT_EQ(game->Features()->ComposedFeatures()->SeasonalRoomManager(), rooms->Feature())
        << "the composition has other rooms";
    EXPECT_NE(rooms->Screens(), nullptr) << "no room screens";
    EXPECT_EQ(rooms->CurrentRoom(), nullptr) << "a room is shown on the first farm";

    const auto music = AM::Instance()->GetService<IGameMusic>();
    ASSERT_NE(music, nullptr) << "the music's installer registered nothing";
    ASSERT_NE(music->Controller(), nullptr);
    EXPECT_EQ(music->Controller(), AM::AudioController()) << "the root holds another audio controller";
    EXPECT_EQ(AM::RegistrationCount<IAMMusicSwitcher>(), 1);

    EXPECT_NE(AM::Instance()->GetService<ILevelBackgrounds>(), nullptr)
        << "the backgrounds' installer registered nothing";
    EXPECT_NE(AM::Instance()->GetService<IGamePopups>(), nullptr) << "the popup manager was not registered";

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<ISeasonalRooms>(), nullptr) << "the rooms outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<IGameMusic>(), nullptr) << "the music outlived the game";
    EXPECT_EQ(music->Controller(), nullptr) << "the audio controller's object outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<ILevelBackgrounds>(), nullptr) << "the backgrounds outlived the game";
    EXPECT_EQ(AM::Instance()->GetService<IGamePopups>(), nullptr) << "the popup manager outlived the game";
}

// The farm is the root's by its interface while the game lives: its scene is the one the game and the root read,
// its switch the root's one scene component; the farm, its switch and its re-choice go with the game, and a switch
// asked for afterwards shows nothing.
TEST_F(GameSceneComponentsTest, TheFarmItsSwitchAndItsRechoiceAreTheRootsWhileTheGameLives) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    std::weak_ptr<IGameFarm> held;
    std::weak_ptr<Tillora::VistaraSwitchController> switcher;
    std::weak_ptr<FarmRechoice> rechoice;
    {
        const auto farm = AM::Instance()->GetService<IGameFarm>();
        ASSERT_NE(farm, nullptr) << "the farm's installer registered nothing";
        ASSERT_NE(farm->Scene(), nullptr) << "no farm scene";
        EXPECT_EQ(FoundFarmScene(), farm->Scene());
        ASSERT_NE(farm->Switch(), nullptr) << "no farm switch";
        EXPECT_EQ(AM::VistaraSwitchController(), farm->Switch()) << "the root holds another farm switch";
        EXPECT_EQ(AM::RegistrationCount<Tillora::VistaraSwitchController>(), 1);
        EXPECT_EQ(FoundFarmSwitch(), farm->Switch());
        ASSERT_NE(farm->Rechoice(), nullptr) << "no re-choice";
        EXPECT_EQ(FoundFarmRechoice(), farm->Rechoice());
        held = farm;
        switcher = farm->Switch();
        rechoice = farm->Rechoice();
    }

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<IGameFarm>(), nullptr) << "the farm outlived the game";
    EXPECT_TRUE(held.expired()) << "a hook holds the farm past the game";
    EXPECT_TRUE(switcher.expired()) << "the farm switch outlived the game";
    EXPECT_TRUE(rechoice.expired()) << "the re-choice outlived the game";
    EXPECT_EQ(FoundFarmScene(), nullptr);
    Task<bool> late = game->ManagerSide()->SwitchToFarm("farm_1");
    ASSERT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_FALSE(late.Result()) << "a farm was shown after the game ended";
}

// The game's own feature seams are the root's while the game lives, the objects the composition holds, and go with the
// game (the composition's collection keeps its features).
TEST_F(GameSceneComponentsTest, TheFeatureSeamsAreTheRootsWhileTheGameLives) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto features = game->Features()->ComposedFeatures();
    ASSERT_NE(features, nullptr);
    std::weak_ptr<IFeatureSeams> held;
    {
        const auto seams = AM::Instance()->GetService<IFeatureSeams>();
        ASSERT_NE(seams, nullptr) << "the seams' installer registered nothing";
        EXPECT_EQ(seams->Gifts(), features->GiftManager());
        EXPECT_EQ(seams->Localization(), features->LocalizationFeature());
        EXPECT_EQ(seams->LocationReward(), features->LocationRewardFeature());
        EXPECT_EQ(seams->DailyWord(), features->DailyWordFeature());
        held = seams;
    }

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<IFeatureSeams>(), nullptr) << "the seams outlived the game";
    EXPECT_TRUE(held.expired()) << "a hook holds the seams past the game";
    EXPECT_EQ(FoundGifts(), nullptr);
    EXPECT_NE(features->GiftManager(), nullptr) << "the composition let go of its gifts";
}

// The store's free-coins card pays its coins as a rewarded video's, with the card's sender, on the game's player.
TEST_F(GameSceneComponentsTest, TheFreeCoinsCardPaysItsCoinsAsARewardedVideos) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto& award = Tillora::BundleItemEnvironment::Current().awardBundle;
    ASSERT_TRUE(award) << "the game installed no award for the store's cards";
    std::vector<std::string> awarded;
    EventSubscription heard = game->Data()->Record()->Inventory().BundleAwarded().Subscribe(
        [&](Tillora::PlayerInventory&, const Tillora::SkuBundleAwardedEventArgs& args) {
            awarded.push_back(args.BonusType() + " " + args.Sender());
        });
    const std::int64_t before = game->Data()->Record()->Inventory().GetAmount(Tillora::SkuId::Coins);
    Tillora::SkuBundle coins;
    Tillora::SkusExtensions::Add(coins, Tillora::SkuId::Coins, 20);
    award(coins, "ads_store_item", nullptr);
    EXPECT_EQ(awarded, (std::vector<std::string>{"RewardedVideo ads_store_item"}));
    EXPECT_EQ(game->Data()->Record()->Inventory().GetAmount(Tillora::SkuId::Coins), before + 20);
}

// The level screens are the root's: a screen loaded there is the game's loaded one and the level plugins' running
// level, whose handle (shared with the screen's lifetime) locks to none once the screen is released; a screen
// loaded again replaces the one before, and the part goes with the game.
TEST_F(GameSceneComponentsTest, TheLevelScreensAreTheRootsAndAReleasedScreenLeavesNoHandleToIt) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto screens = AM::Instance()->GetService<ILevelScreens>();
    ASSERT_NE(screens, nullptr) << "the level screens' installer registered nothing";
    EXPECT_EQ(screens->Current(), nullptr) << "no level on the farm";
    EXPECT_EQ(game->Shell()->WordGame(), nullptr);

    const std::shared_ptr<LevelScreenView> first = screens->Load();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(screens->Current(), first);
    const std::weak_ptr<Tillora::IWordGame> running = game->Shell()->WordGame();
    ASSERT_FALSE(running.expired()) << "the level plugins reach the loaded screen";
    EXPECT_EQ(running.lock().get(), first->PluginScreen());

    const std::shared_ptr<LevelScreenView> second = screens->Load();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(screens->Current(), second);
    EXPECT_TRUE(running.expired()) << "a handle to the replaced screen still reaches it";

    const std::weak_ptr<Tillora::IWordGame> again = game->Shell()->WordGame();
    screens->Release();
    EXPECT_EQ(screens->Current(), nullptr);
    EXPECT_TRUE(again.expired()) << "a handle to the released screen still reaches it";
    EXPECT_EQ(game->Shell()->WordGame(), nullptr);

    game->Dispose();
    EXPECT_EQ(AM::Instance()->GetService<ILevelScreens>(), nullptr) << "the level screens outlived the game";
}

// The four scene managers the service composition initialises exist once, made before it, and what came later
// (the music, the boosters, the story layer, the first farm's camera) uses those same objects.
TEST_F(GameSceneComponentsTest, TheScenesManagersAreMadeOnceInitialisedByTheServicesAndUsedByTheLaterSteps) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);

    if (auto* audio = TheRegistered("AudioController", AM::AudioController())) {
        EXPECT_EQ(audio, FoundAudioController());
        EXPECT_TRUE(audio->IsMusicCollectionLoaded()) << "initialised: its music collection came";
        ASSERT_NE(audio->MusicSource(), nullptr);
        EXPECT_TRUE(audio->MusicSource()->IsPlaying()) << "the music switcher plays the lobby's track on it";
    }

    const auto boosters = AM::PreGameBoosterController();
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(AM::RegistrationCount<Lexiweave::PreGameBoosterController>(), 1);
    EXPECT_EQ(boosters, FoundPreGameBoosters());
    EXPECT_EQ(std::static_pointer_cast<Tillora::IPreGameBoosterController>(boosters),
              game->Shell()->PreGameBoosterController())
        << "the level plugins ask the same controller";
    EXPECT_TRUE(boosters->IsInited());
    EXPECT_TRUE(boosters->HasData());
    EXPECT_FALSE(boosters->PreGameBoostersStrategyList().empty()) << "the boosters came after its Init";

    const auto scripts = AM::ScriptManager();
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(AM::RegistrationCount<Story::ScriptManager>(), 1);
    ASSERT_NE(FindGameSceneManagers(), nullptr);
    EXPECT_EQ(scripts, FindGameSceneManagers()->StoryScripts());
    EXPECT_TRUE(scripts->IsInited());
    ASSERT_NE(AM::NovelController(), nullptr);
    EXPECT_EQ(AM::NovelController()->Scripts(), scripts) << "the story layer runs the scene's script manager";

    const auto camera = AM::SceneCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(AM::RegistrationCount<Tillora::SceneCamera>(), 1);
    EXPECT_EQ(camera, FindGameSceneManagers()->Camera());
    EXPECT_TRUE(camera->IsInited());
    ASSERT_NE(FoundFarmScene(), nullptr);
    Tillora::PinchZoom* zoom = FoundFarmScene()->FindPinchZoom();
    ASSERT_NE(zoom, nullptr) << "the first farm has its camera";
    EXPECT_EQ(AM::PinchZoom(), zoom) << "the first farm's camera is the scene's";
    EXPECT_TRUE(zoom->IsInited());
    EXPECT_TRUE(zoom->IsPinchOn()) << "initialised before its gestures were switched on";
}

TEST_F(GameSceneComponentsTest, TheFarmTutorialsRaiseAndRestoreANamedElementThroughTheRegisteredSorting) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(FoundFarmTasks(), nullptr);
    ASSERT_NE(FoundLobbyScreen(), nullptr);
    const auto tutorials = FoundFarmTasks()->VistaraInGameTutorialController();
    ASSERT_NE(tutorials, nullptr);
    const auto moves = tutorials->FindStrategy("Moves");
    ASSERT_NE(moves, nullptr);
    const std::shared_ptr<Story::ITutorialSorting> sorting = moves->Services().Sorting;
    ASSERT_NE(sorting, nullptr);

    // A lobby element with a canvas of its own, which joins the sorting registry as it is enabled.
    Engine::GameObject* element = Engine::GameObject::Create("LiftedBadge", FoundLobbyScreen()->GetGameObject());
    element->SetActive(false);
    auto* canvas = element->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingLayerName("Default");
    canvas->SetSortingOrder(3);
    canvas->SetOverrideSorting(true);
    element->AddComponent<Tillora::UISortingChangeble>(true, "LiftedBadge");
    element->SetActive(true);

    sorting->SetLayer("Tutorial", 10, "LiftedBadge");
    EXPECT_EQ(canvas->SortingLayerName(), "Tutorial");
    EXPECT_EQ(canvas->SortingOrder(), 10);
    sorting->SetLayer("Tutorial", 20, "SomethingElse");
    EXPECT_EQ(canvas->SortingOrder(), 10) << "another name leaves it";
    sorting->Restore();
    EXPECT_EQ(canvas->SortingLayerName(), "Default");
    EXPECT_EQ(canvas->SortingOrder(), 3);
}

// Runs frames until `done` answers true (at most about 20 s of frames); whether it did.
template <typename F> bool GameSceneFramesUntil(F done) {
    for (int frame = 0; frame < 1200 && !done(); ++frame) {
        Engine::EngineRuntime::Require().RunFrame(1.0f / 60.0f);
    }
    return done();
}

TEST_F(GameSceneComponentsTest, TheLevelScreenRegistersItsCoinControllerAndStandsAsTheGameScreen) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto manager = game->ManagerSide()->Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(FoundFarmTasks(), nullptr);
    Larkspire::ScreenManager* screens = AM::ScreenManager();
    ASSERT_NE(screens, nullptr);
    Tillora::VistaraUIController* farmUi = AM::VistaraUIController();
    ASSERT_NE(farmUi, nullptr);
    EXPECT_EQ(AM::CoinController(), nullptr) << "no level screen yet";

    manager->PlayWordGame();
    ASSERT_TRUE(boot_->RunUntilDone(manager->LevelStart()));
    ASSERT_EQ(manager->CurrentGameMode(), Tillora::GameMode::Word);
    EXPECT_EQ(AM::Instance()->GameModeId(), std::optional<std::string>("in_level"));
    EXPECT_TRUE(AM::Instance()->IsInLevel());
    EXPECT_EQ(screens->CurrentScreenId(), Larkspire::ScreenManager::ScreenIDGame);
    Tillora::Presentation::CoinController* coins = TheRegistered("CoinController", AM::CoinController());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(AM::RegistrationCount<Story::InGameTutorialController>(), 2) << "the farm's, then the level's";
    EXPECT_NE(AM::InGameTutorialController(), nullptr);
    EXPECT_NE(AM::InGameTutorialController(), FoundFarmTasks()->VistaraInGameTutorialController());

    // The coin controller listens from its start on: a change of shovels refreshes the farm HUD's counter, a
    // change of coins does not.
    ASSERT_TRUE(GameSceneFramesUntil([coins] { return coins->GetGameObject()->ActiveInHierarchy(); }));
    Engine::EngineRuntime::Require().RunFrame(1.0f / 60.0f);
    const std::int64_t before = game->Data()->Profile()->Shovels();
    ASSERT_EQ(farmUi->OldShovel(), before);
    auto& inventory = game->Data()->Record()->Inventory();
    ASSERT_TRUE(inventory.Add(Tillora::SkuItem{static_cast<std::uint16_t>(Tillora::SkuId::Coins), 10}, "test", "test",
                              nullptr, Tillora::SkuTransactionFlags::None, 0));
    EXPECT_EQ(farmUi->OldShovel(), before);
    ASSERT_TRUE(inventory.Add(Tillora::SkuItem{static_cast<std::uint16_t>(Tillora::SkuId::Shovel), 3}, "test", "test",
                              nullptr, Tillora::SkuTransactionFlags::None, 0));
    EXPECT_EQ(farmUi->OldShovel(), before + 3);

    // The pre-game boosters' data holder, built on the level screen as the level starts, is the root's.
    ASSERT_TRUE(GameSceneFramesUntil([] { return AM::PreGameBoostersDataHolderComponent() != nullptr; }));
    Lexiweave::PreGameBoostersDataHolderComponent* holder =
        TheRegistered("PreGameBoostersDataHolderComponent", AM::PreGameBoostersDataHolderComponent());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->GetGameObject()->ActiveInHierarchy()) << "on the level screen";

    // Back on the farm: no current screen, no coin controller or boosters' holder, the lobby's mode.
    manager->GameModeTransition(Tillora::GameMode::Vistara);
    ASSERT_TRUE(boot_->RunUntilDone(manager->FarmLoad()));
    ASSERT_TRUE(GameSceneFramesUntil([] { return AM::CoinController() == nullptr; }));
    EXPECT_EQ(AM::PreGameBoostersDataHolderComponent(), nullptr) << "it goes with its level screen";
    EXPECT_EQ(screens->CurrentScreenId(), "");
    EXPECT_EQ(AM::Instance()->GameModeId(), std::optional<std::string>("lobby"));
}

// The rewards that fly land on the lobby's counters: its coins, shovels and the lives' heart, also once the player
// is back from a level (in a level they fly to the reward popup's own in-level target, by the level's coins).
TEST_F(GameSceneComponentsTest, FlyingRewardsLandOnTheLobbysCountersAlsoAfterALevel) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto manager = game->ManagerSide()->Manager();
    ASSERT_NE(manager, nullptr);
    const auto targetOf = [](Tillora::SkuId sku) -> std::string {
        Tillora::SKUFlyTargetUI* target = Tillora::SKUFlyTargetUI::Find(sku);
        return target != nullptr ? target->GetGameObject()->Name() : std::string("none");
    };
    const auto expectLobbyTargets = [&](const char* when) {
        EXPECT_EQ(targetOf(Tillora::SkuId::Coins), "CoinsValue") << when;
        EXPECT_EQ(targetOf(Tillora::SkuId::Shovel), "ShovelsValue") << when;
        EXPECT_EQ(targetOf(Tillora::SkuId::Lives), "Heart") << when;
        EXPECT_EQ(targetOf(Tillora::SkuId::LivesUnlimited), "Heart") << when;
    };
    expectLobbyTargets("at the start");

    manager->PlayWordGame();
    ASSERT_TRUE(boot_->RunUntilDone(manager->LevelStart()));
    manager->GameModeTransition(Tillora::GameMode::Vistara);
    ASSERT_TRUE(boot_->RunUntilDone(manager->FarmLoad()));
    ASSERT_TRUE(GameSceneFramesUntil([] { return AM::CoinController() == nullptr; }));
    expectLobbyTargets("back from the level");
}

} // namespace
} // namespace Corvella::App
