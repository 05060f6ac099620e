/*
 * Builds the layer of task buttons, places each over its spot on the farm, and turns a press into
 * one of three ways to go on. OnShowing spawns the buttons first and then listens for the two
 * events that make them outdated, the switch to the word game and a newly loaded farm. Each way of
 * closing reports through TasksButtonsPopupOutData whether a task was started, and the popup's
 * action reads that to decide about the lobby's panels. Callbacks hold the popup by ObjectPtr and
 * look it up again, so one that arrives after its destruction does nothing.
 */
#include "tasks/lobby/TasksButtonsPopup.h"

#include "farm/scene/location/TaskButtonsLocations.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "tasks/lobby/ChooseTaskAction.h"

#include "platform/ui/Canvas.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

// Copies only the template's references and the services. The spawned buttons and the
// subscriptions stay with the source, so a copy starts with none and fills its own list in
// SpawnButtons.
TasksButtonsPopup::TasksButtonsPopup(const TasksButtonsPopup& other)
    : GenericPopup(other), _taskButtonPrefab(other._taskButtonPrefab),
      _taskButtonsContainerRect(other._taskButtonsContainerRect), _tutorialBlackOut(other._tutorialBlackOut),
      _playButton(other._playButton), services_(other.services_) {}

// The copy constructor took the references as they stood in the source; here each one goes through
// the clone map. A reference added to the class needs a line both here and in the copy
// constructor.
void TasksButtonsPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _taskButtonPrefab.Reset(map.Remap(_taskButtonPrefab.Get()));
    _taskButtonsContainerRect.Reset(map.Remap(_taskButtonsContainerRect.Get()));
    _tutorialBlackOut.Reset(map.Remap(_tutorialBlackOut.Get()));
    _playButton.Reset(map.Remap(_playButton.Get()));
}

void TasksButtonsPopup::Awake() {
    GenericPopup::Awake();
    const Engine::ObjectPtr<TasksButtonsPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_playButton.Get(), [self] {
        if (TasksButtonsPopup* popup = self.Get()) {
            popup->OnPlayButtonPressed();
        }
    });
}

void TasksButtonsPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                  std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    SpawnButtons();
    if (services_ && services_->Messenger) {
        MessengerExtensions::Register<WordModeChangedMessage>(*services_->Messenger, *this);
    }
    if (services_ && services_->Farms.SubscribeFarmLoaded) {
        const Engine::ObjectPtr<TasksButtonsPopup> self(this);
        farmLoaded_ = services_->Farms.SubscribeFarmLoaded([self] {
            // A popup already on its way out is left alone, so its first result stands. The false
            // in the out data says that no task was started.
            if (TasksButtonsPopup* popup = self.Get(); popup != nullptr && !popup->IsInProcessOfHiding()) {
                popup->Hide(false, std::make_shared<TasksButtonsPopupOutData>(false, nullptr),
                            Popups::PopupCloseCompleted());
            }
        });
    }
}

