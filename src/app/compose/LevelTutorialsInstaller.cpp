#include "app/compose/LevelTutorialsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelScreens.h"

#include "app/GameApplicationInfo.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/features/FeatureComposition.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "app/FarmTaskServices.h"
#include "app/GameStory.h"
#include "app/LevelScreenView.h"
#include "app/PlayGameTutorialStrategies.h"
#include "app/root/AM.h"
#include "story/tutorials/TutorialController.h"

#include "platform/assets/ResourceStore.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "store/tiles/TileFeature.h"
#include "story/scene/NovelController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/PopupManagerTutorialShower.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"
#include "story/tutorials/TutorialOverlayTools.h"
#include "story/tutorials/WordGameLockalTutorialView.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameStandIns.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/BonusWordsButtonView.h"
#include "wordgame/tutorials/BonusWordsTutorialTooltip.h"
#include "wordgame/tutorials/BoostersTutorialController.h"
#include "wordgame/tutorials/BoostersTutorialView.h"
#include "wordgame/tutorials/BusterFireworksTutorialStrategy.h"
#include "wordgame/tutorials/BusterHammerTutorialStrategy.h"
#include "wordgame/tutorials/BusterMagicWandTutorialStrategy.h"
#include "wordgame/tutorials/IslandWordTutorialStrategy.h"
#include "wordgame/tutorials/SagaWordTutorialStrategy.h"
#include "wordgame/tutorials/WordGameLevelBoosters.h"
#include "wordgame/tutorials/WordGameTutorialScene.h"
#include "wordgame/tutorials/WordGameTutorialState.h"
#include "wordgame/tutorials/WordGameTutorials.h"

#include <algorithm>
#include <filesystem>

#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ISharedPopups.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The level screen's tutorials as its services hold them from the screen's construction on: what runs them is
// attached once the screen exists, and dropped with it. Without one nothing runs.
class LevelTutorials final : public IWordGameTutorials {
public:
    void CheckTutorials() override {
        // The board and the wheel are set up: their pieces get the names the tutorials lift them by.
        if (scene_) {
            // Both calls are made for their effect on the pieces alone, and they must come before
            // the check below, which may start a tutorial that looks for those names.
            scene_->WheelTiles();
            scene_->BoardCells();
        }
        Target().CheckTutorials();
    }
    // The calls from here to OnLevelEnded go through Target() each time, so the screen can hold
    // this object from its construction on and still reach whatever is attached later.
    bool IsTutorialRequired(const std::string& name) const override { return Target().IsTutorialRequired(name); }
    void TutorialStart(const std::string& name) override { Target().TutorialStart(name); }
    void OnTutorialActionDone() override { Target().OnTutorialActionDone(); }
    bool IsTutorialActive() const override { return Target().IsTutorialActive(); }
    std::string ActiveTutorialName() const override { return Target().ActiveTutorialName(); }
    void ShowBoosterTutorial(SkuId booster) override { Target().ShowBoosterTutorial(booster); }
    bool IsBoosterTutorialActive() const override { return Target().IsBoosterTutorialActive(); }
    void OnLevelEnded() override { Target().OnLevelEnded(); }

    // Takes over one screen's whole set. The earlier set is released first, so that the tutorials
    // of two screens are not held at once and the old ones are disposed before their pointers are
    // overwritten.
    void Attach(std::shared_ptr<WordGameTutorials> tutorials, std::shared_ptr<Story::InGameTutorialController> inGame,
                std::shared_ptr<BoostersTutorialView> view, std::shared_ptr<WordGameTutorialScene> scene,
                EventSubscription wordTaps) {
        Release();
        tutorials_ = std::move(tutorials);
        inGame_ = std::move(inGame);
        view_ = std::move(view);
        scene_ = std::move(scene);
        wordTaps_ = std::move(wordTaps);
    }
    // The order matters: the taps are cut off first, so that none arrives during the teardown, and
    // the tutorials are disposed while the controller, the view and the scene they were built over
    // are still held. It also runs on an empty set, as on the first Attach, hence the null check.
    void Release() {
        wordTaps_.Dispose();
        if (tutorials_) {
            tutorials_->Dispose();
        }
        tutorials_.reset();
        inGame_.reset();
        view_.reset();
        scene_.reset();
    }
    const std::shared_ptr<WordGameTutorials>& Tutorials() const noexcept { return tutorials_; }

private:
    // The reference holds until the next Attach or Release, so it is fetched for each call and not
    // kept.
    IWordGameTutorials& Target() const {
        return tutorials_ ? static_cast<IWordGameTutorials&>(*tutorials_) : static_cast<IWordGameTutorials&>(none_);
    }

