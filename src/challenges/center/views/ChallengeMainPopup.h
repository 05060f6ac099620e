#pragma once

// The challenge center ("challenge_center_popup", 193): the daily challenges, then the general ones, in a
// virtualised list (one row view per pool slot, rebound as the list scrolls), the daily bar ("Daily 1/3" with its
// reward) while its reward is still to be had, and the time to the next daily list ("Refresh in 07:12:40", to the
// next UTC midnight, when the list turns).
//
// Showing writes today's UTC date into "challenge_center_indicator" at once (the entry buttons' daily badge goes)
// and brings the campaign's lists up to date. A press on a row claims its reward when it waits, else follows the
// challenge's link (during a word level only when the campaign's data holds "isctainw" = true and the level keeps
// its game in the save; a followed link sends "challenge_action_button_clicked" through the feature's analytics
// adapter, funnel "ChallengeCenter"/"CTA"); the skip button plays a rewarded video
// ("ChallengeRefresh") and the campaign skips the challenge in the video's reward callback, once, also when the popup
// has closed by then. Every payment is the campaign's (it grants, marks collected and writes the state in one change
// of the player record); the popup saves the player right after and only then presents: a claimed reward flies from
// the reward view to the coin counter (coins, which then counts up) or the common target.
//
// The daily bar (ChallengeProgressView) shows a marker per daily challenge its reward needs; it moves from the
// count the player last saw to the count done (1.5 s after showing), and once it has settled (1 s later) a full bar
// is collected through the campaign, the bar goes and its reward flies. A layout without the bar's view collects a
// full bar when the popup shows.
//
// A claimed row stays while its reward flies; once the reward has landed (the reward view's RewardCollected) the
// row goes: it shrinks (scale-hide of 0.4 s) and fades out (over 0.1 s after 0.2 s). The challenge the campaign
// put in its place (same list) then pops into the row (scale-show of 0.4 s after 0.1 s, fading in over 0.24 s
// after 0.05 s); without one the rows below move up to their places (0.3 s) and the list settles 0.35 s after
// they began (its new height, the rows it now shows bound). A skipped row goes the same way once the video has
// paid, and a row whose challenge timed out before it was done once the campaign has brought its list up to date
// (checked each second; a row whose reward waits never times out). From the claim until the list has settled the rows
// take no press and the list does not scroll. A row scrolled out of view goes at once; a list that no longer matches
// the campaign's lists afterwards is built afresh.
//
// In tutorial mode (ChallengeMainPopupInData), once the list has started up (Initialized), the shade comes over
// the list (fading in over 0.33 s) with the challenge's row drawn above it, and the row, unless it lies wholly inside
// the viewport, is scrolled to (1 s, easing out); the list does not scroll until the player taps that row. The
// tap (which also claims as any tap) fades the shade out over 0.2 s, then the list scrolls again and
// TutorialCompleted is raised. The row's mark comes up once the row's count has ended and fades in over 0.5 s
// (through a CanvasGroup on the mark, when it has one); the row's main button shows only once the mark has faded in
// (a layout without the mark never hides it); the tap fades the mark out over 0.24 s.
//
// While it shows, the popup hears the campaign's ChallengeCenterProgressChangedMessage: the rows shown are bound
// afresh at once (a change not yet seen counts up from what the player last saw), and a daily challenge just
// completed moves the daily bar without delay. Each second the refresh timer, the rows' skip buttons and timers
// are brought up to date (and a list the campaign has changed otherwise is built afresh).
//
// The daily cover, behind the daily rows in the list's content, is as tall as they are with their margins
// (ChallengesListLayout::DailyCoverHeight) and grows or shrinks to a new count over 0.4 s. Without daily rows it
// shrinks to its completed height and shows its completed texts; the refresh timer then moves into the cover's
// own holder (shrinking away over 0.2 s, coming back at (0, −20) over 0.2 s), and back to its own holder at
// (18, 0) once daily rows show again.
//
// Layout component "ChallengeMainPopup" (besides the shared popup members): paths _scrollRect (scroll view whose
// content holds the rows), _rowTemplate (a ChallengeItemView, inactive), _timerText, _dailyText,
// _dailyRewardText (labels), _dailyBar (object), _tutorialMark (object, optional), _progressView (the bar's
// ChallengeProgressView, optional), _rewardView (a ChallengesRewardView, optional), _coinsText (label, optional),
// _coinsHolder (object, optional), _dailyCover (rect, optional) with _dailyCompleted (object, optional),
// _timerHolder and _completedTimerHolder (rects, optional: where the timer sits with and without daily rows),
// _tutorialShade (object in the list's content, optional; faded through its CanvasGroup when it has one),
// _prizeTooltip (a ChallengePrizeTooltip in the list's content, optional);
// values _spacing, _xOffset, _topOffset, _bottomOffset, _coverBottomOffset, _topOffsetCompleted,
// _progressBarOffset.
//
// Main thread only.

