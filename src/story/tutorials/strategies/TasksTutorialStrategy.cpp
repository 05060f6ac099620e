/*
 * Points at the farm's tasks button and lifts it while the popup is up. NextStep(0) checks for the
 * button before asking for the popup, and the popup callback does the lift, since the button may
 * have gone in between. NextStep(1) puts the canvas back on "Game UI", ends the tutorial and hides
 * the popup. Standard exceptions in the steps are logged and not passed on to the caller.
 */
#include "story/tutorials/strategies/TasksTutorialStrategy.h"

#include <exception>

namespace Corvella::Story {

TasksTutorialStrategy::TasksTutorialStrategy(std::shared_ptr<ITasksTutorialFarm> farm,
                                             std::weak_ptr<InGameTutorialController> farmController)
    : farm_(std::move(farm)), farmController_(std::move(farmController)) {
    inGameTutorialName = TutorialNamesEnum::Tasks;
}

void TasksTutorialStrategy::StartTutorial() {
    try {
        AInGameTutorialStrategy::StartTutorial();
        NextStep(0);
    } catch (const std::exception& error) {
        Log().LogError("The tasks tutorial could not start: {Error}", std::string(error.what()));
    }
}

void TasksTutorialStrategy::TutorialActionDoneHandler() {
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

std::string TasksTutorialStrategy::Text(std::size_t index, const char* fallback) const {
    // A missing list entry becomes an empty key, passed on together with the fallback.
    return Localized(index < tutorialsTextList_.size() ? tutorialsTextList_[index] : std::string(), fallback);
}

void TasksTutorialStrategy::OnTutorialPopupShowing() {
    ITutorialOverlay* popup = tutorialPopup_;
    if (!popup) {
        return;
    }
    popup->TurnOnActionBlocker(true);
    // Without a farm the arrow is given a default-constructed position.
    const Engine::Vector3 button = farm_ ? farm_->TasksButtonPosition() : Engine::Vector3{};
    popup->ShowArrow(button.x, button.y, button.z, Direction::Down, arrowOffsetFirstStep);
    popup->SetTutorialInfo(false, false, false);
    popup->SetTutorialTextInfo(Text(0, FirstTextFallback), 890.0f, TutorialTextAnchor::BottomCenter);
    popup->ShowHand(false, {});
    popup->ShowNextButton(false);
}

void TasksTutorialStrategy::NextStep(std::int32_t newStep) {
    try {
        if (newStep == 0) {
            if (!farm_ || !farm_->HasTasksButton()) {
                Log().LogError("The tasks tutorial found no tasks button on the screen: it ends");
                EndTutorialImmediateAndDelayed();
                return;
            }
            std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
            ShowTutorialPopup(
                [weak](ITutorialOverlay*) {
                    auto self = std::static_pointer_cast<TasksTutorialStrategy>(weak.lock());
                    // The step check comes before the lift because the callback may run late:
                    // lifting after step 1 would leave the button on "Tutorial" with nothing to
                    // put it back. farm_ needs no check of its own, as step 0 returns early when
                    // it is null.
                    if (self && self->isTutorialActive_ && self->tutorialStep_ == 0 &&
                        !self->farm_->SetTasksButtonCanvasLayer("Tutorial")) {
                        self->EndWithoutTasksButton();
                    }
                },
                true);
        } else if (newStep == 1) {
            if (farm_) {
                // The result is ignored: if the button has gone, there is no canvas to put back
                // and the tutorial still ends.
                farm_->SetTasksButtonCanvasLayer("Game UI");
            }
            EndTutorialImmediateAndDelayed();
            HideTutorialPopup();
        }
    } catch (const std::exception& error) {
        Log().LogError("The tasks tutorial failed at step {Step}: {Error}", newStep, std::string(error.what()));
    }
}

void TasksTutorialStrategy::EndWithoutTasksButton() {
    Log().LogError("The tasks tutorial found no tasks button to lift: it ends");
    // The popup is still being shown: it goes once its showing is over.
    std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    const auto end = [weak] {
        auto self = std::static_pointer_cast<TasksTutorialStrategy>(weak.lock());
        // The tutorial may have ended between scheduling and running, so an inactive one is not
        // ended a second time.
        if (self && self->isTutorialActive_) {
            self->EndTutorialImmediateAndDelayed();
            self->HideTutorialPopup();
        }
    };
    // A zero delay hands the ending to the scheduler; without a scheduler it runs right here,
    // inside the popup callback.
    if (services_.CallAfter) {
        services_.CallAfter(0.0f, end);
    } else {
        end();
    }
}

void TasksTutorialStrategy::ShowSecondDialog() {
    // Changes only the text and info of a popup that is already held; tutorialStep_ stays as it
    // is.
    if (ITutorialOverlay* popup = tutorialPopup_) {
        popup->SetTutorialInfo(false, false, false);
        popup->SetTutorialTextInfo(Text(1, SecondTextFallback), _secondTextOffset, TutorialTextAnchor::None);
    }
}

void TasksTutorialStrategy::SetCompleted() {
    // Unlike a completion that ends something, this one asks the controller to start the tutorial
    // by its name. The controller is held weakly, so once it is gone the call does nothing.
    if (std::shared_ptr<InGameTutorialController> controller = farmController_.lock()) {
        controller->TutorialStartCommand(InGameTutorialName(), nullptr, nullptr);
    }
}

} // namespace Corvella::Story
