#pragma once

// Decides whether the lobby shows its daily word puzzle button and which face: hidden when the puzzle feature
// is off, or when there is no current puzzle, no reward left to claim and no calendar; else the lock when a
// lock campaign locks the puzzle for the player's level; else the offline face while the feature is paused;
// else the play face for a reward left to claim or an active puzzle, the calendar face when there is a
// calendar and no puzzle running yet, the countdown to a puzzle that has not started (no calendar), and
// hidden for a puzzle that has ended. The countdown runs each frame and refreshes the state once the puzzle
// starts.
//
// A press (puzzle feature on) opens "DailyWord" (a reward left to claim, an active puzzle, or a current puzzle
// without calendar), the calendar "DailyWordCalendar" (a calendar and no active puzzle), or, for a locked
// puzzle with no reward left, the tooltip "Unlocks after level {0}" with the lock's last level. While the
// feature is paused the no-connection popup opens instead of a placement; nothing opens while a placement is
// busy. The state is refreshed on the features' changes, on PlayerLevelUpMessage and on the base's tick.
// Main thread only.

#include "wordgame/lobby/DailyWordButtonView.h"

#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "player/record/PlayerLevelMessages.h"
#include "ui/features/FeatureController.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct DailyWordButtonServices {
    std::shared_ptr<IDailyWordFeature> Feature;
    // May be null: no calendar.
    std::shared_ptr<IDailyWordCalendarFeature> Calendar;
    // Where the controller hears of the player's level-ups (may be null).
    std::shared_ptr<IMessenger> Messenger;
    // The player's level as the lock campaigns read it.
    std::function<std::int32_t()> PlayerLevel;
    // A placement is running: nothing opens.
    std::function<bool()> IsPlacementBusy;
    std::function<void(const std::string& placement, std::shared_ptr<const Funnel> funnel)> InvokePlacement;
    // The no-connection popup action with the funnel.
    std::function<void(std::shared_ptr<const Funnel> funnel)> ShowNoConnectionPopup;
    // The localized text of a key, or the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // The shared countdown text of a time left.
    std::function<std::string(std::chrono::seconds left)> TimerText;
};

class DailyWordButtonController : public Features::FeatureController<IDailyWordFeature, DailyWordButtonView>,
                                  public IRecipient<PlayerLevelUpMessage> {
public:
    static constexpr const char* LockedTooltipKey = "dailyword.lobby_locked_tooltip.description";
    static constexpr const char* LockedTooltipText = "Unlocks after level {0}";

    // Scene reference: the whole button.
    Engine::ObjectPtr<Engine::GameObject> _dailyWordRoot;

    // Set before the controller wakes.
    void SetServices(DailyWordButtonServices services) { services_ = std::move(services); }

    void UpdateState();
    void OnDailyWordButton();
    bool CountdownRunning() const noexcept { return updateTimer_; }

    void Receive(PlayerLevelUpMessage& message) override;

protected:
    std::shared_ptr<IDailyWordFeature> InitializeFeature() override { return services_.Feature; }
    void OnInitialize(IServiceProvider& serviceProvider) override;
    void OnViewLoaded() override;
    void OnUpdateState() override { UpdateState(); }
    void Update() override;
    void OnDestroy() override;

private:
    bool IsCalendar() const;
    bool IsRewardLeft() const;
    bool IsLocked(std::shared_ptr<const DailyWordLockCampaign>& lock) const;
    void SetRootShown(bool shown);
    void OpenPlacement(const std::string& placement, std::shared_ptr<const Funnel> funnel);
    void UpdateWhenLoaded();

    DailyWordButtonServices services_;
    bool updateTimer_ = false;
    std::shared_ptr<const DailyWordItem> activeDailyWord_;
    std::shared_ptr<IDailyWordCalendarFeature> wcFeature_;
    EventSubscription calendarChanged_;
    EventSubscription pressed_;
    bool registered_ = false;
};

} // namespace Corvella::Tillora::Presentation
