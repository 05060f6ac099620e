#pragma once

// The level screen's one flying gift. A level offers at most one gift at a time from three sources: the
// rewarded-video balloon, the double-gift (x2) popup and the install gift. RunFlyingGift (0.5 s into a level)
// asks the sources in turn (the install gift first while the preference "FlyingGiftPriority" is 1, else last;
// showing a video gift sets it to 1, the install gift to 0, so they take turns); the first with a setup becomes
// current. A popup waits its delay and then for a quiet board before it opens; any other gift waits its delay,
// enters the screen, flies out and back on a wave and counts down its offer; a sticky balloon shows as a button
// of its own after the video gift's sticky delay. While started and no gift is current, the popup source is asked
// once a second. A board completion or a closed x2 popup ends the offers of the level.
//
// Each source keeps its own setup: the gift that became current flies with its own delay and duration, and the
// sticky button answers from its own flag (the balloon's request for the sticky button never changes the current
// gift's setup). Frame driven (Update, on the level screen's frames) over an injected clock; no routine outlives a
// call. Main thread only.

#include "events/IFlyingGiftController.h"
#include "events/views/InGameRVGiftView.h"

#include "player/skus/SkuBundle.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// A source of the level's flying gift.
class IInLevelGiftSource : public IFlyingGiftController {
public:
    virtual FlyGiftType GiftType() const = 0;
    // The gift's reward as offered now.
    virtual SkuBundle Reward() const = 0;
    virtual void BoardCompleteHandler() = 0;
};

// What the controller shows: the flying gift, its countdown and the sticky button.
class IFlyingGiftView {
public:
    virtual ~IFlyingGiftView() = default;
    virtual void SetRootActive(bool active) = 0;
    virtual void SetTimerActive(bool active) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void SetGiftType(FlyGiftType type) = 0;
    // Out and back, `duration` seconds each way.
    virtual void MoveInWave(float duration) = 0;
    virtual bool IsGiftOnScreen() const = 0;
    virtual void ResetView(bool hide) = 0;
    // Plays the tap's clip "explode": its length, or none without an animator (the tap acts at once).
    virtual std::optional<float> PlayExplode() = 0;
    virtual void ShowSticky() = 0;
    virtual void HideSticky() = 0;
};

// What the board's quiet check reads of the level screen; a part the screen lacks reads as quiet.
struct BoardQuietFacts {
    bool LevelInProgress = false;
    // The letter wheel is being dragged (its state is Selecting).
    bool WheelDragged = false;
    // Seconds since the player's last touch of the screen; none without a touch tracker.
    std::optional<double> SecondsSinceLastTouch;
    // The player is aiming a booster's hint (the hammer's or the magic wand's) at a cell.
    bool HintAimed = false;
    bool PopupOpen = false;
};

// How long after the last touch the board is quiet.
inline constexpr double QuietAfterTouchSeconds = 2.0;

// The board is quiet for the x2 popup: the level in progress, the wheel not dragged, the last touch more than 2 s
// ago, no hint aimed and no popup open.
bool IsBoardQuiet(const BoardQuietFacts& facts);

// What the controller asks of the level and the game.
struct FlyingGiftHost {
    // The letter wheel is not dragged, the last touch is over 2 s ago, no hint is aimed, no popup is open and the
    // level is in progress; none: always quiet.
    std::function<bool()> IsBoardQuiet;
    // Opens the x2 popup at once with the source as its in-data.
    std::function<void(IInLevelGiftSource& source)> OpenX2Popup;
    // The preference "FlyingGiftPriority" (0 when unset).
    std::function<std::int32_t()> Priority;
    std::function<void(std::int32_t)> SetPriority;
    // The video gift's sticky delay, seconds.
    std::function<std::int64_t()> StickyDelay;
    // The balloon left the screen now (the video gift's hide time).
    std::function<void()> BalloonHidden;
};

// The countdown's text: minutes and seconds, "0:19".
std::string FlyingGiftTimerText(std::chrono::seconds left);

class InGameFlyingGiftController {
public:
    static constexpr const char* PriorityKey = "FlyingGiftPriority";

    // Any source may be none. ArgumentNullException "view" or "clock" without them.
    InGameFlyingGiftController(std::shared_ptr<IFlyingGiftView> view, std::shared_ptr<const IClock> clock,
                               FlyingGiftHost host, std::shared_ptr<IInLevelGiftSource> balloon,
                               std::shared_ptr<IInLevelGiftSource> popup, std::shared_ptr<IInLevelGiftSource> install);

    void RunFlyingGift();
    // One frame of `deltaSeconds`.
    void Update(float deltaSeconds);

    void OnBoardCompleted();
    void OnX2PopupClosed();
    void OnLevelQuit();
    void OnGiftTapped();
    void OnStickyTapped();

    bool IsStarted() const noexcept { return started_; }
    const IInLevelGiftSource* Current() const noexcept { return current_.get(); }
    bool IsStickyOffered() const noexcept { return stickyOffered_; }

private:
    enum class Phase { None, PopupDelay, PopupWaitQuiet, CountdownDelay, Countdown };
    struct Setup {
        std::int32_t delay = 0;
        std::int32_t duration = 0;
        bool asPopup = false;
        bool isSticky = false;
    };

    static bool Ask(IInLevelGiftSource& source, Setup& setup);
    void MakeCurrent(const std::shared_ptr<IInLevelGiftSource>& source, const Setup& setup);
    void StartRoutine();
    void StopRoutine();
    void EnterScreen();
    void Tick();
    void EndCountdown();
    void Act();
    void BalloonHidden();
    bool Elapsed(std::chrono::steady_clock::duration span) const;
    MonotonicTime Now() const { return clock_->Monotonic(); }

    std::shared_ptr<IFlyingGiftView> view_;
    std::shared_ptr<const IClock> clock_;
    FlyingGiftHost host_;
    std::shared_ptr<IInLevelGiftSource> balloon_;
    std::shared_ptr<IInLevelGiftSource> popup_;
    std::shared_ptr<IInLevelGiftSource> install_;

    std::shared_ptr<IInLevelGiftSource> current_;
    Setup setup_;
    Phase phase_ = Phase::None;
    MonotonicTime phaseStart_{};
    MonotonicTime lastTick_{};
    UtcTime finish_{};
    float poll_ = 0.0F;
    bool started_ = false;
    // The sticky button's own state: offered by the balloon, due at `stickyAt_`.
    bool stickyOffered_ = false;
    std::optional<MonotonicTime> stickyAt_;
    std::optional<MonotonicTime> tapAt_;
};

} // namespace Corvella::Tillora
