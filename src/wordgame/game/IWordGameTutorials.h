#pragma once

// The in-level tutorials as the level screen starts them: the check run when the board is ready, a tutorial
// started by name, the notice that the action a tutorial waits for was done, and whether (and which) one runs
// now, and the booster bar's booster tutorials. The level's tutorials (wordgame/tutorials' WordGameTutorials)
// implement it; NoWordGameTutorials (in WordGameStandIns.h) runs none.

#include "player/skus/SkuId.h"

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
    // The booster bar's tutorial of a booster (the hammer, the fireworks, the woodpecker or the bomb), started
    // from its button; nothing by default.
    virtual void ShowBoosterTutorial(SkuId booster) { (void)booster; }
    // A booster tutorial runs.
    virtual bool IsBoosterTutorialActive() const { return false; }
    // The level has ended (won or failed): a tip still on the screen goes without being recorded as watched.
    virtual void OnLevelEnded() {}
};

} // namespace Corvella::Tillora
