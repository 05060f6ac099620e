#include "app/compose/FarmTutorialsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IFarmTutorials.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/PlayGameTutorialStrategies.h"
#include "app/root/AM.h"
#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/GenericICompletion.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/PinchZoomStoryCamera.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "framework/app/DelegateAction.h"
#include "framework/app/MessengerExtensions.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "player/profile/Player.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/PopupManagerTutorialShower.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"
#include "story/tutorials/TutorialOverlayTools.h"
#include "story/tutorials/TutorialPopup.h"
#include "story/tutorials/strategies/ButtonArrowTutorialStrategy.h"
#include "story/tutorials/strategies/ChangeTileTutorialStrategy.h"
#include "story/tutorials/strategies/CountyFairToVillaTransitionTutorialStrategy.h"
#include "story/tutorials/strategies/DictionaryTutorialStrategy.h"
#include "story/tutorials/strategies/RechoiceTutorialStrategy.h"
#include "story/tutorials/strategies/TasksTutorialStrategy.h"
#include "story/tutorials/strategies/WordGameIntroTutorialStrategy.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLettersMessage.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

constexpr const char* TutorialPopupLayout = "game_tutorial_popup";

// The farm's sorting registry as the tutorials lift objects: the one registered with the application root, while
// it lives.
class FarmTutorialSorting final : public Story::ITutorialSorting {
public:
    void SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) override {
        if (Tillora::SortingController* sorting = AM::SortingController()) {
            sorting->SetLayer(layerName, order, objectName);
        }
    }
    void Restore() override {
        if (Tillora::SortingController* sorting = AM::SortingController()) {
            sorting->Restore();
        }
    }
};

// The farm's tutorial popup. The tasks tutorial starts as the lobby comes back after a level, while the level's
// reward is still queued or shown: its popup waits for the queued placements to run and for every open popup to
// close, so that it dims the lobby and lifts the tasks button rather than covering what the player still has
// to close. The popup's continue button tells the re-choice tutorial (the one that shows it) to go on.
class FarmTutorialPopupShower final : public Story::ITutorialPopupShower,
                                      public std::enable_shared_from_this<FarmTutorialPopupShower> {
public:
    FarmTutorialPopupShower(std::function<Tillora::PlacementCollection*()> placements,
                            Story::TutorialActionDoneNotificator::ControllerForMode tutorials)
        : placements_(std::move(placements)) {
        continue_.relatedTutorialName = {Story::TutorialNamesEnum::Rechoices};
        continue_.controllerForMode = std::move(tutorials);
    }
    ~FarmTutorialPopupShower() override { continue_.OnDisable(); }

    void ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) override {
        // A newer request replaces one still waiting.
        const std::uint64_t request = ++request_;
        waiting_.Dispose();
        const std::weak_ptr<FarmTutorialPopupShower> listener = weak_from_this();
        onShowing = [listener, onShowing = std::move(onShowing)](Story::ITutorialOverlay* overlay) {
            if (const auto self = listener.lock()) {
                self->ListenToContinue(overlay);
            }
            if (onShowing) {
                onShowing(overlay);
            }
        };
        if (!isTaskTutorial) {
            shower_.ShowTutorialPopup(false, std::move(onShowing));
            return;
        }
        Tillora::PlacementCollection* placements = placements_ ? placements_() : nullptr;
        if (!placements || !placements->IsBusy()) {
            ShowOncePopupsClosed(request, std::move(onShowing));
            return;
        }
        const std::weak_ptr<FarmTutorialPopupShower> weak = weak_from_this();
        placements->Invoke(AsyncAction::FromDelegate([weak, request, onShowing](const CancellationToken&) {
                               if (const auto self = weak.lock()) {
                                   self->ShowOncePopupsClosed(request, onShowing);
                               }
                           }),
                           LowestPriority);
    }