#include "challenges/center/views/ChallengeItemView.h"
#include "challenges/center/views/ChallengePrizeTooltip.h"
#include "challenges/center/views/ChallengeProgressView.h"
#include "challenges/center/views/ChallengesRewardView.h"
#include "challenges/center/views/ChallengesVirtualList.h"

#include "challenges/ChallengeCenterPopupAction.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "challenges/center/ChallengeCenterFeature.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct ChallengeMainPopupServices {
    std::function<std::shared_ptr<ChallengeCenterFeature>()> Feature;
    // The game's clock (the campaign's own while it has one).
    std::function<UtcTime()> Now;
    // Stores the daily stamp and saves the preferences at once.
    std::function<void(float stamp)> WriteStamp;
    // Saves the player at once (after a payment or a skip).
    std::function<void()> SaveNow;
    // Follows a challenge's link, with what closes the popup when it leads elsewhere, and tells the link's type and
    // value ("PlayLevel", "next"); false when it did nothing.
    std::function<bool(const std::string& link, std::function<void()> close, std::string& type, std::string& value)>
        RunLink;
    std::function<bool()> IsInWordLevel;
    // The level played keeps its game across a restart (a link may then leave it: it comes back as it was).
    std::function<bool()> IsLevelUsingSaves;
    // A rewarded video at the placement: whether one can show, and showing it (`onReward` once when it pays, then
    // `onClosed(paid)` once when its flow has ended, paid or not).
    std::function<bool(const std::string& placement)> CanShowVideo;
    std::function<void(const std::string& placement, std::shared_ptr<const Funnel> funnel,
                       std::function<void()> onReward, std::function<void(bool paid)> onClosed)>
        ShowVideo;
    std::function<void()> ShowAdsNotReady;
    // The pictures of the rows' challenges (none: no pictures).
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    // The SKU pictures of the rows' rewards (none: the rewards show as text only).
    std::shared_ptr<const SkuAssetData_SO> SkuAssets;
    // The player's coins, for the popup's counter.
    std::function<std::int64_t()> Coins;
    std::shared_ptr<Logging::ILogger> Logger;
};

