#pragma once

// Turns presses of its buttons, or direct calls, into action-done notices for its tutorial names on a
// controller: its fixed one, else the one the game mode picks (the farm's on the farm, the level's in a
// level, none elsewhere). Main thread only.

#include "story/tutorials/TutorialNamesEnum.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Story {

class InGameTutorialController;

class TutorialActionDoneNotificator {
public:
    using ControllerForMode = std::function<InGameTutorialController*()>;

    // Scene settings.
    std::vector<TutorialNamesEnum> relatedTutorialName;
    std::vector<Engine::UI::Button*> relatedButtons;
    std::shared_ptr<InGameTutorialController> inGameTutorialController;
    // The controller of the current game mode, used without a fixed one.
    ControllerForMode controllerForMode;

    // Listens to the present buttons / stops listening.
    void OnEnable();
    void OnDisable();

    void TutorialEventTriggered();
    void TutorialEventTriggered(InGameTutorialController* controller);

private:
    std::vector<EventSubscription> clicks_;
};

} // namespace Corvella::Story
