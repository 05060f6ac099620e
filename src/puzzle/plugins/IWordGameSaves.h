#pragma once

#include "puzzle/plugins/LevelType.h"

namespace Corvella::WordPuzzle {
class WordPuzzleGame;
}

namespace Corvella::Tillora {

// The word-game feature's store of in-progress games, one per level type, as the save plugin uses it. The
// feature writes the whole game with every plugin's state through the game's plugin serializer.
class IWordGameSaves {
public:
    virtual ~IWordGameSaves() = default;
    // Only while saving is in use; replaces an older save of the type.
    virtual void SaveState(LevelType levelType, Corvella::WordPuzzle::WordPuzzleGame& game) = 0;
    virtual void DeleteSave(LevelType levelType) = 0;
};

} // namespace Corvella::Tillora
