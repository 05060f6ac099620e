// The root's registration of the game's scene components, one row per registered type (but the farm switch
// controller, which needs a farm loader to exist, and registers as the coins do): what the root stores
// (read back through the type's accessor, only while a root lives) and what it initialises (the component passed
// in even without a root, the stored one only with a root, or nothing); and the story characters' set-up with the
// registry's character loader, run again whenever the story controller or the character controller registers.

#include "AMTestSupport.h"

#include "farm/camera/SceneCamera.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "platform/ui/RectTransform.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/ScriptManager.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/audio/AudioController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/OutOfMovesController.h"
#include "wordgame/screen/CoinController.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

// What one registration did: the accessor read the component back, the component is initialised.
struct SceneRegistration {
    // False in the pass without a root, where nothing may be stored; true is expected for every
    // row once a root lives.
    bool readBack = false;
    bool inited = false;
};

// One table entry, run twice by the same test: once before the root exists and once after. For
// that reason registerFresh has to build a new component on each call; a component initialised in
// the first pass would otherwise look initialised in the second.
struct SceneComponentRow {
    const char* type;
    // Picks the expected init result for both passes. Argument expects initialised without and
    // with a root, Stored expects it only with a root, Nothing expects it in neither.
    AMInitOn initOn;
    // Makes a fresh component, registers it and reports what the root did with it.
    std::function<SceneRegistration()> registerFresh;
};

