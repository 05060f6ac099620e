/*
 * Keeps one click subscription per present button while enabled and turns each click into one
 * notice per configured tutorial name.
 */
#include "story/tutorials/TutorialActionDoneNotificator.h"

#include "story/tutorials/InGameTutorialController.h"

namespace Corvella::Story {

void TutorialActionDoneNotificator::OnEnable() {
    // Dropping the old subscriptions first keeps a repeated OnEnable from sending every notice
    // twice.
    clicks_.clear();
    for (Engine::UI::Button* button : relatedButtons) {
        if (button != nullptr) {
            clicks_.push_back(button->OnClick().Subscribe([this] { TutorialEventTriggered(); }));
        }
    }
}

void TutorialActionDoneNotificator::OnDisable() {
    clicks_.clear();
}

void TutorialActionDoneNotificator::TutorialEventTriggered() {
    TutorialEventTriggered(inGameTutorialController.get());
}

void TutorialActionDoneNotificator::TutorialEventTriggered(InGameTutorialController* controller) {
    // The mode's controller is asked for at each trigger, not stored, so a change of mode takes
    // effect with the next click.
    if (controller == nullptr && controllerForMode) {
        controller = controllerForMode();
    }
    if (controller == nullptr) {
        return;
    }
    // A copy: a notice may end the tutorial, and its end may change this notificator's settings.
    const std::vector<TutorialNamesEnum> names = relatedTutorialName;
    for (const TutorialNamesEnum name : names) {
        controller->TutorialTriggerActionHandler(TutorialNames::ToString(name));
    }
}

} // namespace Corvella::Story