private:
    static constexpr std::int32_t LowestPriority = std::numeric_limits<std::int32_t>::min();

    static bool PopupsOpen() {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->HasActivePopups();
    }

    // The popup may be built again for each show: its continue button is listened to anew.
    void ListenToContinue(Story::ITutorialOverlay* overlay) {
        continue_.OnDisable();
        const auto* tools = dynamic_cast<const Story::TutorialOverlayTools*>(overlay);
        continue_.relatedButtons = {tools ? tools->parts._tutorialNextButton.Get() : nullptr};
        continue_.OnEnable();
    }

    void ShowOncePopupsClosed(std::uint64_t request, Showing onShowing) {
        if (request != request_) {
            return;
        }
        if (!PopupsOpen()) {
            shower_.ShowTutorialPopup(true, std::move(onShowing));
            return;
        }
        const std::weak_ptr<FarmTutorialPopupShower> weak = weak_from_this();
        waiting_ = Popups::PopupManager::PopUpClosed().Subscribe(
            [weak, request, onShowing = std::move(onShowing)](Popups::PopupID) {
                const auto self = weak.lock();
                if (!self || request != self->request_ || PopupsOpen()) {
                    return;
                }
                self->waiting_.Dispose();
                self->shower_.ShowTutorialPopup(true, onShowing);
            });
    }

    std::function<Tillora::PlacementCollection*()> placements_;
    Story::PopupManagerTutorialShower shower_;
    Story::TutorialActionDoneNotificator continue_;
    EventSubscription waiting_;
    std::uint64_t request_ = 0;
};

// The lobby's tasks button: lifted, its canvas sorts on its own above the tutorial's dimming and a press tells
// the farm's tutorials that the awaited action was done; put back, it sorts with the lobby again.
class LobbyTasksButton final : public Story::ITasksTutorialFarm {
public:
    LobbyTasksButton(std::function<Engine::GameObject*()> button,
                     std::weak_ptr<Story::InGameTutorialController> tutorials)
        : button_(std::move(button)) {
        notificator_.relatedTutorialName = {Story::TutorialNamesEnum::Tasks};
        notificator_.controllerForMode = [tutorials = std::move(tutorials)] { return tutorials.lock().get(); };
    }
    ~LobbyTasksButton() override { notificator_.OnDisable(); }

    bool HasTasksButton() const override {
        Engine::GameObject* button = button_();
        return button != nullptr && button->ActiveInHierarchy();
    }
    Engine::Vector3 TasksButtonPosition() const override {
        Engine::GameObject* button = button_();
        return button && button->GetTransform() ? button->GetTransform()->Position() : Engine::Vector3{};
    }
    bool SetTasksButtonCanvasLayer(const std::string& layer) override {
        Engine::GameObject* button = button_();
        auto* canvas = button && button->ActiveInHierarchy() ? button->GetComponent<Engine::UI::Canvas>() : nullptr;
        if (!canvas) {
            return false;
        }
        if (layer == "Tutorial") {
            if (!lifted_) {
                lifted_ = Sorting{.overrideSorting = canvas->OverrideSorting(), .layer = canvas->SortingLayerName()};
            }
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(layer);
            notificator_.OnDisable();
            notificator_.relatedButtons = {button->GetComponent<Engine::UI::Button>()};
            notificator_.OnEnable();
            return true;
        }
        // Back with the lobby: the sorting it had before the lift.
        notificator_.OnDisable();
        if (lifted_) {
            canvas->SetOverrideSorting(lifted_->overrideSorting);
            canvas->SetSortingLayerName(lifted_->layer);
            lifted_.reset();
        } else {
            canvas->SetSortingLayerName(layer);
        }
        return true;
    }

private:
    struct Sorting {
        bool overrideSorting = false;
        std::string layer;
    };

    std::function<Engine::GameObject*()> button_;
    Story::TutorialActionDoneNotificator notificator_;
    std::optional<Sorting> lifted_;
};

// The farm around a re-choice; every hook may find its object gone. While the player may re-choose, the close
// of the choices popup is the end of the re-choice that the tutorial waits for.
class FarmRechoiceTargets final : public Story::IRechoiceTutorialFarm {
public:
    std::function<std::string()> userName;
    std::function<Story::IPinchZoom*()> camera;
    // Rolls the active farm's camera to its spot of that id, then calls `rolled`; false without such a spot.
    std::function<bool(const std::string& id, std::function<void()> rolled)> rollToSpot;
    std::function<Tillora::Rechoice::ChangeChoiceController*()> rechoice;
    // Tells the farm's tutorials that the re-choice ended.
    std::function<void()> rechoiceEnded;
    std::shared_ptr<Logging::ILogger> logger;