void TasksButtonsPopup::OnHiding() {
    GenericPopup::OnHiding();
    farmLoaded_.Dispose();
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

// Releases the same things as OnHiding, so that a popup destroyed while it is showing leaves no
// listener behind.
void TasksButtonsPopup::OnDestroy() {
    farmLoaded_.Dispose();
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
    GenericPopup::OnDestroy();
}

void TasksButtonsPopup::Receive(WordModeChangedMessage&) {
    // Set before Hide, so that the hide finds no animation time to wait for. The empty out data
    // counts as "no task started" in the popup's action.
    reverseAnimDuration = 0;
    Hide(true, std::shared_ptr<TasksButtonsPopupOutData>(), Popups::PopupCloseCompleted());
}

void TasksButtonsPopup::ClearButtons() {
    // The subscriptions belong to events inside the buttons, so they go before the buttons do.
    // Buttons that were destroyed elsewhere give null and are skipped.
    subscriptions_.clear();
    for (const auto& button : buttons_) {
        if (TaskButton* old = button.Get()) {
            Engine::Object::DestroyImmediate(old->GetGameObject());
        }
    }
    buttons_.clear();
}

bool TasksButtonsPopup::IsNeedDownloading() const {
    return services_ && services_->NeedsDownloading();
}

void TasksButtonsPopup::SpawnButtons() {
    // Runs before the check of the services, so the old buttons go even when no new ones can be
    // made.
    ClearButtons();
    if (!services_) {
        return;
    }
    const LobbyServices& s = *services_;
    const std::vector<TaskStatus> statuses = s.AvailableStatuses(std::numeric_limits<std::int32_t>::max());
    bool tutorial = false;
    bool tutorialButton = false;
    if (!IsNeedDownloading() && !statuses.empty()) {
        Engine::GameObject* location = s.CurrentLocationObject ? s.CurrentLocationObject() : nullptr;
        const TaskButtonsLocations* markers =
            location != nullptr ? location->GetComponent<TaskButtonsLocations>() : nullptr;
        const Player* player = s.PlayerOrNull();
        // The tutorial needs a known player with no completed task on the tutorial farm. Without a
        // player, or without the function that names the farm, it is off.
        tutorial = player != nullptr && player->CompletedTasks() == 0 && s.ActiveFarmType &&
                   s.ActiveFarmType() == TutorialFarm;
        Engine::UI::RectTransform* container = _taskButtonsContainerRect.Get();
        const TaskButton* prefab = _taskButtonPrefab.Get();
        for (const auto& task : s.TaskInfos(statuses, true)) {
            Engine::Vector2 spot;
            // A task without a marker in this location gets no button. Without the markers, the
            // template or the container the loop passes over every task, and the list stays empty.
            if (!task || markers == nullptr || prefab == nullptr || container == nullptr ||
                !markers->TryGetTaskButtonPosition(task->name, spot)) {
                continue;
            }
            TaskButton* button = Engine::GameObject::Instantiate(*prefab, GetGameObject());
            button->GetGameObject()->SetActive(true);
            button->GetGameObject()->SetParent(container->GetGameObject(), false);
            const Engine::Vector3 screen =
                s.WorldToScreenPoint ? s.WorldToScreenPoint(Engine::Vector3{spot.x, spot.y, 0}) : Engine::Vector3{};
            // The fallback of 1 by 1 keeps the division below defined. A camera size of 0 fails
            // the check that follows, and the button then stays where its template put it.
            const Engine::Vector2 pixels = s.CameraPixelSize ? s.CameraPixelSize() : Engine::Vector2{1, 1};
            const Engine::Vector2 size = container->Size();
            if (auto* rect = button->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
                rect != nullptr && pixels.x > 0 && pixels.y > 0) {
                // A spot outside the camera's view keeps its button at the edge, where it can still be pressed.
                const Engine::Vector2 half{std::max(0.0f, (size.x - rect->Size().x) / 2),
                                           std::max(0.0f, (size.y - rect->Size().y) / 2)};
                // Scales camera pixels to the container and moves the origin to its middle. With a
                // container 1000 wide, a camera of 2000 pixels and a button 200 wide, half.x is
                // 400: pixel 1500 gives 750 - 500 = 250, while pixel 1900 gives 450 and is held at
                // 400. The lower limit of 0 for half keeps the clamp's bounds in order when the
                // button is larger than the container.
                rect->SetAnchoredPosition({std::clamp(screen.x * size.x / pixels.x - size.x / 2, -half.x, half.x),
                                           std::clamp(screen.y * size.y / pixels.y - size.y / 2, -half.y, half.y)});
            }
            button->Init(task, s.ShovelCost(task.get()));
            button->SetTaskName(s.Text(task->name, task->description));
            const Engine::ObjectPtr<TasksButtonsPopup> self(this);
            subscriptions_.push_back(
                button->RunTaskButtonClicked.Subscribe([self](const TasksInfoData::TaskPtr& picked) {
                    if (TasksButtonsPopup* popup = self.Get()) {
                        popup->OnRunTaskButtonClicked(picked);
                    }
                }));
            if (tutorial && task->name == TutorialTask) {
                tutorialButton = true;
                button->SetGlow(true);
                button->SetTutorialTooltipActive(true);
                // A canvas of its own lets this one button be sorted apart from the rest of the
                // popup. An existing canvas is reused.
                auto* canvas = button->GetGameObject()->GetComponent<Engine::UI::Canvas>();
                if (canvas == nullptr) {
                    canvas = button->GetGameObject()->AddComponent<Engine::UI::Canvas>();
                }
                canvas->SetOverrideSorting(true);
                canvas->SetSortingLayerName("Game UI");
                canvas->SetSortingOrder(TutorialSortingOrder);
            }
            buttons_.emplace_back(button);
        }
    }
    if (Engine::GameObject* blackOut = _tutorialBlackOut.Get()) {
        // The dimming leaves only the glowing button to press: without that button it would leave none.
        blackOut->SetActive(tutorialButton);
    }
}

// With a cost of 3, a player with 5 shovels buys at once when in the skip segments, and otherwise
// gets the task tab. With 2 shovels a possible video also leads to the tab, and without one the
// farm takes over. The check for hiding drops a second tap, which could otherwise start another
// purchase.
void TasksButtonsPopup::OnRunTaskButtonClicked(const TasksInfoData::TaskPtr& task) {
    if (IsInProcessOfHiding() || !services_ || !task) {
        return;
    }
    const LobbyServices& s = *services_;
    const Player* player = s.PlayerOrNull();
    // Without a player the count is 0, so a task with a price can only go the video way or to the
    // farm.
    const std::int64_t shovels = player != nullptr ? player->Shovels() : 0;
    const std::int32_t cost = s.ShovelCost(task.get());
    const bool video = s.Has(s.CanShowVideoForTask, task->name);
    const auto funnel = Funnel::Create(std::nullopt, std::string("TasksButtonsPopup"), std::string("button_click"));
    const bool skip = s.InSegmentsOf && s.InSegmentsOf(SkipSegmentsKey);
    if (shovels >= cost && skip) {
        Hide(false, std::make_shared<TasksButtonsPopupOutData>(true, funnel), Popups::PopupCloseCompleted());
        if (s.BuyWithShovels) {
            s.BuyWithShovels(task, "lobby_choose_task");
        }
    } else if (shovels >= cost || video) {
        Hide(false, std::make_shared<TasksButtonsPopupOutData>(true, funnel), Popups::PopupCloseCompleted());
        if (s.Placements != nullptr) {
            // The second value tells the tab whether the shovels are enough, since a video alone
            // may have led here.
            s.Placements->Invoke(std::make_shared<ChooseTaskAction>(
                                     services_, nullptr, funnel,
                                     std::make_shared<ChooseTaskInData>(funnel, shovels >= cost, false, task)),
                                 0);
        }
    } else {
        // Reports false although the farm is called next: no task has started yet, so the lobby's
        // panels may come back.
        Hide(false, std::make_shared<TasksButtonsPopupOutData>(false, funnel), Popups::PopupCloseCompleted());
        if (s.BuyWithShovels) {
            s.BuyWithShovels(task, "lobby");
        }
    }
}

// Leaves the popup open; the word-mode message closes it through Receive.
void TasksButtonsPopup::OnPlayButtonPressed() {
    if (services_ && services_->PlayNextLevel) {
        services_->PlayNextLevel();
    }
}

} // namespace Corvella::Tillora