    // These five are set together by Attach and emptied together by Release; `tutorials_` being
    // null is what marks the whole set as absent.
    std::shared_ptr<WordGameTutorials> tutorials_;
    std::shared_ptr<Story::InGameTutorialController> inGame_;
    std::shared_ptr<BoostersTutorialView> view_;
    std::shared_ptr<WordGameTutorialScene> scene_;
    // The board's taps, which the dictionary tutorial waits for.
    EventSubscription wordTaps_;
    // Mutable because Target() is const, for the sake of the const queries, yet hands out a
    // non-const reference.
    mutable NoWordGameTutorials none_;
};

// The built-in story of that name (the resource "NovelScripts/<name>"), none when there is no such resource,
// it cannot be read (logged) or the name is not a plain script name.
Story::StoryScriptRef BuiltInStory(const Engine::ResourceStore& resources, const std::string& name,
                                   Logging::ILogger* logger) {
    // The name becomes part of a resource path, so it is held to ASCII letters, digits and
    // underscores: "GameIntro" passes, while "a/b", "a.txt" and the empty name give no story. With
    // no slash or dot it cannot point outside NovelScripts.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) {
        return nullptr;
    }
    // A missing resource returns null quietly, while a read that throws is logged and then returns
    // null too, so the caller treats both as having no built-in story.
    try {
        const auto text = resources.LoadText("NovelScripts/" + name);
        if (!text) {
            return nullptr;
        }
        return std::make_shared<const Story::StoryScriptAsset>(
            Story::StoryScriptAsset{.name = name, .text = text->Text()});
    } catch (const std::exception& error) {
        if (logger != nullptr) {
            logger->LogError("The story {Name} cannot be read: {Error}", name, std::string(error.what()));
        }
        return nullptr;
    }
}

// The farm's story tutorial controller, looked up on each call (the game may go first). A tutorial the level
// runs without a script of its own ("GameIntro") is the built-in story of its name when the farm lists none.
class FarmStoryTutorials final : public Story::ITutorialController {
public:
    FarmStoryTutorials(std::function<Story::ITutorialController*()> controller, const std::filesystem::path& resources,
                       std::shared_ptr<Logging::ILogger> logger)
        : controller_(std::move(controller)), resources_(resources), logger_(std::move(logger)) {}
    // Without the farm's controller no tutorial is required, so none is started on its account.
    bool IsTutorialRequired(const std::string& name) override {
        Story::ITutorialController* controller = controller_();
        return controller && controller->IsTutorialRequired(name);
    }
    // With no controller this returns false and lets go of `completion` without calling it, so a
    // caller must go by the result and not wait for the completion in that case.
    bool RunTutorial(const std::string& name, const Story::StoryScriptRef& tutorialAsset, bool force,
                     std::shared_ptr<ICompletionAware> completion, bool noWarn) override {
        Story::ITutorialController* controller = controller_();
        if (!controller) {
            return false;
        }
        // A script handed in wins. Otherwise the built-in one is read from the resources again on
        // each run, and it may still be null, which is passed on for the farm's controller to deal
        // with.
        const Story::StoryScriptRef script =
            tutorialAsset ? tutorialAsset : BuiltInStory(resources_, name, logger_.get());
        return controller->RunTutorial(name, script, force, std::move(completion), noWarn);
    }
    void MarkTutorialCompleted(const std::string& name, bool didRun) override {
        if (Story::ITutorialController* controller = controller_()) {
            controller->MarkTutorialCompleted(name, didRun);
        }
    }

private:
    std::function<Story::ITutorialController*()> controller_;
    Engine::ResourceStore resources_;
    std::shared_ptr<Logging::ILogger> logger_;
};

