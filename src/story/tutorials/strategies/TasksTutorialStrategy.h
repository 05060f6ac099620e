#pragma once

// The farm's tasks tutorial (after level 5): the popup with the tasks in-data dims the screen, the arrow points
// down at the tasks button, which is lifted onto the "Tutorial" layer; the next action puts it back and ends
// the tutorial. A screen without its tasks button ends the tutorial at once with a logged error (nothing stays
// dimmed). As a completion it starts itself on the farm's controller. Main thread only.

#include "framework/core/ICompletionAware.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/strategies/IFarmTutorialTargets.h"

#include <memory>

namespace Corvella::Story {

class TasksTutorialStrategy final : public AInGameTutorialStrategy, public ICompletionAware {
public:
    static constexpr const char* FirstTextFallback = "Unveil your family story & win unique prizes";
    static constexpr const char* SecondTextFallback = "Tap to complete this task";

    TasksTutorialStrategy(std::shared_ptr<ITasksTutorialFarm> farm,
                          std::weak_ptr<InGameTutorialController> farmController);

    float _secondTextOffset = 500.0f;
    float arrowOffsetFirstStep = 1.2f;

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    void OnTutorialPopupShowing() override;
    void ShowSecondDialog();
    void SetCompleted() override;

private:
    std::string Text(std::size_t index, const char* fallback) const;
    // The tasks button could not be lifted: the tutorial ends and its popup goes.
    void EndWithoutTasksButton();

    std::shared_ptr<ITasksTutorialFarm> farm_;
    std::weak_ptr<InGameTutorialController> farmController_;
};

} // namespace Corvella::Story
