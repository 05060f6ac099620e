#pragma once

// ILevelTutorialState over the level screen: the game mode, the level number and kind, the island words and
// the letter wheel's saga introduction come from the screen (WordGame); the player's first-time-flow marks from
// the player; the levels started since launch, the tile styles' switch and leaving the story mode from the
// hooks the game hands in (a missing hook answers 0, off, nothing). Main thread only.

#include "wordgame/tutorials/ILevelTutorialState.h"

#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class WordGame;
class Player;

class WordGameTutorialState final : public ILevelTutorialState {
public:
    struct Hooks {
        std::function<std::int32_t()> LevelStartCount;
        std::function<bool()> IsTileFeatureEnabled;
        std::function<void()> ExitStory;
    };

    WordGameTutorialState(WordGame* game, std::shared_ptr<Player> player, Hooks hooks);

    bool IsWordMode() const override;
    std::int32_t LevelNumber() const override;
    bool IsMainLevel() const override;
    bool IsSagaLevel() const override;
    bool HasIslandWord() const override;
    std::int32_t LevelStartCount() const override;
    bool IsTileFeatureEnabled() const override;
    void ShowSagaTutorial() override;
    Event<>& SagaTutorialClosed() override;
    bool ShouldSkipStory() const override;
    bool DidUserSkipFirstLocation() const override;
    bool StartsFirstTimeFlowFromLevel() const override;
    std::int32_t LastLevelWon() const override;
    void ExitStory() override;

private:
    Engine::ObjectPtr<WordGame> game_;
    std::shared_ptr<Player> player_;
    Hooks hooks_;
    // Raised for the wheel's close while a wheel lives; stands in when the screen has none.
    Event<> noWheelClosed_;
};

} // namespace Corvella::Tillora