// The dictionary tutorial's popup on the level: the tutorial popup, whose continue button also ends the tutorial
// (the player can then tap a found word for its definition), so that a front end that cannot reach the lifted
// word still lets the player go on.
class DictionaryPopupShower final : public Story::ITutorialPopupShower,
                                    public std::enable_shared_from_this<DictionaryPopupShower> {
public:
    // The controller is held weakly because its dictionary strategy is given this shower: a strong
    // pointer back would close a ring and neither would be freed. Once the controller has gone,
    // the notificator's function returns null.
    explicit DictionaryPopupShower(std::weak_ptr<Story::InGameTutorialController> controller)
        : controller_(std::move(controller)) {
        continue_.relatedTutorialName = {Story::TutorialNamesEnum::Dictionary};
        continue_.controllerForMode = [weak = controller_]() -> Story::InGameTutorialController* {
            return weak.lock().get();
        };
    }
    // The button belongs to the popup and may outlast this object, so the notificator stops
    // listening before it is destroyed.
    ~DictionaryPopupShower() override { continue_.OnDisable(); }

    // Needs this object to be owned by a shared_ptr, as it is where it is created: otherwise
    // weak_from_this() is empty and the continue button is neither shown nor listened to. The
    // callback holds only the weak pointer, so a popup that opens late does not keep the shower
    // alive.
    void ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) override {
        const std::weak_ptr<DictionaryPopupShower> weak = weak_from_this();
        shower_.ShowTutorialPopup(isTaskTutorial,
                                  [weak, onShowing = std::move(onShowing)](Story::ITutorialOverlay* overlay) {
                                      // The caller's own set-up runs first, even when this shower
                                      // has gone or the overlay is null. The continue button is
                                      // switched on after it, so the set-up cannot hide it again.
                                      if (onShowing) {
                                          onShowing(overlay);
                                      }
                                      const auto self = weak.lock();
                                      if (self && overlay) {
                                          overlay->ShowNextButton(true);
                                          self->ListenToContinue(overlay);
                                      }
                                  });
    }

private:
    // The popup may be built again for each show: its continue button is listened to anew.
    void ListenToContinue(Story::ITutorialOverlay* overlay) {
        // Listening stops before the button list is replaced, so that the old button is let go
        // while the list still names it; listening starts again once the new one is in place. The
        // cast gives null for an overlay of another type, and the list then holds a null button.
        continue_.OnDisable();
        const auto* tools = dynamic_cast<const Story::TutorialOverlayTools*>(overlay);
        continue_.relatedButtons = {tools ? tools->parts._tutorialNextButton.Get() : nullptr};
        continue_.OnEnable();
    }

    // Declared before `continue_`, whose function copies it in the constructor.
    std::weak_ptr<Story::InGameTutorialController> controller_;
    Story::PopupManagerTutorialShower shower_;
    Story::TutorialActionDoneNotificator continue_;
};

// Without an installed tween engine the callback is dropped, not run at once, so nothing that has
// to happen may depend on it alone.
void CallAfterOnTweens(float seconds, std::function<void()> callback) {
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().DelayedCall(seconds, std::move(callback), true);
    }
}

// Above the words tutorial's lifted wheel letters (10) and board (1).
constexpr std::int32_t BonusWordsTooltipSortingOrder = 20;