class ChallengeMainPopup : public Popups::GenericPopup<ChallengeMainPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* VideoPlacement = "ChallengeRefresh";
    static constexpr const char* FeatureTag = "ChallengeCenter";
    // The campaign's data key that lets a row's link leave a word level.
    static constexpr const char* LinksInLevelKey = "isctainw";
    static constexpr float TimerSeconds = 1.0f;
    // The bar moves this long after the popup showed.
    static constexpr float BarDelaySeconds = 1.5f;
    static constexpr float CoinsDelaySeconds = 0.16f;
    static constexpr float CoinsCountSeconds = 0.33f;
    static constexpr float CoinsReactionSeconds = 0.24f;
    static constexpr float BarHideSeconds = 0.5f;
    // A row's going and what follows it.
    static constexpr float ClaimReactionSeconds = 0.4f;
    static constexpr float RowHideSeconds = 0.4f;
    static constexpr float RowFadeOutDelay = 0.2f;
    static constexpr float RowFadeOutSeconds = 0.1f;
    static constexpr float RowShowDelay = 0.1f;
    static constexpr float RowShowSeconds = 0.4f;
    static constexpr float RowFadeInDelay = 0.05f;
    static constexpr float RowFadeInSeconds = 0.24f;
    static constexpr float RowsMoveSeconds = 0.3f;
    static constexpr float RowsSettleSeconds = 0.35f;
    static constexpr float TutorialScrollSeconds = 1.0f;
    static constexpr float TutorialMarkFadeSeconds = 0.5f;
    static constexpr float TutorialMarkFadeOutSeconds = 0.24f;
    static constexpr float TutorialShadeInSeconds = 0.33f;
    static constexpr float TutorialShadeOutSeconds = 0.2f;
    // No tutorial row.
    static constexpr std::int32_t NoTutorial = -2;
    static constexpr float CoverSeconds = 0.4f;
    static constexpr float TimerSwapSeconds = 0.2f;

    ChallengeMainPopup() = default;
    ChallengeMainPopup(const ChallengeMainPopup& other);
    ChallengeMainPopup& operator=(const ChallengeMainPopup&) = delete;
    ~ChallengeMainPopup() override;

    Engine::ObjectPtr<Engine::UI::ScrollRect> _scrollRect;
    Engine::ObjectPtr<ChallengeItemView> _rowTemplate;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _dailyText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _dailyRewardText;
    Engine::ObjectPtr<Engine::GameObject> _dailyBar;
    Engine::ObjectPtr<Engine::GameObject> _tutorialMark;
    Engine::ObjectPtr<ChallengeProgressView> _progressView;
    Engine::ObjectPtr<ChallengesRewardView> _rewardView;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsText;
    Engine::ObjectPtr<Engine::GameObject> _coinsHolder;
    Engine::ObjectPtr<Engine::UI::RectTransform> _dailyCover;
    Engine::ObjectPtr<Engine::GameObject> _dailyCompleted;
    Engine::ObjectPtr<Engine::UI::RectTransform> _timerHolder;
    Engine::ObjectPtr<Engine::UI::RectTransform> _completedTimerHolder;
    Engine::ObjectPtr<Engine::GameObject> _tutorialShade;
    Engine::ObjectPtr<ChallengePrizeTooltip> _prizeTooltip;
    ChallengesListValues _values;

    void SetServices(std::shared_ptr<const ChallengeMainPopupServices> services) { services_ = std::move(services); }

    const ChallengesVirtualList& List() const noexcept { return list_; }
    const std::vector<Engine::ObjectPtr<ChallengeItemView>>& Rows() const noexcept { return rows_; }

    void SetupChallenges();
    void OnChallengeClicked(std::int32_t id);
    void OnRefreshChallengeClicked(std::int32_t id);
    // The bar has settled: a full one is collected through the campaign, then it goes and its reward flies.
    void OnAdditionalRewardProgressRefreshed();
    // A reward's flight has ended (the reward view's RewardCollected): a claimed row goes.
    void RewardCollected(std::int32_t id);
    // A claimed reward is on its way or a row is going: the rows take no press.
    bool IsBusyWithARow() const noexcept { return flyingId_ >= 0 || goingId_ >= 0; }
    // The id of the row going, −1 when none.
    std::int32_t GoingRowId() const noexcept { return goingId_; }
    // The list's start-up: its first rows pop in one after the other and it does not scroll until 0.1 s after the
    // counts of those rows have begun; then `Initialized` is raised.
    bool IsStartingUp() const noexcept { return startUpLeft_ >= 0; }
    std::function<void()> Initialized;
    // A row's reward told in the list's tooltip, 100 below the row's top.
    void ShowPrizeTooltip(std::int32_t id);
    static constexpr float PrizeTooltipBelowRow = 100;
    // The tutorial's row was tapped and the shade has gone.
    std::function<void()> TutorialCompleted;
    // The record the tutorial highlights, NoTutorial while none is.
    std::int32_t TutorialId() const noexcept { return tutorialId_; }
    // The tutorial's highlight of the record `id`: the shade over the list, the row above it, scrolled into view.
    void ShowInitialTutorial(std::int32_t id);
    // The tutorial's row was tapped: the shade fades out, then the list scrolls again.
    void TutorialFinished();
    // A coin item has landed: the counter counts `value` up.
    void RefreshCoinsCounter(std::int32_t value);
    // A challenge's progress changed while the popup shows: the rows shown are bound afresh (a change the player
    // has not seen counts up at once), and a daily challenge just completed moves the daily bar without delay.
    void OnProgressChanged(const ChallengeCenterProgressChangedMessage& message);
    // Every row that shows a record bound afresh, its progress counted again from what the player last saw.
    void RefreshVisibleItems();
    // "Refresh in hh:mm:ss" to the next UTC midnight.
    static std::string RefreshText(UtcTime now);

    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::shared_ptr<const ChallengeMainPopupServices> services);

