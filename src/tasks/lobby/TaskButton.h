#pragma once

// The button over a task's spot on the farm: the task's shovel price and name, a press that raises
// RunTaskButtonClicked, the glow of the farm tutorial and its tooltip. Every field is set by the button's
// template and may be missing (that part is then skipped). Layout component "TaskButton" {_runTaskButton,
// _taskCostText, _taskNameText, _tutorialTooltip: paths; _glowMaterial: material name}.

#include "farm/data/TasksInfoData.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class TaskButton : public Engine::Behaviour {
public:
    TaskButton() = default;
    TaskButton(const TaskButton& other);

    Engine::ObjectPtr<Engine::UI::Button> _runTaskButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _taskCostText;
    // The task's shown name (its description), for players who read the screen as text.
    Engine::ObjectPtr<Engine::UI::TextLabel> _taskNameText;
    std::string _glowMaterial = "glow";
    Engine::ObjectPtr<Engine::GameObject> _tutorialTooltip;

    // Takes the task and its price: the object is named after the task, the price shows in decimal, a press
    // of the button raises RunTaskButtonClicked.
    void Init(TasksInfoData::TaskPtr task, std::int32_t taskCost);
    void SetTaskName(const std::string& shownName);
    void SetGlow(bool on);
    void SetTutorialTooltipActive(bool state);
    // The press of the button.
    void Press();

    Event<const TasksInfoData::TaskPtr&> RunTaskButtonClicked;

    const TasksInfoData::TaskPtr& TaskInfo() const noexcept { return taskInfo_; }
    std::int32_t TaskCost() const noexcept { return taskCost_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    TasksInfoData::TaskPtr taskInfo_;
    std::int32_t taskCost_ = 0;
    bool wired_ = false;
};

} // namespace Corvella::Tillora