// The bonus-words button's first-time tooltip under the button: its line and a close button.
void AttachBonusWordsTooltip(Engine::GameObject& root,
                             const std::function<std::string(const std::string&, const std::string&)>& localized) {
    auto* button = root.GetComponentInChildren<Presentation::BonusWordsButtonView>(true);
    if (button == nullptr) {
        return;
    }
    // Being a child of the button, the tooltip moves and goes away with it.
    Engine::GameObject* tooltip = Engine::GameObject::Create("BonusWordsTutorialTooltip", button->GetGameObject());
    tooltip->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0}, {0.5f, 0}, {0, -90}, {420, 120});
    // It may open while a tutorial dims the level (a bonus word found during the first level's words tutorial):
    // it sits above the tutorial's blocker and its lifted pieces, so that "Got it" can be pressed.
    auto* canvas = tooltip->AddComponent<Engine::UI::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("Tutorial");
    canvas->SetSortingOrder(BonusWordsTooltipSortingOrder);
    tooltip->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1, 0.97f, 0.86f, 1});
    Engine::GameObject* line = Engine::GameObject::Create("Text", tooltip);
    line->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 15}, {400, 70});
    auto* text = line->AddComponent<Engine::UI::TextLabel>();
    text->SetText(localized("BonusWordsTutorial.Tooltip", "Extra words fill the bonus bar: fill it for a reward!"));
    // The line of text takes no presses of its own.
    text->SetRaycastTarget(false);
    Engine::GameObject* close = Engine::GameObject::Create("Close", tooltip);
    close->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0}, {0.5f, 0}, {0, 20}, {160, 40});
    // The button's own picture takes the press (without one the tooltip's background would).
    close->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.95f, 0.75f, 0.3f, 1});
    auto* closeButton = close->AddComponent<Engine::UI::Button>();
    Engine::GameObject* closeLabel = Engine::GameObject::Create("Label", close);
    closeLabel->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 40});
    auto* closeText = closeLabel->AddComponent<Engine::UI::TextLabel>();
    closeText->SetText(localized("BonusWordsTutorial.Close", "Got it"));
    // The label is as large as the button (160 by 40) and lies over it, so it must let the press
    // through to the picture behind, which the button answers to.
    closeText->SetRaycastTarget(false);
    // Built hidden, so the player does not see it until the tooltip opens it for the first time.
    tooltip->SetActive(false);
    // The tooltip has no hide effect and no sounds here. Its delayed steps run through
    // CallAfterOnTweens and so need the tween engine.
    auto first =
        std::make_shared<BonusWordsTutorialTooltip>(BonusWordsTutorialTooltip::Parts{.tooltipGO = tooltip,
                                                                                     .tooltipHideEffect = nullptr,
                                                                                     .tooltipHideDuration = 0.25f,
                                                                                     .tooltipCloseButton = closeButton,
                                                                                     .tooltipShowAudio = std::nullopt,
                                                                                     .tooltipCloseAudio = std::nullopt},
                                                    nullptr, CallAfterOnTweens);
    // The tooltip is a plain shared object, not a component added to a game object, so its Awake
    // is called by hand, once its parts are in place and before the button can use it.
    first->Awake();
    button->_tutorialTooltip = std::move(first);
}

// The level screen's own tutorial view under `parent`, hidden until a tutorial shows it; none (logged) when its
// layout does not read, and the level's tutorials then guide without their overlay.
Story::WordGameLockalTutorialView* CreateLevelTutorialView(Engine::GameObject* parent,
                                                           const std::filesystem::path& resources,
                                                           std::weak_ptr<Tillora::Player> profile,
                                                           const std::shared_ptr<Logging::ILogger>& logger) {
    // The returned pointer is not owned by the caller: the view lives in the object tree under
    // `parent` and goes with it. Null has to be expected, since a missing parent, a layout that
    // throws and a layout without the right component all end that way.
    if (parent == nullptr) {
        return nullptr;
    }
    // Caught here so that a damaged tutorial layout costs the level its overlay and not the whole
    // attachment of the screen.
    try {
        auto loader = Popups::PopupLayouts::CreateLoader();
        Story::WordGameLockalTutorialView::Register(*loader);
        const auto layout =
            Engine::UI::UILayoutLoader::ReadLayout(resources / "layouts" / "word_game_tutorial_view.json");
        Engine::GameObject* root = loader->Build(layout, parent);
        auto* levelView = root != nullptr ? root->GetComponent<Story::WordGameLockalTutorialView>() : nullptr;
        if (levelView == nullptr) {
            if (logger) {
                logger->LogError("The level's tutorial view has no WordGameLockalTutorialView");
            }
            return nullptr;
        }
        // Asks the profile at each call, so a win during this screen counts at once: a last won
        // level of 0 gives false and 1 gives true. A profile that has gone also gives false.
        levelView->hasWonALevel = [profile = std::move(profile)] {
            const auto player = profile.lock();
            return player && player->LastLevelWon() > 0;
        };
        // Hidden last, after the component has been found and given its function.
        root->SetActive(false);
        return levelView;
    } catch (const std::exception& error) {
        if (logger) {
            logger->LogError(std::string("The level's tutorial view could not be read: ") + error.what());
        }
        return nullptr;
    }
}

