/*
 * Builds the pre-game hints from one setup, handing each its templates and copies of the timings
 * it needs. The timings are read once at creation, so a later change to the setup's tuning does
 * not reach hints already made. Neither factory makes anything without a game manager; both throw
 * first.
 */
#include "wordgame/hints/pregame/PreGameHints.h"

#include "wordgame/hints/pregame/AntHint.h"
#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"
#include "wordgame/hints/pregame/PreGameFireworksHint.h"
#include "wordgame/hints/pregame/PreGameMagicWandHint.h"
#include "wordgame/hints/pregame/PreGameWoodpeckerHint.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Lexiweave {

std::vector<std::shared_ptr<AHint>> CreatePreGameHints(const PreGameHintsSetup& setup) {
    if (!setup.GameManager) {
        throw ArgumentNullException("GameManager");
    }
    auto ants = std::make_shared<AntHint>(setup.GameManager, setup.Random, setup.Loggers);
    ants->antPrefab.Reset(setup.AntPrefab);
    auto pecker = std::make_shared<PreGameWoodpeckerHint>(setup.GameManager, setup.Loggers);
    pecker->startDelay = setup.Tuning.peckerStartDelay;
    auto wand = std::make_shared<PreGameMagicWandHint>(setup.GameManager, setup.Random, setup.Loggers);
    wand->_starPrefab.Reset(setup.StarPrefab);
    wand->moveToWheelDelay = setup.Tuning.moveToWheelDelay;
    wand->magicDelay = setup.Tuning.magicDelay;
    wand->moveToHolderDelay = setup.Tuning.moveToHolderDelay;
    wand->rotateWheelDelay = setup.Tuning.rotateWheelDelay;
    wand->_starFlyDuration = setup.Tuning.starFlyDuration;
    wand->_starFlyDelay = setup.Tuning.starFlyDelay;
    // The fireworks take nothing from the tuning: their wait is the constant UseDelay.
    auto fireworks = std::make_shared<PreGameFireworksHint>(setup.GameManager, setup.Loggers);
    return {ants, pecker, wand, fireworks};
}

std::shared_ptr<BeetleHint> CreateBeetleHint(const PreGameHintsSetup& setup) {
    if (!setup.GameManager) {
        throw ArgumentNullException("GameManager");
    }
    auto beetle = std::make_shared<BeetleHint>(setup.GameManager, setup.Loggers);
    // The beetle timings reach only the built template; a panel supplied by the setup is used as
    // it stands.
    beetle->beetlePrefab.Reset(setup.BeetlePanelPrefab ? setup.BeetlePanelPrefab
                                                       : BuildBeetlePanelTemplate(setup.Tuning));
    // The source is asked anew on each call, so the panel's parent follows whichever data holder
    // is current; no source or no holder gives null.
    beetle->BeetleParent = [holder = setup.DataHolder]() -> Engine::Transform* {
        PreGameBoostersDataHolderComponent* current = holder ? holder() : nullptr;
        return current ? current->Beetle() : nullptr;
    };
    return beetle;
}

} // namespace Corvella::Lexiweave
