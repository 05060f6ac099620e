#pragma once

// The level-completed popup (`level_complete`): the rewards the level granted (one "+<amount> <SKU>" label per
// item of the presented bundle), the shovel balance, the last word found with its definition when one is known,
// the next-level button and the home button. The next-level button shows the level just won and, 1.3333334 s
// later, the level to play; it is hidden while the next level is at most "min_level_to_show_next_level_level_
// complete". It closes with GotoNextLevel when the next level is on the device (otherwise the popup stays and
// the missing level is reported), home closes with GotoLobby. With the MREC showing, the next-level button comes
// "level_completed_play_delay" seconds later, and the MREC gives way to any other popup above it but the reward
// presentation. The farm task area joins it separately.
//
// Layout component "LevelCompletedPopup" (besides the shared popup members): paths _rewardsRoot (object),
// _shovelCounter, _wordDefinitionTitleText, _wordDefinitionText, _nextLevelText (labels), _wordDefinitionPanel
// (object), _nextLevelButton, _backButton (buttons), _hardBadge, _toughBadge (objects); the template is
// resources/layouts/level_complete.json.

#include "wordgame/endlevel/LevelCompletedPopupData.h"
#include "wordgame/level/WordGameLevelDifficultyStates.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

struct LevelCompletedPopupServices {
    std::function<std::int32_t()> LastLevelWon;
    std::function<std::int64_t()> CoinBalance;
    std::function<std::int64_t()> ShovelBalance;
    std::function<std::int32_t()> MinLevelToShowNextLevel;
    // The next level is on the device.
    std::function<bool()> IsNextLevelLoaded;
    // The next level is missing: the error event, the loading error popup and a new download.
    std::function<void()> NextLevelNotLoaded;
    // The "LevelCompleted" MREC: shown (true when it shows), hidden while visible, shown again; null: none.
    std::function<bool()> ShowMRec;
    std::function<void()> HideMRecIfVisible;
    std::function<void()> ShowMRecAgain;
    // "level_completed_play_delay": the seconds before the next-level button while the MREC shows.
    std::function<float()> PlayDelay;
    // The difficulty of a main level, for the next-level button's badges; null: the badges stay as they are.
    std::function<Task<WordGameLevelDifficultyStates>(std::int32_t level)> LevelDifficulty;
};

class LevelCompletedPopup : public Popups::GenericPopup<LevelCompletedPopupInData, LevelCompletedPopupOutData> {
public:
    static constexpr float NextLevelLabelDelay = 1.3333334f;

    LevelCompletedPopup() = default;
    LevelCompletedPopup(const LevelCompletedPopup& other);

    Engine::ObjectPtr<Engine::GameObject> _rewardsRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _shovelCounter;
    Engine::ObjectPtr<Engine::GameObject> _wordDefinitionPanel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _wordDefinitionTitleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _wordDefinitionText;
    Engine::ObjectPtr<Engine::UI::Button> _nextLevelButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nextLevelText;
    Engine::ObjectPtr<Engine::UI::Button> _backButton;
    // The next level's difficulty: hard, or extreme ("tough").
    Engine::ObjectPtr<Engine::GameObject> _hardBadge;
    Engine::ObjectPtr<Engine::GameObject> _toughBadge;

    // The levels the next-level button shows, first and then after the delay; none while it is hidden.
    static std::optional<std::pair<std::int32_t, std::int32_t>> NextLevelSteps(std::int32_t lastLevelWon,
                                                                               std::int32_t minLevelToShow);
    std::vector<std::string> RewardTexts() const;

    void OnNextLevelClicked();
    void OnHomeButtonClicked();
    // While the MREC shows: hidden under any other popup but the reward presentation, back once that has gone.
    void UpdateEverySecond() override;
    void OnHiding() override;
    bool IsMRecVisible() const { return mrecVisible_; }
    bool IsMRecHidden() const { return mrecHidden_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<LevelCompletedPopupServices()> services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<LevelCompletedPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void Close(PlayNextActionType next);
    void ClearRewards();
    void ShowRewards(const WordGameResult& result);
    void ShowDefinition(const WordGameResult& result);
    void ShowNextLevelButton();
    // The badges follow the level's difficulty once it is known; a failed lookup is logged and changes nothing.
    void ShowBadges(std::int32_t level);
    void ApplyDifficulty(WordGameLevelDifficultyStates difficulty);
    static Task<> ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedPopup> self,
                                  Task<WordGameLevelDifficultyStates> difficulty);

    std::function<LevelCompletedPopupServices()> services_;
    EventSubscription nextClick_;
    EventSubscription homeClick_;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> rewards_;
    bool mrecVisible_ = false;
    bool mrecHidden_ = false;
};

} // namespace Corvella::Tillora
