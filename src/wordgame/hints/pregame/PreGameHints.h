#pragma once

// Makes the booster assets that fire by themselves at a level start (ants, woodpecker, magic wand,
// fireworks, in that start order) and the beetle booster's animation, with the templates they create their
// scene objects from (an ant, a star, the beetle flight panel). The pre-game booster controller loads them,
// gives each its speed and prepares them at every level start.

#include "wordgame/hints/AHint.h"
#include "wordgame/hints/pregame/BeetleHint.h"

#include "framework/core/Random.h"

#include <memory>
#include <vector>

namespace Corvella::Lexiweave {

struct PreGameHintsSetup {
    // Required.
    std::shared_ptr<IHintGameManager> GameManager;
    // Required: the ants' spawn sides and the wand's letter choice.
    std::shared_ptr<IRandom> Random;
    // May be null: the level screen's logger.
    std::shared_ptr<Logging::ILoggerFactory> Loggers;
};

// The pre-game boosters in start order: AntHint (Ant), WoodpeckerHint in pre-game mode (Pecker),
// PreGameMagicWandHint (PreGameMagicWand), PreGameFireworksHint (PreGameFireworks).
std::vector<std::shared_ptr<AHint>> CreatePreGameHints(const PreGameHintsSetup& setup);

// The beetle booster's animation with its flight panel template. Its BeetleParent is left for the caller
// (the level screen's pre-game data holder).
std::shared_ptr<BeetleHint> CreateBeetleHint(const PreGameHintsSetup& setup);

} // namespace Corvella::Lexiweave
