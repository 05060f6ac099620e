#pragma once

// What the farm controller asks of the lobby's farm UI controller: the tasks-button indicator, the star
// counter and the opening screen over the farm (fading it in and out, its text, hiding it). The lobby's farm
// UI controller implements it; while the game has none the farm controller is given null and skips the calls.
// Main thread only.

#include <functional>
#include <string>

namespace Corvella::Tillora {

class IVistaraUIController {
public:
    virtual ~IVistaraUIController() = default;

    virtual void UpdateTasksButtonIndicator() = 0;
    virtual void UpdateStarsText() = 0;
    virtual void DisableOpeningScreen() = 0;
    // Fades the opening screen away over the seconds; `done` (may be empty) runs when it has faded.
    virtual void FadeIn(float seconds, std::function<void()> done) = 0;
    // Fades the opening screen in over the farm.
    virtual void FadeOut(float seconds) = 0;
    virtual void SetFadeText(const std::string& text) = 0;
};

} // namespace Corvella::Tillora
