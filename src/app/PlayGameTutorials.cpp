// The tutorials of the game: the tutorial popup on the game's popup manager, the farm's in-game tutorial
// controller handed to the story commands and the game manager, and what the farm's tutorial strategies reach
// (the tutorial popup, the farm's sorting registry, delayed calls, texts).

#include "app/FarmTaskServices.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"

#include "farm/scene/SortingController.h"
#include "framework/app/DelegateAction.h"
#include "placements/PlacementCollection.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/PopupManagerTutorialShower.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"
#include "story/tutorials/TutorialOverlayTools.h"
#include "story/tutorials/TutorialPopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/ui/UISystem.h"

#include <cstdint>
#include <functional>
#include <limits>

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

} // namespace

std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::WithTutorialPopups(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)> more) {
    return [more = std::move(more)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        if (more) {
            more(loader, listed);
        }
        Story::TutorialPopup::Register(loader);
        listed.push_back({Popups::PopupID::game_tutorial, TutorialPopupLayout});
    };
}

void PlayGame::ConnectTutorials(Story::StoryCommandServices& services) {
    const std::shared_ptr<Story::InGameTutorialController> inGame =
        farmTasks_ ? farmTasks_->VistaraInGameTutorialController() : nullptr;
    const std::weak_ptr<Story::InGameTutorialController> weak = inGame;
    services.InGameTutorials = [weak] { return weak.lock(); };
    // The farm's own tutorials (tasks, re-choices, moves, shuffle, the farm transition) are known before its
    // controller starts; once per controller.
    if (inGame && !inGame->FindStrategy("Tasks")) {
        RegisterFarmTutorialStrategies(*inGame, FarmTutorialStrategyServices());
        inGame->Init();
    }
    // Objects a tutorial lifts go to the "Tutorial" sorting layer, above the overlay and every popup.
    if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
        ui->SetSortingLayers({"Default", "Tutorial"});
    }
}

Story::TutorialStrategyServices PlayGame::FarmTutorialStrategyServices() {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    return Story::TutorialStrategyServices{
        .Popups = std::make_shared<FarmTutorialPopupShower>(
            [weak]() -> Tillora::PlacementCollection* {
                const auto self = weak.lock();
                return self ? self->placements_.get() : nullptr;
            },
            [weak]() -> Story::InGameTutorialController* {
                const auto self = weak.lock();
                return self && self->farmTasks_ ? self->farmTasks_->VistaraInGameTutorialController().get() : nullptr;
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
                if (self && self->localization_ && self->localization_->TryGetString(key, value) && !value.empty()) {
                    return value;
                }
                return fallback;
            },
        .Logger = context_.LoggerFactory->CreateLogger("Tutorials"),
        .SetTutorialWatched = nullptr};
}

} // namespace Corvella::App