// Each call creates its own game object, so two components never share one, even under the same
// name. The caller gets a plain pointer and does not delete it.
template <typename T> T* NewSceneComponent(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// Counts its Init calls rather than setting a flag, so a test can tell one initialisation from
// two. The rows only ask whether the count is above zero, while the replacement check asks for
// exactly one.
class SceneGameManager final : public IAMGameManager {
public:
    void Init() override { ++inits; }
    Tillora::GameMode CurrentGameMode() const override { return Tillora::GameMode::Vistara; }
    int inits = 0;
};

class SceneMusicSwitcher final : public IAMMusicSwitcher {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Both steps do nothing, since the tests never run a tutorial. What matters is that a strategy
// exists whose inherited InGameTutorialName can be looked up after Init.
class SceneTutorialStrategy final : public Story::AInGameTutorialStrategy {
public:
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override {}
};

// Every load asked for, answering none (the character controller then falls back to its built-in characters).
class SceneCharacterLoader final : public Story::ICharacterLoader {
public:
    // Notes the name before answering, so asked lists the requests in call order even though each
    // answer is null. The task is already complete when returned, so the loader itself adds no
    // waiting.
    Task<std::shared_ptr<Story::CharacterData_SO>> LoadCharacterAsync(const std::string& characterName,
                                                                      CancellationToken) override {
        asked.push_back(characterName);
        return Task<std::shared_ptr<Story::CharacterData_SO>>::FromResult(nullptr);
    }
    // LoadCharacterAsync hands out nothing but null, so there is no data to give back.
    void ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>&) override {}
    std::vector<std::string> asked;
};

// Builds the table that both passes walk. Each lambda creates, registers and reads back within one
// call, because the shared components are owned by a local pointer and are gone once the lambda
// returns. A newly registered type gets a row here, with the AMInitOn value that its registration
// follows.
std::vector<SceneComponentRow> SceneComponentRows() {
    return {
        {"LivesManagerLogic", AMInitOn::Stored,
         [] {
             auto* lives = NewSceneComponent<::Assets::Heartwell::Scripts::LivesManagerLogic>("Lives");
             AM::Register(lives);
             // Without a root the accessor has no stored component to return and Init is not run,
             // so this row gives false and false; with a root it gives true and true.
             return SceneRegistration{AM::LivesManagerLogic() == lives, lives->IsInited()};
         }},
        {"PopupManager", AMInitOn::Argument,
         [] {
             auto* popups = NewSceneComponent<Popups::PopupManager>("Popups");
             AM::Register(popups);
             return SceneRegistration{AM::PopupManager() == popups, popups->IsInited()};
         }},
        {"GameManager", AMInitOn::Argument,
         [] {
             auto manager = std::make_shared<SceneGameManager>();
             AM::Register(manager);
             // The comparison has to happen while manager is still in scope. The root keeps no
             // strong reference, so after the return the accessor would no longer find this
             // object.
             return SceneRegistration{AM::GameManager() == manager, manager->inits > 0};
         }},
        {"MovesController", AMInitOn::Argument,
         [] {
             auto* moves = NewSceneComponent<Tillora::MovesController>("Moves");
             // Set before Register, because registering this type runs Init on the component
             // passed in, with or without a root.
             moves->movesPrefab.Reset(NewSceneComponent<Engine::UI::RectTransform>("Fly"));
             AM::Register(moves);
             return SceneRegistration{AM::Current_Context_MovesController() == moves, moves->IsInited()};
         }},
        {"TutorialController", AMInitOn::Nothing,
         [] {
             // Null dependencies are enough, as this registration only stores the controller and
             // does not initialise it.
             auto tutorials = std::make_shared<Story::TutorialController>(nullptr, nullptr, nullptr);
             AM::Register(tutorials);
             // The literal false fits AMInitOn::Nothing, whose expected value is false in both
             // passes. The row therefore tests the storing only; the other rows with a literal
             // false work the same way.
             return SceneRegistration{AM::TutorialController() == tutorials, false};
         }},
        {"NovelController", AMInitOn::Argument,
         [] {
             auto* novel = NewSceneComponent<Story::NovelController>("Novel");
             AM::Register(novel);
             return SceneRegistration{AM::NovelController() == novel, novel->IsInited()};
         }},
        {"ScreenManager", AMInitOn::Argument,
         [] {
             auto* screens = NewSceneComponent<Larkspire::ScreenManager>("Screens");
             AM::Register(screens);
             return SceneRegistration{AM::ScreenManager() == screens, screens->IsInited()};
         }},
        {"UIVistaraHUD", AMInitOn::Argument,
         [] {
             auto* hud = NewSceneComponent<Tillora::UIVistaraHUD>("Hud");
             AM::Register(hud);
             return SceneRegistration{AM::UIVistaraHUD() == hud, hud->IsInited()};
         }},
        {"NLCharacterController", AMInitOn::Argument,
         [] {
             auto* characters = NewSceneComponent<Story::NLCharacterController>("Characters");
             AM::Register(characters);
             return SceneRegistration{AM::NLCharacterController() == characters, characters->IsInited()};
         }},
        {"VistaraUIController", AMInitOn::Argument,
         [] {
             auto* farmUi = NewSceneComponent<Tillora::VistaraUIController>("FarmUi");
             AM::Register(farmUi);
             return SceneRegistration{AM::VistaraUIController() == farmUi, farmUi->IsInited()};
         }},
        {"CoinController", AMInitOn::Nothing,
         [] {
             auto* coins = NewSceneComponent<Tillora::Presentation::CoinController>("Coins");
             AM::Register(coins);
             return SceneRegistration{AM::CoinController() == coins, false};
         }},
        {"OutOfMovesController", AMInitOn::Nothing,
         [] {
             auto* outOfMoves = NewSceneComponent<Tillora::OutOfMovesController>("OutOfMoves");
             AM::Register(outOfMoves);
             return SceneRegistration{AM::OutOfMovesController() == outOfMoves, false};
         }},
        {"PreGameBoostersDataHolderComponent", AMInitOn::Nothing,
         [] {
             auto* holder = NewSceneComponent<Lexiweave::PreGameBoostersDataHolderComponent>("PreGame");
             AM::Register(holder);
             return SceneRegistration{AM::PreGameBoostersDataHolderComponent() == holder, false};
         }},
        {"DialogManager", AMInitOn::Argument,
         [] {
             auto* dialogs = NewSceneComponent<Story::DialogManager>("Dialogs");
             AM::Register(dialogs);
             return SceneRegistration{AM::DialogManager() == dialogs, dialogs->IsInited()};
         }},
        {"SortingController", AMInitOn::Argument,
         [] {
             auto* sorting = NewSceneComponent<Tillora::SortingController>("Sorting");
             AM::Register(sorting);
             return SceneRegistration{AM::SortingController() == sorting, sorting->IsInited()};
         }},
        {"ChangeChoiceController", AMInitOn::Stored,
         [] {
             auto* rechoice = NewSceneComponent<Tillora::Rechoice::ChangeChoiceController>("Rechoice");
             AM::Register(rechoice);
             return SceneRegistration{AM::ChangeChoiceController() == rechoice, rechoice->IsInited()};
         }},
        {"MusicSwitcher", AMInitOn::Argument,
         [] {
             auto music = std::make_shared<SceneMusicSwitcher>();
             AM::Register(music);
             // Read back by interface type through SharedComponent, unlike the rows that use an
             // accessor named after their type.
             return SceneRegistration{AM::SharedComponent<IAMMusicSwitcher>() == music, music->inits > 0};
         }},
        {"InGameTutorialController", AMInitOn::Argument,
         [] {
             // Init builds the controller's index of its strategies.
             auto inGame = std::make_shared<Story::InGameTutorialController>();
             // The strategy must be in the list before Register, since Init indexes what the list
             // holds at that moment.
             inGame->tutorialsStrategyList.push_back(std::make_shared<SceneTutorialStrategy>());
             AM::Register(inGame);
             // There is no init flag to read here, so a successful lookup stands for it:
             // FindStrategy finds the strategy's name only if Init has built the index.
             return SceneRegistration{
                 AM::InGameTutorialController() == inGame,
                 inGame->FindStrategy(inGame->tutorialsStrategyList.front()->InGameTutorialName()) != nullptr};
         }},
        // The scene managers: initialised by the service composition, not by their registration.
        {"AudioController", AMInitOn::Nothing,
         [] {
             auto* audio = NewSceneComponent<Audio::AudioController>("Audio");
             AM::Register(audio);
             return SceneRegistration{AM::AudioController() == audio, false};
         }},
        {"PreGameBoosterController", AMInitOn::Nothing,
         [] {
             auto boosters = std::make_shared<Lexiweave::PreGameBoosterController>();
             AM::Register(boosters);
             // IsInited is really read here, so the row fails if registering ever starts to
             // initialise the controller. The ScriptManager row does the same.
             return SceneRegistration{AM::PreGameBoosterController() == boosters, boosters->IsInited()};
         }},
        {"ScriptManager", AMInitOn::Nothing,
         [] {
             auto scripts = std::make_shared<Story::ScriptManager>(nullptr, nullptr);
             AM::Register(scripts);
             return SceneRegistration{AM::ScriptManager() == scripts, scripts->IsInited()};
         }},
        {"SceneCamera", AMInitOn::Nothing,
         [] {
             // The root's PinchZoom is the farm camera attached to the scene's.
             auto camera = std::make_shared<Tillora::SceneCamera>();
             auto* zoom = NewSceneComponent<Tillora::PinchZoom>("Farm camera");
             // Attached before the registration, so that one Register call can be checked for both
             // the camera and its zoom.
             camera->Attach(zoom);
             AM::Register(camera);
             // Reading back needs both objects, so losing either one fails the row. For
             // initialisation one is enough to fail it, because neither may be initialised here.
             return SceneRegistration{AM::SceneCamera() == camera && AM::PinchZoom() == zoom,
                                      camera->IsInited() || zoom->IsInited()};
         }},
    };
}

// The pass without a root has to come first, as the root made by CreateRoot stays for the rest of
// the test. Traced for three rows: LivesManagerLogic (Stored) is initialised in the second pass
// only, PopupManager (Argument) in both, CoinController (Nothing) in neither.
TEST_F(AMTest, EachSceneComponentIsStoredAndInitialisedAsItsTypeSays) {
    const auto rows = SceneComponentRows();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " without a root");
        const SceneRegistration outcome = row.registerFresh();
        EXPECT_FALSE(outcome.readBack) << "stored without a root";
        EXPECT_EQ(outcome.inited, row.initOn == AMInitOn::Argument)
            << "only the component passed in is initialised without a root";
    }

    CreateRoot();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " with a root");
        const SceneRegistration outcome = row.registerFresh();
        EXPECT_TRUE(outcome.readBack);
        // With a root, Argument and Stored give the same result; only the earlier pass tells them
        // apart.
        EXPECT_EQ(outcome.inited, row.initOn != AMInitOn::Nothing);
    }
    // The rows registered a dialog manager twice, once in each pass. The count of one shows that
    // the registration made without a root was not counted.
    EXPECT_EQ(AM::RegistrationCount<Story::DialogManager>(), 1);

    // A second component of a type replaces the first and is counted.
    auto later = std::make_shared<SceneGameManager>();
    AM::Register(later);
    EXPECT_EQ(AM::GameManager(), later);
    // One registration came from the GameManager row in the second pass and one from just above.
    // The first pass adds nothing, having had no root.
    EXPECT_EQ(AM::RegistrationCount<IAMGameManager>(), 2);
    // Exactly one, so a component that is both passed in and stored is not initialised twice.
    EXPECT_EQ(later->inits, 1);
}