// Fits out one strategy and hands it to the controller. Everything is set before Register, which
// takes the pointer away, so the controller receives a finished strategy. `texts` are localisation
// keys, in the order of the steps, and may be empty.
template <typename T>
void AddLevelStrategy(Story::InGameTutorialController& controller, const Story::TutorialStrategyServices& services,
                      std::shared_ptr<T> strategy, std::vector<std::string> texts) {
    strategy->SetServices(services);
    strategy->SetTutorialsTextList(std::move(texts));
    // Order 10 on the "Tutorial" layer stays below the bonus-words tooltip, which uses 20 on the
    // same layer.
    strategy->SetUISortingData({{.ObjectName = "tutorial", .sortingLayerName = "Tutorial", .layer = 10}});
    strategy->disappearEffectTime = 0.3f;
    controller.Register(std::move(strategy));
}

class LevelTutorialsInstaller final : public GameInstaller {
public:
    // Creates the shared object for the first screen and hands the same one to each later screen.
    // What runs behind it comes with LevelScreenAttached.
    void AddLevelScreenServices(GameInstall&, Tillora::WordGameServices& services) override {
        if (!tutorials_) {
            tutorials_ = std::make_shared<LevelTutorials>();
        }
        services.Tutorials = tutorials_;
    }

    // `owner` keeps the game alive for the whole of Attach, which takes it by reference. With no
    // game, or if the services step has not run, the screen goes on without tutorials.
    void LevelScreenAttached(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto owner = install.Game();
        if (owner && tutorials_) {
            Attach(install, *owner, view);
        }
    }

    // Empties the shared object but keeps it: the screen's services may still call it while they
    // wind down, and those calls then do nothing.
    void ReleaseLevelScreen(GameInstall&) override {
        if (tutorials_) {
            tutorials_->Release();
        }
    }

private:
    void Attach(GameInstall& install, PlayGame& owner, const std::shared_ptr<LevelScreenView>& view);

    // Null until the first AddLevelScreenServices, and from then on shared with the screen's
    // services.
    std::shared_ptr<LevelTutorials> tutorials_;
};

