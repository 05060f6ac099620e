#pragma once

// The bundle that presents a won level's rewards: the level's shovels and extra bundles with the coins the level
// actually earned (the balance now less the balance when it started) in place of any coins of the extras. The
// inventory already holds all of it; the bundle only drives the flying rewards.

#include "player/skus/SkuBundle.h"
#include "wordgame/game/WordGameResult.h"

#include <cstdint>

namespace Corvella::Tillora {

struct LevelRewardPresentation {
    static SkuBundle BuildPresentedBundle(const WordGameResult& result, std::int64_t coinBalance);
    // The shovels the level added: its shovel reward and the shovels of its extra bundle.
    static std::int64_t AddedShovels(const WordGameResult& result);
};

} // namespace Corvella::Tillora