    std::string UserName() const override { return userName ? userName() : std::string(); }
    bool RollCameraToSpot(const std::string& spotName, std::function<void()> rolled) override {
        if (spotName.empty() || !rollToSpot || !rollToSpot(spotName, std::move(rolled))) {
            return false;
        }
        if (logger) {
            logger->LogInformation("The re-choice tutorial rolls the farm camera to {Spot}", spotName);
        }
        return true;
    }
    void SetCameraGestures(bool on) override {
        if (Story::IPinchZoom* zoom = camera ? camera() : nullptr) {
            zoom->SetIsPinchOn(on);
        }
    }
    void SetForceEnableRechoice(bool on) override {
        if (auto* controller = rechoice ? rechoice() : nullptr) {
            controller->ForceEnableRechoice = on;
        }
        choicesClosed_.Dispose();
        if (on) {
            choicesClosed_ = Popups::PopupManager::PopUpClosed().Subscribe([ended = rechoiceEnded](Popups::PopupID id) {
                if (id == Popups::PopupID::choices && ended) {
                    ended();
                }
            });
        }
    }
    void CompleteRechoice() override {
        if (auto* controller = rechoice ? rechoice() : nullptr) {
            controller->SetCompleted();
        }
    }

private:
    EventSubscription choicesClosed_;
};

// The county fair's hand-over shows no pictures of its own.
class NoTransitionImages final : public Story::ICountyFairTransitionImages {
public:
    void Load(const std::string&, const std::string&) override {}
    void Release() override {}
};

// The farm's strategies (Tasks, Rechoices, Moves, Shuffle, CountyFairComplete) on the farm's tutorial controller,
// before its Init.
void RegisterFarmStrategies(const std::weak_ptr<PlayGame>& weak, Story::InGameTutorialController& controller,
                            const Story::TutorialStrategyServices& services) {
    std::weak_ptr<Story::InGameTutorialController> farmController = controller.weak_from_this();
    auto tasksButton = std::make_shared<LobbyTasksButton>(
        [weak]() -> Engine::GameObject* {
            const auto self = weak.lock();
            LobbyScreen* screen = self ? FoundLobbyScreen() : nullptr;
            return screen ? screen->FindPart("BottomBar/TasksButton") : nullptr;
        },
        farmController);
    auto tasksTutorial = std::make_shared<Story::TasksTutorialStrategy>(tasksButton, farmController);
    // The lobby is laid out in screen units: the arrow stands clear above the tasks button.
    tasksTutorial->arrowOffsetFirstStep = 140.0f;
    AddTutorialStrategy(controller, services, std::move(tasksTutorial),
                        {"InGameTutorial.Tasks.FirstStep", "InGameTutorial.Tasks.SecondStep"});

    auto farm = std::make_shared<FarmRechoiceTargets>();
    farm->userName = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->UserName() : std::string();
    };
    // The story layer's camera over the farm on screen.
    farm->camera = [weak]() -> Story::IPinchZoom* {
        AM* root = weak.lock() ? AM::AliveInstance() : nullptr;
        return root ? root->GetService<Tillora::PinchZoomStoryCamera>().get() : nullptr;
    };
    farm->rechoice = [weak]() -> Tillora::Rechoice::ChangeChoiceController* {
        const auto self = weak.lock();
        return self && FoundFarmRechoice() ? FoundFarmRechoice()->Controller() : nullptr;
    };
    // The spot of a task (its object's) or one of the farm's named camera spots.
    farm->rollToSpot = [weak](const std::string& id, std::function<void()> rolled) {
        const auto self = weak.lock();
        FarmScene* scene = self ? FoundFarmScene() : nullptr;
        Tillora::PinchZoom* zoom = scene ? scene->FindPinchZoom() : nullptr;
        if (!zoom) {
            return false;
        }
        Tillora::CameraLocationObjectSettings spot;
        Tillora::FarmController* farmController = scene->Controller();
        Engine::GameObject* farms = scene->FarmsRoot();
        Tillora::CamLocationHolder* spots =
            farms ? farms->GetComponentInChildren<Tillora::CamLocationHolder>(true) : nullptr;
        if (!(farmController && farmController->TryGetCameraObject(id, spot)) &&
            !(spots && spots->TryGetCamPosition(id, spot))) {
            return false;
        }
        zoom->RollCamera(spot, Tillora::GenericICompletion::Create(std::move(rolled)));
        return true;
    };
    farm->logger = services.Logger;
    farm->rechoiceEnded = [farmController] {
        if (const auto tutorials = farmController.lock()) {
            tutorials->TutorialTriggerActionHandler(
                Story::TutorialNames::ToString(Story::TutorialNamesEnum::Rechoices));
        }
    };
    auto rechoiceTutorial = std::make_shared<Story::RechoiceTutorialStrategy>(farm);
    // Every farm has an overview spot: the tutorial looks at the whole farm.
    rechoiceTutorial->taskName = "overview";
    AddTutorialStrategy(controller, services, std::move(rechoiceTutorial),
                        {"Welcome back, %%name%%!", "Every choice you make shapes the farm.",
                         "Changed your mind about one?", "You can pick again at any time.",
                         "Tap the choice to pick another look, %%name%%.", "A new look for the farm!",
                         "Re-choices cost a little, but the first one is on us.",
                         "Have fun restoring the farm, %%name%%!", ""});

    // The moves and shuffle buttons belong to the level: the farm shows neither, so these tutorials end as they
    // start, with a logged error, rather than dim the farm with nothing to press.
    AddTutorialStrategy(
        controller, services,
        std::make_shared<Story::MovesTutorialStrategy>(Story::TutorialButtonTarget{
            .position = [] { return Engine::Vector3{}; }, .sortingName = "MovesButton", .shown = [] { return false; }}),
        {"Your moves: each word you play uses one."});
    AddTutorialStrategy(controller, services,
                        std::make_shared<Story::ShuffleTutorialStrategy>(
                            Story::TutorialButtonTarget{.position = [] { return Engine::Vector3{}; },
                                                        .sortingName = "ShuffleButton",
                                                        .shown = [] { return false; }}),
                        {"Stuck? Shuffle the letters."});
    AddTutorialStrategy(
        controller, services,
        std::make_shared<Story::CountyFairToVillaTransitionTutorialStrategy>(std::make_shared<NoTransitionImages>()));
}

