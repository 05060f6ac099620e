#pragma once

// What the level's tutorial checks read of the level screen, the player and the shell: the game mode, the level
// (number, kind, island words, saga), how many levels were started since launch, whether the tile styles are on,
// the letter wheel's saga introduction with its close notice, the player's first-time-flow marks, and leaving
// the story mode. WordGameTutorialState implements it over the level screen. Main thread only.

#include "framework/core/Event.h"

#include <cstdint>

namespace Corvella::Tillora {

class ILevelTutorialState {
public:
    virtual ~ILevelTutorialState() = default;

    // The current game mode is the word game.
    virtual bool IsWordMode() const = 0;
    virtual std::int32_t LevelNumber() const = 0;
    // The level is a main level (not a bonus, daily-chase or other kind).
    virtual bool IsMainLevel() const = 0;
    virtual bool IsSagaLevel() const = 0;
    // Some word of the level is an island word.
    virtual bool HasIslandWord() const = 0;
    // Levels started since the application was launched (the word-game feature's count).
    virtual std::int32_t LevelStartCount() const = 0;
    // The tile-style feature is initialised and enabled.
    virtual bool IsTileFeatureEnabled() const = 0;

    // The letter wheel's saga introduction, and its close.
    virtual void ShowSagaTutorial() = 0;
    virtual Event<>& SagaTutorialClosed() = 0;

    // The player's marks of the first-time flow.
    virtual bool ShouldSkipStory() const = 0;
    virtual bool DidUserSkipFirstLocation() const = 0;
    virtual bool StartsFirstTimeFlowFromLevel() const = 0;
    virtual std::int32_t LastLevelWon() const = 0;

    // Leaves the story mode (no animation).
    virtual void ExitStory() = 0;
};

} // namespace Corvella::Tillora
