#pragma once

// The game's own move triggers: the beetle and the daily chase, and the in-level and pre-level variants of
// the fireworks, magic-wand and woodpecker boosters. A variant keeps its booster's id; only its class (and the
// trigger data a saved game keeps for it) tells it apart.

#include "puzzle/engine/WordPuzzleInputTrigger.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::WordPuzzleInputTrigger;
using Corvella::WordPuzzle::WordPuzzlePlayFireworksTrigger;
using Corvella::WordPuzzle::WordPuzzlePlayMagicWandTrigger;
using Corvella::WordPuzzle::WordPuzzlePlayWoodpeckerTrigger;

// The beetle booster at level start.
class WordPuzzleGameBeetleTrigger : public WordPuzzleInputTrigger {
public:
    WordPuzzleGameBeetleTrigger() : WordPuzzleInputTrigger("Beetle") {}
};

// The daily chase's letter opening.
class WordPuzzleGameDailyChaseTrigger : public WordPuzzleInputTrigger {
public:
    WordPuzzleGameDailyChaseTrigger() : WordPuzzleInputTrigger("DailyChase") {}
};

class WordPuzzleInGameFireworksTrigger : public WordPuzzlePlayFireworksTrigger {};
class WordPuzzlePreGameFireworksTrigger : public WordPuzzlePlayFireworksTrigger {};
class WordPuzzleInGameMagicWandTrigger : public WordPuzzlePlayMagicWandTrigger {};
class WordPuzzlePreGameMagicWandTrigger : public WordPuzzlePlayMagicWandTrigger {};
class WordPuzzleInGameWoodpeckerTrigger : public WordPuzzlePlayWoodpeckerTrigger {};
class WordPuzzlePreGameWoodpeckerTrigger : public WordPuzzlePlayWoodpeckerTrigger {};

} // namespace Corvella::Tillora
