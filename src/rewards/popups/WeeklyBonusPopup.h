#pragma once

// The weekly bonus popup (`weekly_bonus`, 96) and its action. It shows the campaign's sentence on the 9 x 11 grid
// of letter cells (WeeklyBonusSentenceLayout): letters received before reveal at once, the ones received since the
// popup last showed 1.2 s later, when the progress bar ("2/5") fills to the count; the timer (none for a campaign
// without an end: "No end"; "00:00" once it ended, and the claim then does nothing); the tutorial once, after
// 1 s (its continue button closes it); "Play" (the next level) while letters are missing, "Claim" once all are in
// and nothing once claimed. The claim goes through the feature, which adds the reward and marks it in one change
// of the player record; only when the inventory took it is the reward presented (the collect popup) and the popup
// closed, otherwise the refusal is logged and the claim button stays.
//
// The sentence's font is locked before the grid is filled and unlocked on hiding; what the showing started (the
// font wait, the reveals, the bar, the tutorial) belongs to it: hiding or destroying the popup ends it. Views are
// the layout's objects found by name (resources/layouts/weekly_bonus_popup.json): "Window/Title", "Window/Timer",
// "Window/Progress" (label) with "Window/Bar" (slider), "Window/Grid" (the 99 cells are made there), "Window/
// ReadyToPlay/PlayButton", "Window/RewardState/ClaimButton", "Window/CloseButton", "Window/TutorialButton",
// "Window/Tutorial/ContinueButton", "Window/Reward" (the reward's button, "Reward") with "Window/RewardTooltip/Text"
// (the campaign's reward as text, filled once the font is locked) over "Window/RewardBlocker", whose press closes
// the tooltip; the tooltip starts closed at each showing. Main thread only.

#include "rewards/features/WeeklyBonusFeature.h"
#include "rewards/popups/WeeklyBonusSentenceLayout.h"

#include "placements/Placement.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {
class GameObject;
}
namespace Corvella::Engine::UI {
class TextLabel;
}

namespace Corvella::Tillora {
class PlacementCollection;
}

namespace Corvella::Tillora::Presentation {

// What the popup and its action read of the game.
struct WeeklyBonusPopupServices {
    std::function<std::shared_ptr<WeeklyBonusFeature>()> Feature;
    // The sentence's font (none: nothing is locked).
    std::function<Task<>(std::string, CancellationToken)> LockFont;
    std::function<void(const std::string&)> UnlockFont;
    // The claimed reward's presentation (the collect popup on the default queue).
    std::function<void(const SkuBundle&, Popups::FunnelPtr)> PresentReward;
    // The play button: the next level (the game reports a level not loaded yet).
    std::function<void()> PlayNextLevel;
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<Logging::ILogger> Logger;
};

class WeeklyBonusInData final : public Popups::PopupData {
public:
    using PopupData::PopupData;
};

class WeeklyBonusAction final : public Popups::PopupAction {
public:
    static constexpr const char* Placement = "WeeklyBonus";
    static constexpr std::int32_t Priority = 1000;

    WeeklyBonusAction(std::shared_ptr<Tillora::Placement> placement, Popups::FunnelPtr funnel);

    // The listener of "WeeklyBonus": queues the popup while the feature is initialized and enabled.
    static void RegisterPlacements(PlacementCollection& placements,
                                   std::function<std::shared_ptr<WeeklyBonusFeature>()> feature);
};

// One cell of the grid: its object (the background and the letter), the letter it was given and its state.
class WeeklyBonusLetterCellController {
public:
    enum class CellStates : std::int32_t { Hidden = 0, Empty = 1, Showing = 2, ShowStatic = 3 };

    WeeklyBonusLetterCellController(Engine::GameObject* item, Engine::UI::TextLabel* letter)
        : item_(item), letter_(letter) {}

    // The letter shown; empty for a cell that got none.
    const std::string& Presentation() const noexcept { return presentation_; }
    void SetLetter(const std::string& letter);
    void SetActive(bool active);
    bool IsActive() const noexcept { return active_; }
    // Changes to the state after `delay` seconds of game time (at once for 0).
    void SetState(CellStates state, float delay);
    CellStates State() const noexcept { return state_; }
    void Tick(float seconds);
    void Reset();

private:
    void Apply(CellStates state);

    Engine::GameObject* item_;
    Engine::UI::TextLabel* letter_;
    std::string presentation_;
    bool active_ = true;
    CellStates state_ = CellStates::Hidden;
    CellStates pending_ = CellStates::Hidden;
    float pendingIn_ = -1.0f;
};

class WeeklyBonusPopup final : public Popups::GenericPopup<WeeklyBonusInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "weekly_bonus_popup";
    static constexpr const char* RewardCaption = "Reward";
    static constexpr float PROGRESS_ANIMATION_TIME = 0.35f;
    static constexpr float RevealDelay = 1.2f;
    static constexpr float TutorialDelay = 1.0f;
    static constexpr std::int32_t RAW = WeeklyBonusSentenceLayout::Rows;
    static constexpr std::int32_t COLUMN = WeeklyBonusSentenceLayout::Columns;

    WeeklyBonusPopup() = default;
    WeeklyBonusPopup(const WeeklyBonusPopup& other) : GenericPopup(other) {}
    ~WeeklyBonusPopup() override;

    static void SetServices(WeeklyBonusPopupServices services);
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

    // What the tests read.
    const WeeklyBonusLetterCellController* Cell(std::int32_t row, std::int32_t column) const;
    float SliderValue() const noexcept { return sliderValue_; }
    bool IsTutorialOpen() const;
    bool IsClaimShown() const;
    bool IsPlayShown() const;
    const std::shared_ptr<WeeklyBonusCampaign>& Campaign() const noexcept { return campaign_; }

    void ClaimReward();
    void OpenTutorial();
    void OnClose();
    void OnClickPlayButton();
    // The reward's tooltip (the campaign's reward as text) over the blocker, whose press closes both.
    void OnMainRewardTooltipClicked();
    void OnMainRewardBlockerClicked();
    bool IsRewardTooltipShown() const;

protected:
    void Update() override;
    void UpdateEverySecond() override;
    void OnShowing(std::shared_ptr<WeeklyBonusInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    static WeeklyBonusPopupServices& Services();
    static Task<> UpdateState(Engine::ObjectPtr<WeeklyBonusPopup> self, std::string language,
                              CancellationToken cancellation);
    void Continue();
    void EnsureCells();
    void InitializeProgressBar();
    void InitializeSentence();
    void OpenAvailableLetters();
    void UpdateTimer();
    void SetShown(const char* path, bool shown);
    void Subscribe(const char* path, std::function<void()> pressed);

    std::shared_ptr<WeeklyBonusFeature> feature_;
    std::shared_ptr<WeeklyBonusCampaign> campaign_;
    Popups::FunnelPtr funnel_;
    std::vector<std::unique_ptr<WeeklyBonusLetterCellController>> letters_;
    WeeklyBonusSentenceLayout::Grid layout_;
    std::vector<EventSubscription> buttons_;
    EventSubscription blocker_;
    std::unique_ptr<CancellationTokenSource> showing_;
    std::string lockedLanguage_;
    bool fontLocked_ = false;
    float sliderValue_ = 0;
    float sliderFrom_ = 0;
    float sliderTo_ = 0;
    float sliderWait_ = -1.0f;
    float sliderRun_ = -1.0f;
    float tutorialIn_ = -1.0f;
};

} // namespace Corvella::Tillora::Presentation