protected:
    void OnShowing(std::shared_ptr<ChallengeMainPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    // Plays "out" (ChallengePopupOutState), then hides as any popup.
    void OnHiding() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ChallengeCenterFeature::CampaignPtr Campaign() const;
    UtcTime Now() const;
    void UpdateItems();
    void BindRow(ChallengesPoolRow& row, ChallengesDataItem& record);
    void RefreshRows();
    void UpdateMainTimer();
    void TryCollectDailyBar(ChallengeCenterCampaign& campaign);
    void SetupDailyBar(const ChallengeCenterFeature::CampaignPtr& owner, float delay = BarDelaySeconds);
    void HookViews();
    // The popup hears the campaign's progress messages while it shows.
    void Listen();
    void StopListening();
    void UpdateCoinsCounter(float dt);
    std::string Signature() const;
    void PlaceTutorialMark();
    void HideDailyBar();
    // The skip of the challenge `uniqueId` on row `id` was paid: its row goes.
    void SkipPaid(std::int32_t id, const std::string& uniqueId);
    // A row's going, step by step; `removal` tells a late step of an earlier removal, which does nothing.
    void TakeRowAway(std::int32_t id);
    void RowHidden(std::uint32_t removal);
    void CloseTheGap(std::uint32_t removal);
    void RowsSettled(std::uint32_t removal);
    void RowShown(std::uint32_t removal);
    void EndRemoval();
    // Any removal under way forgotten, every row whole again.
    void ResetRemoval();
    std::optional<ChallengesDataItem> ReplacementFor(const ChallengesDataItem& going) const;
    bool ShowsTheCampaignsLists() const;
    void SetContentHeight(float height);
    // The daily cover to the list's daily count: at once, or over 0.4 s.
    void ApplyDailyCover(bool animated);
    void PlaceTimer(bool completed);
    // The tutorial's row above the shade (both last in the content).
    void DrawTutorialRowOverShade();
    void FadeShade(float to, float seconds, std::function<void()> done);
    // Nothing keeps the list from scrolling: no start-up, no row going, no tutorial.
    bool MayScroll() const noexcept;
    void StartUp();
    void EndStartUp();
    // The tutorial's row brought into view unless it is wholly inside the viewport.
    void ScrollToTutorialRow();
    // A shown row whose challenge timed out before it was done goes (one a check; each challenge once a showing).
    bool TakeAnExpiredRowAway();

    std::shared_ptr<const ChallengeMainPopupServices> services_;
    std::shared_ptr<ChallengeMainPopupInData> inData_;
    // The messenger the popup is registered with while it shows.
    std::weak_ptr<IMessenger> messenger_;
    ChallengesVirtualList list_;
    std::vector<Engine::ObjectPtr<ChallengeItemView>> rows_;
    std::string shownSignature_;
    float updateTimer_ = 0;
    // The delay of the progress counts the rows bound now begin, and whether the list is built for the first time
    // this showing.
    float countDelay_ = 0;
    bool firstSetup_ = true;
    // Seconds left of the list's start-up (below 0: none), and the tutorial's scroll under way.
    float startUpLeft_ = -1;
    // Seconds since the tutorial's mark came up (it fades in).
    float markClock_ = 0;
    bool tutorialScrolling_ = false;
    bool tutorialScrolled_ = false;
    bool viewsHooked_ = false;
    // The timer shrinks on its way into the cover's holder.
    bool timerSwapping_ = false;
    // The content's place last frame: a scroll closes the daily bar's tooltip.
    std::optional<float> lastContentY_;
    std::int32_t tutorialId_ = NoTutorial;
    // The tutorial's row was tapped: its shade and mark fade out.
    bool tutorialEnding_ = false;
    float markOutClock_ = 0;
    // The collected bar shrinks before it goes.
    bool barHiding_ = false;
    // The coin counter's count: from, to, and the seconds since it began (below 0: none running).
    std::int64_t coinsFrom_ = 0;
    std::int64_t coinsTo_ = 0;
    float coinsClock_ = -1;
    // The row whose claimed reward flies, and the row going (−1: none).
    std::int32_t flyingId_ = -1;
    std::int32_t goingId_ = -1;
    // What comes into the going row's place, if anything.
    std::optional<ChallengesDataItem> replacement_;
    // Counts the removals: a step of an earlier one finds another count and does nothing.
    std::uint32_t removal_ = 0;
    // The campaign's lists as the payment left them: the list that matches them after a removal stays.
    std::string paidSignature_;
    float settledHeight_ = 0;
    // The challenges whose time-out took their row away while the popup shows (by unique id).
    std::vector<std::string> expired_;
    // The challenges whose skip video is playing (by unique id): a second press waits for it to end.
    std::shared_ptr<std::vector<std::string>> pendingSkips_ = std::make_shared<std::vector<std::string>>();
};

} // namespace Corvella::Tillora