// Builds the whole set for one screen: the scene and in-game controller, then the strategies
// registered with it, then the booster tutorials, then the level's tutorials over all of these.
// Nothing reaches the screen until the last statement attaches the set. A view without a word game
// leaves the shared object as it was.
void LevelTutorialsInstaller::Attach(GameInstall& install, PlayGame& owner,
                                     const std::shared_ptr<LevelScreenView>& view) {
    Tillora::WordGame* game = view ? view->Game() : nullptr;
    if (!game) {
        return;
    }
    const GameContext& facts = install.Facts();
    // The callbacks below capture this weak pointer, so the tutorials do not keep the game alive,
    // and each has an answer ready for when it has gone.
    const std::weak_ptr<PlayGame> weak = owner.weak_from_this();
    auto logger = install.Logger("LevelTutorials");
    // Gives the fallback when the game has gone, has no texts or lacks the key:
    // "BonusWordsTutorial.Close" without a translation reads "Got it".
    const auto localized = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        std::string text;
        return self && self->Data()->Texts() && self->Data()->Texts()->TryGetString(key, text) ? text : fallback;
    };

    auto scene = std::make_shared<WordGameTutorialScene>(game, view->Root());
    auto inGame = std::make_shared<Story::InGameTutorialController>(logger);
    // The level's strategies guide with the level's own views; only the dictionary tutorial of level 2 dims the
    // level with the tutorial popup, and the player's tap on a found word (which opens its definition), or the
    // popup's continue button, ends it.
    const Story::TutorialStrategyServices strategyServices{
        .Popups = nullptr,
        .Sorting = scene,
        .CallAfter = CallAfterOnTweens,
        .Localized = localized,
        .Logger = logger,
        .SetTutorialWatched = [weak](const std::string& name, bool didRun) {
            // When the game or its profile has gone, nothing is recorded and the tutorial does not
            // count as watched.
            if (const auto self = weak.lock(); self && self->Data()->Profile()) {
                self->Data()->Profile()->SetTutorialWatched(name, didRun);
                self->Data()->Profile()->SetChanged();
            }
        }};
    Story::WordGameLockalTutorialView* levelView =
        CreateLevelTutorialView(view->Root(), facts.Resources, owner.Data()->Profile(), logger);
    // The strategies reach the view while the level screen stands (they are let go before it goes).
    const auto screens = FindLevelScreens();
    // The aliasing constructor shares the count of what Lifetime() returns while pointing at
    // `levelView`. Dropping the last copy therefore does not delete the view, which belongs to the
    // object tree. The pointer is null when the view could not be built or no level screens are
    // registered, and the strategies are then given null.
    const std::shared_ptr<Story::IWordGameLockalTutorialView> sharedView =
        levelView && screens ? std::shared_ptr<Story::IWordGameLockalTutorialView>(screens->Lifetime(), levelView)
                             : nullptr;
    RegisterLevelTutorialStrategies(*inGame, strategyServices, *game, levelView, facts.Messenger, {},
                                    std::make_shared<DictionaryPopupShower>(inGame));
    EventSubscription wordTaps;
    // Without a hint controller `wordTaps` stays empty, and only the popup's continue button is
    // left to end the dictionary tutorial.
    if (Lexiweave::HintController* hints = view->HintController()) {
        const std::weak_ptr<Story::InGameTutorialController> weakInGame = inGame;
        // The cell's position does not matter: any tap reported here is passed on under the
        // dictionary tutorial's name.
        wordTaps = hints->WordGridCellLicked().Subscribe([weakInGame](std::int32_t, std::int32_t) {
            if (const auto controller = weakInGame.lock()) {
                controller->TutorialTriggerActionHandler(
                    Story::TutorialNames::ToString(Story::TutorialNamesEnum::Dictionary));
            }
        });
    }
    // `sharedView` may be null here and for the saga strategy below.
    AddLevelStrategy(*inGame, strategyServices, std::make_shared<IslandWordTutorialStrategy>(sharedView, scene),
                     {"IslandWordTutorial.FirstStep"});
    // The empty list means that this strategy gets no text keys from here.
    AddLevelStrategy(*inGame, strategyServices,
                     std::make_shared<SagaWordTutorialStrategy>(sharedView, scene, facts.Messenger), {});
    const std::shared_ptr<IPlayerInventory> inventory = owner.Data()->PlayerInventory();
    // The welcome bonus of this run (none: the tutorials give their own amount).
    const auto& composed = owner.Features()->ComposedFeatures();
    // One struct serves the three booster strategies, so they share the same scene, inventory and
    // welcome bonus.
    const BusterTutorialServices busters{
        .Scene = scene, .Inventory = inventory, .WelcomeBonus = composed ? composed->WelcomeBonusManager() : nullptr};
    AddLevelStrategy(*inGame, strategyServices, std::make_shared<BusterFireworksTutorialStrategy>(busters),
                     {"BoosterTutorial.Fireworks.FirstStep"});
    // The hammer and the magic wand have two lines each, for their first and second steps; the
    // fireworks have one.
    AddLevelStrategy(*inGame, strategyServices, std::make_shared<BusterHammerTutorialStrategy>(busters),
                     {"BoosterTutorial.Hammer.FirstStep", "BoosterTutorial.Hammer.SecondStep"});
    AddLevelStrategy(*inGame, strategyServices, std::make_shared<BusterMagicWandTutorialStrategy>(busters),
                     {"BoosterTutorial.MagicWand.FirstStep", "BoosterTutorial.MagicWand.SecondStep"});
    // The level's controller is the root's in-game tutorial controller while the screen stands, initialised as it
    // registers.
    try {
        // A copy is registered, since `inGame` is still needed below. If registering throws, the
        // root has no such controller, but the level's tutorials are handed `inGame` directly and
        // still get it.
        AM::Register(inGame);
    } catch (const std::exception& error) {
        if (logger) {
            logger->LogError(std::string("The level's tutorials could not be registered: ") + error.what());
        }
    }

    // The view's lift function holds the scene weakly; with the scene gone, lifting and putting
    // down do nothing.
    const std::weak_ptr<WordGameTutorialScene> weakScene = scene;
    auto tipView = std::make_shared<BoostersTutorialView>(
        view->Root(),
        BoostersTutorialView::Services{.Localized = localized,
                                       .CallAfter = CallAfterOnTweens,
                                       .LiftButton = [weakScene](const BoosterTutorialButton& button, bool lift) {
                                           // Put down, the button takes back the sorting it had (the
                                           // lifted board cells, if any, come back with it).
                                           if (const auto lifted = weakScene.lock()) {
                                               if (lift) {
                                                   // Lifting names the one button, while Restore()
                                                   // takes no name and puts back what the scene has
                                                   // lifted.
                                                   lifted->SetLayer("Popups", 1, button.Target.SortingName);
                                               } else {
                                                   lifted->Restore();
                                               }
                                           }
                                       }});
    // The scene is passed twice, once as the scene and once as what does the sorting, so both act
    // on the same lifted pieces. The hint controller and the pre-game boosters are those found
    // now, as the screen is attached.
    auto boosters = std::make_shared<BoostersTutorialController>(BoostersTutorialServices{
        .View = tipView,
        .Boosters =
            std::make_shared<WordGameLevelBoosters>(view->Root(), view->HintController(), FoundPreGameBoosters()),
        .Scene = scene,
        .Inventory = inventory,
        .Sorting = scene,
        .SetTutorialWatched =
            [weak](const std::string& name, bool didRun) {
                if (const auto self = weak.lock(); self && self->Data()->Profile()) {
                    self->Data()->Profile()->SetTutorialWatched(name, didRun);
                }
            },
        .Logger = logger});

    // The hooks below check that the game is alive before they look up a feature, and look it up
    // again at each call. Without the game or the feature the start count is 0, the tile feature
    // counts as off and no story is left.
    WordGameTutorialsServices services;
    services.Level = std::make_shared<WordGameTutorialState>(
        game, owner.Data()->Profile(),
        WordGameTutorialState::Hooks{
            .LevelStartCount =
                [weak] {
                    const auto self = weak.lock();
                    return self && FoundLevelFeature() ? FoundLevelFeature()->LevelStartCount() : 0;
                },
            .IsTileFeatureEnabled =
                [weak] {
                    const auto self = weak.lock();
                    return self && FoundTiles() && FoundTiles()->IsInitializedAndEnabled();
                },
            .ExitStory =
                [weak] {
                    if (Story::NovelController* novel = weak.lock() ? AM::NovelController() : nullptr) {
                        novel->Exit(false);
                    }
                }});
    // The farm's controller is fetched for each call instead of being stored, because the farm's
    // tasks may come after this screen is attached or go before it. Story read errors are logged
    // under "Game", not with the level's tutorials.
    services.TutorialController = std::make_shared<FarmStoryTutorials>(
        [weak]() -> Story::ITutorialController* {
            const auto self = weak.lock();
            return self && FoundFarmTasks() ? &FoundFarmTasks()->Tutorials() : nullptr;
        },
        facts.Resources, install.Logger("Game"));
    services.InGameTutorials = inGame;
    services.BoosterTutorials = boosters;
    services.Scene = scene;
    services.Saga = game->Services().Saga;
    services.Analytics = owner.Data()->Analytics();
    // Gives an empty text when the game or its application information is missing.
    services.LoadingFunnelId = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->ApplicationInfo() ? self->Data()->ApplicationInfo()->LoadingFunnelId()
                                                       : std::string();
    };
    services.Configuration = owner.Data()->Configuration();
    services.Logger = logger;
    // Stands apart from the set attached below: the button holds the tooltip, so Release does not
    // touch it.
    AttachBonusWordsTooltip(*view->Root(), localized);
    auto tutorials = std::make_shared<WordGameTutorials>(std::move(services));
    // From this statement on the screen's calls reach the real tutorials. It comes last so that
    // they are complete when the first call arrives, and the moves are the final use of these
    // locals. The tap subscription goes along, so that Release can end it with the rest.
    tutorials_->Attach(std::move(tutorials), std::move(inGame), std::move(tipView), std::move(scene),
                       std::move(wordTaps));
}

} // namespace

// The installer starts without its shared object, which the first level screen creates.
std::unique_ptr<GameInstaller> MakeLevelTutorialsInstaller() {
    return std::make_unique<LevelTutorialsInstaller>();
}

} // namespace Corvella::App