// What the farm's tutorial strategies reach: the tutorial popup, the farm's sorting, delayed calls, texts.
Story::TutorialStrategyServices FarmStrategyServices(const std::weak_ptr<PlayGame>& weak,
                                                     std::shared_ptr<Logging::ILogger> logger) {
    return Story::TutorialStrategyServices{
        .Popups = std::make_shared<FarmTutorialPopupShower>(
            [weak]() -> Tillora::PlacementCollection* {
                const auto self = weak.lock();
                return self ? self->Data()->Placements().get() : nullptr;
            },
            [weak]() -> Story::InGameTutorialController* {
                const auto self = weak.lock();
                return self && FoundFarmTasks() ? FoundFarmTasks()->VistaraInGameTutorialController().get() : nullptr;
            }),
        .Sorting = std::make_shared<FarmTutorialSorting>(),
        .CallAfter =
            [](float seconds, std::function<void()> callback) {
                Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
            },
        .Localized =
            [weak](const std::string& key, const std::string& fallback) {
                const auto self = weak.lock();
                std::string value;
                if (self && self->Data()->Texts() && self->Data()->Texts()->TryGetString(key, value) &&
                    !value.empty()) {
                    return value;
                }
                return fallback;
            },
        .Logger = std::move(logger),
        .SetTutorialWatched = nullptr};
}

class FarmTutorials final : public IFarmTutorials {
public:
    FarmTutorials(std::weak_ptr<PlayGame> game, std::shared_ptr<Logging::ILogger> logger)
        : game_(std::move(game)), logger_(std::move(logger)) {}

    void Connect(Story::StoryCommandServices& services) override {
        const auto game = game_.lock();
        FarmTaskServices* farmTasks = game ? FoundFarmTasks() : nullptr;
        const std::shared_ptr<Story::InGameTutorialController> inGame =
            farmTasks ? farmTasks->VistaraInGameTutorialController() : nullptr;
        const std::weak_ptr<Story::InGameTutorialController> weak = inGame;
        services.InGameTutorials = [weak] { return weak.lock(); };
        // The farm's own tutorials (tasks, re-choices, moves, shuffle, the farm transition) are known before its
        // controller starts; once per controller.
        if (inGame && !inGame->FindStrategy("Tasks")) {
            RegisterFarmStrategies(game_, *inGame, FarmStrategyServices(game_, logger_));
            inGame->Init();
        }
        // Objects a tutorial lifts go to the "Tutorial" sorting layer, above the overlay and every popup.
        if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
            ui->SetSortingLayers({"Default", "Tutorial"});
        }
    }

private:
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Logging::ILogger> logger_;
};

class FarmTutorialsInstaller final : public GameInstaller {
public:
    void InstallLevelServices(GameInstall& install) override {
        tutorials_ = std::make_shared<FarmTutorials>(install.Game(), install.Logger("Tutorials"));
        install.Register<IFarmTutorials>(tutorials_);
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [more = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
            Story::TutorialPopup::Register(loader);
            listed.push_back({Popups::PopupID::game_tutorial, TutorialPopupLayout});
        };
    }

private:
    std::shared_ptr<FarmTutorials> tutorials_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeFarmTutorialsInstaller() {
    return std::make_unique<FarmTutorialsInstaller>();
}

} // namespace Corvella::App