// Ownership rule for components registered as shared pointers: whoever made them keeps them alive,
// and the root only observes them. If the root held a strong reference, the objects would outlive
// the resets below and the accessors would still return them.
TEST_F(AMTest, SharedSceneComponentsAreHeldWeakly) {
    CreateRoot();
    auto manager = std::make_shared<SceneGameManager>();
    auto music = std::make_shared<SceneMusicSwitcher>();
    auto inGame = std::make_shared<Story::InGameTutorialController>();
    AM::Register(manager);
    AM::Register(music);
    AM::Register(inGame);
    // Observers taken before the resets, as afterwards there is no pointer left to make them from.
    const std::weak_ptr<SceneGameManager> heldManager = manager;
    const std::weak_ptr<SceneMusicSwitcher> heldMusic = music;
    manager.reset();
    music.reset();
    inGame.reset();
    EXPECT_TRUE(heldManager.expired());
    EXPECT_TRUE(heldMusic.expired());
    // Once the object is gone the accessor answers null, so callers have to expect null even after
    // a successful registration.
    EXPECT_EQ(AM::GameManager(), nullptr);
    EXPECT_EQ(AM::SharedComponent<IAMMusicSwitcher>(), nullptr);
    EXPECT_EQ(AM::InGameTutorialController(), nullptr);
}

