#pragma once

// The bottom of the level-completed popup: the last word found with its definition (the panel hides when no
// definition is known) and the next-level button with the next level's difficulty badges. The button shows the
// level just won and, 1.3333334 s later, the level to play; it stays hidden while the next level is at most the
// configured minimum. A press raises NextLevelButtonClicked; the popup decides what it does.
//
// Layout component "LevelCompletedBottomPanel": paths _bottomPanel, _wordDefinitionPanel, _hardBadge,
// _toughBadge (objects), _wordDefinitionTitleText, _wordDefinitionText, _nextLevelText (labels),
// _nextLevelButton (button).

#include "wordgame/game/WordGameResult.h"
#include "wordgame/level/WordGameLevelDifficultyStates.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace Corvella::Tillora {

struct LevelCompletedBottomPanelServices {
    std::function<std::int32_t()> LastLevelWon;
    // "min_level_to_show_next_level_level_complete"; empty: 3.
    std::function<std::int32_t()> MinLevelToShowNextLevel;
    // The difficulty of a main level, for the badges; null: the badges stay as they are.
    std::function<Task<WordGameLevelDifficultyStates>(std::int32_t level)> LevelDifficulty;
};

class LevelCompletedBottomPanel : public Engine::Behaviour {
public:
    static constexpr float NextLevelLabelDelay = 1.3333334f;

    LevelCompletedBottomPanel() = default;
    LevelCompletedBottomPanel(const LevelCompletedBottomPanel& other);

    Engine::ObjectPtr<Engine::GameObject> _bottomPanel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _wordDefinitionTitleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _wordDefinitionText;
    Engine::ObjectPtr<Engine::GameObject> _wordDefinitionPanel;
    Engine::ObjectPtr<Engine::UI::Button> _nextLevelButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nextLevelText;
    // The next level's difficulty: hard, or extreme ("tough").
    Engine::ObjectPtr<Engine::GameObject> _hardBadge;
    Engine::ObjectPtr<Engine::GameObject> _toughBadge;

    Event<> NextLevelButtonClicked;

    void SetServices(std::function<LevelCompletedBottomPanelServices()> services) { services_ = std::move(services); }

    // The levels the next-level button shows, first and then after the delay; none while it is hidden.
    static std::optional<std::pair<std::int32_t, std::int32_t>> NextLevelSteps(std::int32_t lastLevelWon,
                                                                               std::int32_t minLevelToShow);
    static float CalculateFrameDelay(float frames, float frameRate) { return frames / frameRate; }

    void SetupBottomPanel(const WordGameResult* levelResult, bool isShowDefinition);
    // The panel hidden, the definition closed and the pending label change dropped.
    void ResetState();
    void WordDefinitionPanelEnable(bool enable);
    bool IsShown() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowDefinition(const WordGameResult& result, bool isShowDefinition);
    void ShowNextLevelButton();
    // The badges follow the level's difficulty once it is known; a failed lookup is logged and changes nothing.
    void ShowBadges(std::int32_t level);
    void ApplyDifficulty(WordGameLevelDifficultyStates difficulty);
    static Task<> ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedBottomPanel> self,
                                  Task<WordGameLevelDifficultyStates> difficulty);

    std::function<LevelCompletedBottomPanelServices()> services_;
    EventSubscription nextClick_;
};

} // namespace Corvella::Tillora
