#pragma once

// The task buttons over the farm (`tasks_buttons_popup`): a transparent layer with one TaskButton, showing
// the shovel price, over the spot of every open task of the current location that has a marker there, and the
// play button of the next level. A tap on a task starts it at once (players of the segments of
// "skip_tasks_popup_if_stars_enough" with enough shovels), opens the task tab for it (enough shovels, or a
// video can pay it), or hands it to the farm, which asks for the missing shovels. On the first farm before
// any completed task only the button of "L1_GetCarpet" glows, above a dimming layer (none when that task has no
// button). The switch to the word
// game hides the popup at once, and so does a farm loaded in the meantime (its buttons were the last farm's).
//
// Layout component "TasksButtonsPopup" (besides the shared popup members): paths _taskButtonPrefab (a
// TaskButton template), _taskButtonsContainerRect (rectangle), _tutorialBlackOut (object), _playButton
// (button). Main thread only.

#include "tasks/lobby/LobbyServices.h"
#include "tasks/lobby/TaskButton.h"
#include "tasks/lobby/TasksButtonsPopupOutData.h"

#include "features/framework/product/FlowMessages.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/RectTransform.h"

#include "framework/app/IMessenger.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class TasksButtonsPopup : public Popups::GenericPopup<Popups::DummyPopupData, TasksButtonsPopupOutData>,
                          public IRecipient<WordModeChangedMessage> {
public:
    static constexpr const char* TutorialFarm = "Venice";
    static constexpr const char* TutorialTask = "L1_GetCarpet";
    static constexpr const char* SkipSegmentsKey = "skip_tasks_popup_if_stars_enough";
    static constexpr std::int32_t TutorialSortingOrder = 13;

    TasksButtonsPopup() = default;
    TasksButtonsPopup(const TasksButtonsPopup& other);

    Engine::ObjectPtr<TaskButton> _taskButtonPrefab;
    Engine::ObjectPtr<Engine::UI::RectTransform> _taskButtonsContainerRect;
    Engine::ObjectPtr<Engine::GameObject> _tutorialBlackOut;
    Engine::ObjectPtr<Engine::UI::Button> _playButton;

    void SetServices(std::shared_ptr<const LobbyServices> services) { services_ = std::move(services); }

    // Replaces the buttons of an earlier showing with one per open task that has a marker in the current
    // location.
    void SpawnButtons();
    void OnRunTaskButtonClicked(const TasksInfoData::TaskPtr& task);
    void OnPlayButtonPressed();
    bool IsNeedDownloading() const;
    void Receive(WordModeChangedMessage& message) override;

    const std::vector<Engine::ObjectPtr<TaskButton>>& Buttons() const noexcept { return buttons_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;

private:
    void ClearButtons();

    std::shared_ptr<const LobbyServices> services_;
    std::vector<Engine::ObjectPtr<TaskButton>> buttons_;
    std::vector<EventSubscription> subscriptions_;
    EventSubscription farmLoaded_;
};

} // namespace Corvella::Tillora
