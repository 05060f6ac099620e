#pragma once

// The daily word puzzle popup's controller, beside its view: it picks the puzzle (the in-data's, or the
// feature's current one), starts it once it has begun, reacts to every control, submits rows, spends hammers,
// completes the puzzle as won or lost, offers the extra row, runs the next-puzzle timer and the interstitial
// countdown, and fills the out-data that decides what follows the popup.
//
// Paid once: after a win no row is submitted again, and the reward view's claim grants the newest unclaimed
// reward. Every change of progress is saved by the puzzle and the feature before it is drawn. When the loss
// moves to the next puzzle, the old puzzle's row renumbering is left and the new one's joined. The once-more
// buttons come back when the video ends without its reward; an opening stops when the popup was dismissed
// during the font lock; a row completed while the word list loads is tested again when the list arrives.
// Main thread only.

#include "dailypuzzle/model/DailyWordFeature.h"
#include "dailypuzzle/screens/DailyWordPopup.h"
#include "dailypuzzle/screens/IDailyWordFontLock.h"

#include "framework/core/Clock.h"
#include "platform/engine/Behaviour.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct DailyWordPopupServices {
    std::shared_ptr<DailyWordFeature> Feature;
    // The calendar feature is initialized and enabled.
    std::function<bool()> IsCalendarEnabled;
    // May be null: no font to lock.
    std::shared_ptr<IDailyWordFontLock> Fonts;
    // The hammer purchase ("booster_buy"); `closed` runs when it closes.
    std::function<void(std::function<void()> closed)> ShowHammerPurchase;
    // A rewarded video of "DailyWordTryOnceMore": `reward` runs when it was watched, `ended` at its end
    // (rewarded or not). Null: no video.
    std::function<void(std::function<void()> reward, std::function<void(bool rewarded)> ended)> ShowRewardedVideo;
    // An interstitial may show for "DailyWordClose" (cooldown kept).
    std::function<bool()> CanShowInterstitial;
    // Shows the interstitial of "DailyWordTimer"; `done` runs when it ends, whatever its result.
    std::function<void(std::function<void()> done)> ShowInterstitial;
    // A time span as a timer text ("11:42:10").
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<const IClock> Clock;
    // The board's first line names the puzzle and its word ("DW:<id> <word>"), for test builds.
    bool ShowDebugLine = false;
};

class DailyWordPopupController : public Engine::Behaviour {
public:
    static constexpr const char* RewardedVideoPlacement = "DailyWordTryOnceMore";
    float _winLoseDelay = 2.0f;

    DailyWordPopupController() = default;
    // A copy (of a template) keeps the delay and the services and joins the view of its own object when it
    // wakes.
    DailyWordPopupController(const DailyWordPopupController& other);

    void SetServices(DailyWordPopupServices services) { services_ = std::move(services); }
    // Joins the view's events and the inventory's (once).
    void Attach(DailyWordPopup& view, DailyWordPopupServices services);

    const std::shared_ptr<DailyWordItem>& CurrentPuzzle() const noexcept { return puzzle_; }
    const DailyWordItem::Row& OpenRow() const noexcept { return row_; }
    bool IsHammerSelectionActive() const noexcept { return hammerSelection_; }
    bool IsCountdownRunning() const noexcept { return countdownEnd_ != 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Task<> OpenAsync(Engine::ObjectPtr<DailyWordPopupController> self, std::uint64_t showing);
    void OnPresented();
    void OnDismissed();
    void ContinueOpening();
    void UpdateHammerButton();
    void StartNextLevelTimer();
    void StartCurrentLevel();
    void UpdateTimer();
    void UpdateInterstitial();
    void Recheck(DailyWordAttemptData& row);
    void Draw(const DailyWordAttemptData& row);
    void JoinPuzzle(std::shared_ptr<DailyWordItem> puzzle);
    void OnKey(char16_t symbol);
    void OnBackspace();
    void OnValidate();
    void OnHammerUse();
    void OnCellSelected(std::int32_t index);
    void OnHammerBuy();
    void OnClaim();
    void OnCoinsOnceMore();
    void OnRvOnceMore();
    void ShowExtraRow();
    void LevelWin();
    void LevelLose();
    void AfterLoss();
    std::int64_t NowSeconds() const;
    IPlayerInventory* Inventory() const;
    Popups::FunnelPtr Funnel() const;

    DailyWordPopup* view_ = nullptr;
    DailyWordPopupServices services_;
    std::shared_ptr<DailyWordItem> puzzle_;
    DailyWordItem::Row row_;
    DailyWordLevelData levelData_;
    bool fromCalendar_ = false;
    bool countdownOn_ = false;
    std::int64_t countdownEnd_ = 0;
    bool timerOn_ = false;
    bool hammerSelection_ = false;
    bool finished_ = false;
    std::uint64_t showing_ = 0;
    // The frame-driven pause after a win or a loss.
    float delayLeft_ = -1;
    std::function<void()> afterDelay_;
    std::vector<EventSubscription> viewEvents_;
    EventSubscription attemptChanged_;
    EventSubscription inventoryChanged_;
    EventSubscription dictionaryLoaded_;
};

} // namespace Corvella::Tillora::Presentation
