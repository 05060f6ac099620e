#pragma once

// The level screen's steps of a level start, as the game manager's word game (GameModes.cpp) runs them.

#include <cstdint>

namespace Corvella::App {

// A loaded level screen, as the game manager starts its level.
class ILoadedWordGameScreen {
public:
    virtual ~ILoadedWordGameScreen() = default;
    // Registers the screen's moves controller and out-of-moves controller with the application.
    virtual void RegisterControllers() = 0;
    // Shows the screen object.
    virtual void Activate() = 0;
    // Initialises the screen frame's UIController.
    virtual void InitializeUIController() = 0;
    // Starts the saga level (no life, HUD shown); not awaited.
    virtual void StartSagaLevel(std::int32_t level) = 0;
    // The frame's play path: with the lives' permission the next main (or daily-chase) level starts at a life's
    // cost and the answer is true; otherwise the out-of-lives popup opens and the answer is false.
    virtual bool OnMainScreenPlayClicked() = 0;
    virtual void ShowHud() = 0;
};

} // namespace Corvella::App
