#pragma once

// The in-level tutorials as the level screen starts them: the check run when the board is ready, a tutorial
// started by name, the notice that the action a tutorial waits for was done, and whether (and which) one runs
// now. No tutorial subsystem is built yet; NoWordGameTutorials (in WordGameStandIns.h) runs none.

#include <string>

namespace Corvella::Tillora {

class IWordGameTutorials {
public:
    virtual ~IWordGameTutorials() = default;
    // The board is ready for input: start what the level calls for.
    virtual void CheckTutorials() = 0;
    virtual bool IsTutorialRequired(const std::string& name) const = 0;
    virtual void TutorialStart(const std::string& name) = 0;
    // The awaited action of the running tutorial step was done (an accepted word).
    virtual void OnTutorialActionDone() = 0;
    // An in-level tutorial is running, and its name ("" when none runs).
    virtual bool IsTutorialActive() const = 0;
    virtual std::string ActiveTutorialName() const = 0;
};

} // namespace Corvella::Tillora
