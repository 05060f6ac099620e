#pragma once

// The level-completed popup (`level_complete`): the rewards the level granted (one "+<amount> <SKU>" label per
// item of the presented bundle), the shovel balance, the task area (the farm's next task, paid with shovels or
// videos, the seasonal-room entry, or the puzzle adventure's entry card), the bottom panel (the last word with its
// definition, the next-level button) and the home button. The next-level press closes with GotoNextLevel when the next
// level is on the device (otherwise the popup stays and the missing level is reported), home closes with GotoLobby, a
// task card with RunTask or RunTaskForVideoReward and the task. With the MREC showing, the bottom panel comes
// "level_completed_play_delay" seconds later, and the MREC gives way to any other popup above it but the reward
// presentation. When the in-data asks for it and the ad rules hold its window, the "LevelCompleted" interstitial
// comes first, and the rewards, tasks and bottom panel once it has gone (a failed one is logged).
//
// The piggy bank's button (`_piggyButton`), when the services give its handle (the piggy's record shows it at the
// end of a level and there is a current piggy): at each showing it shows the coins last seen and the lobby's
// pending full-piggy step is cleared (this popup shows the level's coins itself); once the rewards are on the
// popup the button counts up to the coins the level added, and the task area and the bottom panel follow when
// the count has ended.
//
// Layout component "LevelCompletedPopup" (besides the shared popup members): paths _rewardsRoot (object),
// _shovelCounter (label), _backButton (button), _bottomPanel (LevelCompletedBottomPanel), _tasks
// (EndLevelTasksArea), optional _bannerStrip (EndLevelPromotionContainerView; without it the strip is a bare object
// made under the popup) and optional _piggyButton (object, hidden until its controller shows it); the template is
// resources/layouts/level_complete.json.

#include "wordgame/endlevel/EndLevelPromotionContainerView.h"
#include "wordgame/endlevel/EndLevelTasksArea.h"
#include "wordgame/endlevel/LevelCompletedBottomPanel.h"
#include "wordgame/endlevel/LevelCompletedPopupData.h"
#include "wordgame/level/WordGameLevelDifficultyStates.h"

#include "promotions/IEndLevelPromotions.h"
#include "store/actions/PiggyBank2Action.h"

#include "framework/core/CancellationToken.h"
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
    // The "LevelCompleted" interstitial: whether the ad rules hold its window, and the ad itself (ends once it has
    // been shown or passed over); null: no interstitial.
    std::function<bool()> HasInterstitial;
    std::function<Task<>()> ShowInterstitial;
    // What the task area reaches; null: the area stays hidden. Its IsAbleToShowTasksInLevelCompletePopup also
    // decides whether the popup fills the area at all.
    std::function<std::shared_ptr<const EndLevelTaskServices>()> Tasks;
    // The rolling banners' offers group taken for the popup (one show used); null or none: no banners.
    std::function<std::optional<RollingBannersGroupPages>()> TakeBannerPages;
    // The banner strip's pictures, texts and clicks; no picture source: no page shows.
    EndLevelPromotionContainerView::PictureSource BannerPicture;
    EndLevelPromoSimpleBannerView::Translate Translate;
    std::function<void(const RollingBannerPage& banner)> OpenBannerTarget;
    // The handle of the piggy bank's button on the popup's `_piggyButton` object: none while the piggy's record
    // keeps it off the end of a level ("eol_button_enabled") or there is no current piggy; null: no button.
    std::function<std::shared_ptr<IPiggyBankButton>(Engine::GameObject& button)> PiggyButton;
};

class LevelCompletedPopup : public Popups::GenericPopup<LevelCompletedPopupInData, LevelCompletedPopupOutData> {
public:
    // The trigger of the rolling banners' group the popup takes.
    static constexpr const char* RollingBannersTrigger = "LevelCompletedPopup";

    LevelCompletedPopup() = default;
    LevelCompletedPopup(const LevelCompletedPopup& other);

    Engine::ObjectPtr<Engine::GameObject> _rewardsRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _shovelCounter;
    Engine::ObjectPtr<Engine::UI::Button> _backButton;
    Engine::ObjectPtr<LevelCompletedBottomPanel> _bottomPanel;
    Engine::ObjectPtr<EndLevelTasksArea> _tasks;
    Engine::ObjectPtr<EndLevelPromotionContainerView> _bannerStrip;
    Engine::ObjectPtr<Engine::GameObject> _piggyButton;

    std::vector<std::string> RewardTexts() const;

    void OnNextLevelClicked();
    void OnHomeButtonClicked();
    // While the MREC shows: hidden under any other popup but the reward presentation, back once that has gone.
    void UpdateEverySecond() override;
    void OnHiding() override;
    bool IsMRecVisible() const { return mrecVisible_; }
    // The rolling banners' group taken when the popup showed last, kept for the banner strip; none without one.
    const std::optional<RollingBannersGroupPages>& BannerPages() const noexcept { return bannerPages_; }
    // The strip of the taken group's banners whose target was available; null before a group was taken.
    EndLevelPromotionContainerView* BannerStrip() const noexcept { return strip_.Get(); }
    bool IsMRecHidden() const { return mrecHidden_; }
    // The piggy button's handle taken at the last showing; null without one.
    const std::shared_ptr<IPiggyBankButton>& PiggyButton() const noexcept { return piggy_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<LevelCompletedPopupServices()> services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<LevelCompletedPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void Close(PlayNextActionType next, TasksInfoData::TaskPtr task = nullptr);
    void Reset();
    void ClearRewards();
    void ShowRewards(const WordGameResult& result);
    // The rewards, the task area and the bottom panel, once the interstitial asked for has gone.
    void ShowRewardSequence(const LevelCompletedPopupServices& services, bool showLevelReward);
    // The task area and the bottom panel, after the rewards (and the piggy's count).
    void ShowTasksAndBottomPanel(const LevelCompletedPopupServices& services);
    void ShowTasks();
    void ShowBottomPanel();
    void ShowBannerStrip(const LevelCompletedPopupServices& services);

    std::function<LevelCompletedPopupServices()> services_;
    EventSubscription nextClick_;
    EventSubscription homeClick_;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> rewards_;
    WordGameResult wordGameResult_;
    bool ableShowTasks_ = false;
    std::optional<RollingBannersGroupPages> bannerPages_;
    Engine::ObjectPtr<EndLevelPromotionContainerView> strip_;
    bool mrecVisible_ = false;
    bool mrecHidden_ = false;
    std::shared_ptr<IPiggyBankButton> piggy_;
    // Ends the piggy's count when the popup hides.
    CancellationTokenSource piggyCount_;
};

} // namespace Corvella::Tillora