class AMStoryCharactersTest : public AMTest {
protected:
    // The characters' data of that name (the loader asked first when the characters have one), or none.
    std::optional<Story::CharacterInfo> InfoOf(Story::NLCharacterController& characters, const std::string& name) {
        auto task = characters.GetCharacterInfoAsync(name);
        // Lets a load that needs frames finish, but gives up after five, so a task that never
        // completes fails the test instead of hanging it. A task that is complete at once takes no
        // step.
        for (int frame = 0; frame < 5 && !task.IsCompleted(); ++frame) {
            Step();
        }
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        if (!task.IsCompleted()) {
            ADD_FAILURE() << "the character's data never came";
            return std::nullopt;
        }
        return task.Result();
    }
    // The controller comes back unregistered, so each case chooses when to register it. Ada is its
    // built-in character, the one it falls back to when the loader answers null.
    Story::NLCharacterController* NewCharacters() {
        auto* characters = NewSceneComponent<Story::NLCharacterController>("Characters");
        Story::CharacterInfo ada;
        ada.name = "Ada";
        characters->defaultCharacterInfos.push_back(ada);
        return characters;
    }
};

// Covers both orders in which the loader and the character controller can arrive. In the first the
// loader is there when the characters register; in the second it comes later, and the story
// controller's registration has to pass it on.
TEST_F(AMStoryCharactersTest, TheCharactersTakeTheRegistrysLoaderWheneverEitherStoryControllerRegisters) {
    struct Case {
        const char* name;
        // The story registrations after the root's creation, given the characters and the loader.
        std::function<void(AM&, Story::NLCharacterController*, const std::shared_ptr<SceneCharacterLoader>&)> run;
    };
    const std::vector<Case> cases = {
        {"the characters register once the loader is there",
         [](AM& root, Story::NLCharacterController* characters, const std::shared_ptr<SceneCharacterLoader>& loader) {
             root.Register<Story::ICharacterLoader>(loader);
             AM::Register(characters);
         }},
        {"the story controller registers after the loader came",
         [](AM& root, Story::NLCharacterController* characters, const std::shared_ptr<SceneCharacterLoader>& loader) {
             // No loader exists yet at this point, so this registration alone cannot give the
             // characters one.
             AM::Register(characters);
             root.Register<Story::ICharacterLoader>(loader);
             // The step under test: registering the story controller repeats the set-up for the
             // characters registered earlier, this time with the loader present.
             AM::Register(NewSceneComponent<Story::NovelController>("Novel"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so that the first case's loader and controllers cannot make
        // the second one pass.
        NewRuntime(Options());
        CreateRoot();
        auto* characters = NewCharacters();
        auto loader = std::make_shared<SceneCharacterLoader>();
        c.run(*root, characters, loader);
        EXPECT_EQ(AM::CharacterLoader(), loader);
        const auto info = InfoOf(*characters, "Ada");
        // The real proof that the loader arrived. Ada would be returned from the built-in list
        // even without a loader, but then asked would be empty.
        EXPECT_THAT(loader->asked, ::testing::ElementsAre("Ada"));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->name, "Ada") << "the loader had none: the built-in one";
    }
}

// The loader is present but there are no characters to give it to. The set-up started by the story
// controller must cope with that and still leave the controller stored and initialised.
TEST_F(AMStoryCharactersTest, WithoutARegisteredCharacterControllerTheStoryControllerStillRegisters) {
    CreateRoot();
    root->Register<Story::ICharacterLoader>(std::make_shared<SceneCharacterLoader>());
    auto* novel = NewSceneComponent<Story::NovelController>("Novel");
    AM::Register(novel);
    EXPECT_EQ(AM::NovelController(), novel);
    EXPECT_TRUE(novel->IsInited());
    EXPECT_EQ(AM::NLCharacterController(), nullptr);
}

} // namespace
} // namespace Corvella::App::Testing
