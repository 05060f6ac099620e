#pragma once

// The level rush's element of the level screen's feature dropdown. At a level start it shows the rush's crown for
// the level's stage and the time left ("3:59"), offline while the feature is paused (then the clock does not run
// either), and the tip "Beat the clock for a reward!" until the player has seen it once (its button starts the
// clock). About once a second it ticks the level's clock: at 30 seconds or less the element turns to Alert; at
// zero it opens the time-is-up popup (106) once, straight through the popup manager. Time bought there restarts
// the clock at the stage's extra time; any other close gives the rush up and hides the element.
//
// Bought once: the coins (or the video's grant), the level's new time and the level's save go into one change of
// the player record, which also holds the level's save, so a restart finds the coins taken with the time they
// bought, or neither; a level restored with its bought time does not open the popup again until that time ran out. A
// completed board puts the element back to Default. The tournament progress of the level reaches the plugin while the
// element is enabled. The application's pause and resume reach the level's clock, so time in the background is not play
// time; a pause or the application's close also writes the running clock into the level's save, which otherwise holds
// the time of the level's last board change. A click while the feature is paused opens the no-connection popup. Main
// thread only.

#include "wordgame/levelrush/LevelRushPopupData.h"

#include "events/dropdown/WordGameFeatureElement.h"
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "features/framework/product/FlowMessages.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/TournamentServices.h"

#include "framework/app/IMessenger.h"
#include "platform/engine/Behaviour.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct LevelRushElementServices {
    std::shared_ptr<IMessenger> Messenger;
    // The rush plugin of the running level (none without a level, its puzzle or the plugin).
    std::function<WordPuzzleLevelRushPlugin*()> CurrentPlugin;
    // The feature is paused (offline); none: never.
    std::function<bool()> IsFeaturePaused;
    // Shows popup 106 at once (not queued); `closed` runs once with its out-data (none: closed without any).
    std::function<void(std::shared_ptr<LevelRushPopupInData> inData,
                       std::function<void(std::shared_ptr<const LevelRushBuyTimeClosePopupData>)> closed)>
        ShowTimeIsUp;
    // The feature's TryBuyExtraTime: the stage's price in coins; false when nothing was taken (none: never).
    std::function<bool(const Popups::FunnelPtr&)> BuyExtraTime;
    // Runs the step as one change of the player record (none: as it is).
    std::function<void(const std::function<void()>&)> InOneChange;
    // Writes the running level's save now (its rush time with it); none or a level without saves: nothing.
    std::function<void()> SaveLevel;
    // The no-connection popup with the feature's funnel (trigger "icon_clicked"), unless a popup is busy.
    std::function<void()> ShowNoConnection;
    // The countdown's text; none: ClockText.
    std::function<std::string(std::chrono::milliseconds)> TimerText;
    // The crown sprites by stage, the first stage's first (the data container's).
    std::vector<std::string> CrownIcons;
    // Something else stands over the level (a popup, a story, an in-level or booster tutorial): the rush's tip
    // waits until it has gone, and gives way to one that comes while it shows (none: never).
    std::function<bool()> IsLevelBusy;
    // A popup or a story stands over the level: the time-is-up popup waits until it has gone, never one popup over
    // another (none: never). The level's own tutorials and tips do not hold it.
    std::function<bool()> IsLevelCovered;
};

class LevelRushDropdownIconController : public Engine::Behaviour,
                                        public IRecipient<LevelStartedMessage>,
                                        public IRecipient<BoardCompletedMessage>,
                                        public IRecipient<TournamentProgressChangedMessage> {
public:
    static constexpr std::chrono::seconds ThresholdInSeconds{30};
    static constexpr float UpdateInterval = 1;
    // The element's tip (WordGameFeatureElementTrophyRushView::TrophyRushElementTooltip::Bonus).
    static constexpr std::int32_t TutorialTooltip = 1;
    static constexpr const char* TipText = "Beat the clock for a reward!";

    // The element's handle is asked for when first needed (the dropdown may be built after the controller) and
    // again until it gives one; until then the element's calls do nothing.
    using ElementSource = std::function<std::shared_ptr<WordGameFeatureElement>()>;
    LevelRushDropdownIconController(std::shared_ptr<const LevelRushElementServices> services, ElementSource element);
    LevelRushDropdownIconController(const LevelRushDropdownIconController&) = delete;

    // "3:00", "0:30", "12:05": minutes and seconds left, a started second counted.
    static std::string ClockText(std::chrono::milliseconds left);

    void UpdateState();
    // The rush plugin of the running level (of its word game's puzzle); false without one.
    bool TryGetPlugin(WordPuzzleLevelRushPlugin*& plugin) const;
    // The paid steps of the time-is-up popup (see above); BuyTime is false when nothing was taken.
    bool BuyTime(const Popups::FunnelPtr& funnel);
    void GrantVideoTime();
    void PopupClosed(const std::shared_ptr<const LevelRushBuyTimeClosePopupData>& outData);
    void FeatureClicked();
    void OnTipAccepted();
    // The frame: the state update once a second.
    void Advance(float seconds);
    bool IsTimeIsUpShowing() const noexcept { return timeIsUpShowing_; }

    void Receive(LevelStartedMessage& message) override;
    void Receive(BoardCompletedMessage& message) override;
    void Receive(TournamentProgressChangedMessage& message) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    WordPuzzleLevelRushPlugin* Plugin() const;
    WordGameFeatureElement& Element();
    std::string Timer(std::chrono::milliseconds left) const;
    void ListenForBoard(bool listen);
    void AddTimeAndSave();
    // The running clock into the level's save (which saves only on board changes), in one change of the player
    // record: going to the background or closing, the game may end there.
    void SaveTheClock();
    void ShowTimeIsUp(WordPuzzleLevelRushPlugin& plugin);
    bool LevelBusy() const;
    bool LevelCovered() const;
    // The tip owed to this level shown once the level is free; a shown tip taken back while it is not.
    void RefreshTip();
    void ShowTip();

    std::shared_ptr<const LevelRushElementServices> services_;
    ElementSource elementSource_;
    std::shared_ptr<WordGameFeatureElement> element_;
    // Stands for the element until the source gives one.
    WordGameFeatureElement noElement_;
    EventSubscription click_;
    EventSubscription tipClick_;
    float sinceUpdate_ = 0;
    bool enabled_ = false;
    bool levelSeen_ = false;
    bool listeningForBoard_ = false;
    bool timeIsUpShowing_ = false;
    // The clock ran out while a popup or a story stood over the level: the time-is-up popup comes once it has gone.
    bool timeIsUpOwed_ = false;
    // The level owes the player the tip (its clock waits for its "OK"), and whether it shows now.
    bool tipOwed_ = false;
    bool tipShowing_ = false;
    // Time was paid for while the popup showed (its close then keeps the rush).
    bool bought_ = false;
};

} // namespace Corvella::Tillora::Presentation
