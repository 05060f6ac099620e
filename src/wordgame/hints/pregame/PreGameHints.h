#pragma once

// Makes the booster assets that fire by themselves at a level start (ants, woodpecker, magic wand,
// fireworks, in that start order) and the beetle booster's animation, with the templates they create their
// scene objects from (an ant, a star, the beetle flight panel). The pre-game booster controller loads them,
// gives each its speed and prepares them at every level start.

#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"
#include "wordgame/hints/AHint.h"
#include "wordgame/hints/pregame/BeetleHint.h"
#include "wordgame/hints/pregame/PreGameHintsTuning.h"

#include "framework/core/Random.h"
#include "platform/engine/GameObject.h"

#include <memory>
#include <vector>

namespace Corvella::Lexiweave {

struct PreGameHintsSetup {
    // Required.
    std::shared_ptr<IHintGameManager> GameManager;
    // Required: the ants' spawn sides and the wand's letter choice.
    std::shared_ptr<IRandom> Random;
    // The level screen's data holder; the beetle panel is made under its Beetle(). May be empty: none.
    PreGameBoostersDataHolderSource DataHolder;
    // May be null: the level screen's logger.
    std::shared_ptr<Logging::ILoggerFactory> Loggers;
    // Template of one ant (an object with a component implementing IAntBehaviour). Null: the ants' cells are
    // revealed without ants.
    Engine::GameObject* AntPrefab = nullptr;
    // Template of one star of the pre-game wand. Null: the wand reveals without stars.
    Engine::GameObject* StarPrefab = nullptr;
    // Template of the beetle panel. Null: BuildBeetlePanelTemplate(Tuning).
    InGameBoosterBeeFlyView* BeetlePanelPrefab = nullptr;
    // The wand's and the woodpecker's timings, and the beetles' of the plain panel.
    PreGameHintsTuning Tuning;
};

// A plain beetle panel template: the panel with its counter, idle beetle, exits to the four sides, pool and
// start anchors, and one beetle with the tuning's flights, walk and coin reveal.
InGameBoosterBeeFlyView* BuildBeetlePanelTemplate(const PreGameHintsTuning& tuning = {});

// The pre-game boosters in start order: AntHint (Ant), PreGameWoodpeckerHint (Pecker),
// PreGameMagicWandHint (PreGameMagicWand), PreGameFireworksHint (PreGameFireworks).
std::vector<std::shared_ptr<AHint>> CreatePreGameHints(const PreGameHintsSetup& setup);

// The beetle booster's animation with its flight panel template. Its BeetleParent is left for the caller
// (the level screen's pre-game data holder).
std::shared_ptr<BeetleHint> CreateBeetleHint(const PreGameHintsSetup& setup);

} // namespace Corvella::Lexiweave
