/*
 * Shows one task's name and cost, and turns a press into RunTaskButtonClicked carrying the task
 * last given to Init.
 */
#include "tasks/lobby/TaskButton.h"

#include "platform/ui/Image.h"

namespace Corvella::Tillora {

// The task, its cost and wired_ are left out: with wired_ copied as true, Init would never attach
// a listener to the clone's own button.
TaskButton::TaskButton(const TaskButton& other)
    : Engine::Behaviour(other), _runTaskButton(other._runTaskButton), _taskCostText(other._taskCostText),
      _taskNameText(other._taskNameText), _glowMaterial(other._glowMaterial), _tutorialTooltip(other._tutorialTooltip) {
}

// Points the copied references at the clone's own objects; _glowMaterial is a name and needs no
// remapping.
void TaskButton::OnCloned(const Engine::CloneMap& map) {
    _runTaskButton.Reset(map.Remap(_runTaskButton.Get()));
    _taskCostText.Reset(map.Remap(_taskCostText.Get()));
    _taskNameText.Reset(map.Remap(_taskNameText.Get()));
    _tutorialTooltip.Reset(map.Remap(_tutorialTooltip.Get()));
}

void TaskButton::Init(TasksInfoData::TaskPtr task, std::int32_t taskCost) {
    taskInfo_ = std::move(task);
    taskCost_ = taskCost;
    // A null task keeps the object's old name, while the cost is still shown.
    if (taskInfo_) {
        GetGameObject()->SetName(taskInfo_->name);
    }
    if (Engine::UI::TextLabel* text = _taskCostText.Get()) {
        text->SetText(std::to_string(taskCost));
    }
    // Init may run many times but adds one listener. wired_ is set only when a button exists, and
    // Press reads taskInfo_ at click time, so a new task needs no rewiring.
    if (Engine::UI::Button* button = _runTaskButton.Get(); button != nullptr && !wired_) {
        wired_ = true;
        const Engine::ObjectPtr<TaskButton> self(this);
        button->OnClick().AddListener([self] {
            if (TaskButton* taskButton = self.Get()) {
                taskButton->Press();
            }
        });
    }
}

void TaskButton::SetTaskName(const std::string& shownName) {
    if (Engine::UI::TextLabel* text = _taskNameText.Get()) {
        text->SetText(shownName);
    }
}

void TaskButton::Press() {
    RunTaskButtonClicked.Raise(taskInfo_);
}

void TaskButton::SetGlow(bool on) {
    if (auto* image = GetComponent<Engine::UI::Image>()) {
        if (on) {
            image->SetMaterialName(_glowMaterial);
        } else {
            image->SetMaterialName(std::string());
        }
    }
}

void TaskButton::SetTutorialTooltipActive(bool state) {
    if (Engine::GameObject* tooltip = _tutorialTooltip.Get()) {
        tooltip->SetActive(state);
    }
}

} // namespace Corvella::Tillora
