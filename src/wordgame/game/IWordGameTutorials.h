#pragma once

// The in-level tutorials as the level screen starts them: the check run when the board is ready, a tutorial
// started by name, and the notice that the action a tutorial waits for was done. No tutorial subsystem is
// built yet; NoWordGameTutorials (in WordGameStandIns.h) runs none.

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
};

} // namespace Corvella::Tillora
