/*
 * Runs one level's gift offer as a small state machine stepped by Update. RunFlyingGift, or later
 * the poll in Update, asks a source for a setup; MakeCurrent stores both, and StartRoutine picks
 * the phase that leads to the x2 popup or to the flight and its countdown. Phases, ticks and taps
 * are timed on the monotonic clock, while the offer's end is a UTC time given by the source. The
 * handlers that end a gift and then call its source empty current_ first, so a call back into the
 * controller finds no gift running. The sticky button keeps its own flag and due time beside all
 * this.
 */
#include "events/gifts/screens/InGameFlyingGiftController.h"

#include "framework/core/Exceptions.h"

#include <array>
#include <cstdio>
#include <utility>

namespace Corvella::Tillora {

bool IsBoardQuiet(const BoardQuietFacts& facts) {
    // The bound is inclusive: a touch exactly 2.0 s ago still counts as recent, one 2.1 s ago does
    // not. Without a touch time this part reads as quiet.
    const bool touchedLately = facts.SecondsSinceLastTouch && *facts.SecondsSinceLastTouch <= QuietAfterTouchSeconds;
    return facts.LevelInProgress && !facts.WheelDragged && !touchedLately && !facts.HintAimed && !facts.PopupOpen;
}

namespace {

constexpr auto OneSecond = std::chrono::seconds(1);

} // namespace

std::string FlyingGiftTimerText(std::chrono::seconds left) {
    // A negative time shows as "0:00". Minutes are not carried into hours: 75 s gives "1:15" and
    // 3600 s gives "60:00".
    const std::int64_t seconds = std::max<std::int64_t>(left.count(), 0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

InGameFlyingGiftController::InGameFlyingGiftController(std::shared_ptr<IFlyingGiftView> view,
                                                       std::shared_ptr<const IClock> clock, FlyingGiftHost host,
                                                       std::shared_ptr<IInLevelGiftSource> balloon,
                                                       std::shared_ptr<IInLevelGiftSource> popup,
                                                       std::shared_ptr<IInLevelGiftSource> install)
    : view_(std::move(view)), clock_(std::move(clock)), host_(std::move(host)), balloon_(std::move(balloon)),
      popup_(std::move(popup)), install_(std::move(install)) {
    if (!view_) {
        throw ArgumentNullException("view");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    view_->ResetView(true);
}

bool InGameFlyingGiftController::Ask(IInLevelGiftSource& source, Setup& setup) {
    setup = Setup{};
    if (!source.TryGetSetup(setup.delay, setup.duration, setup.asPopup, setup.isSticky)) {
        // Cleared again because a source may have written some of the fields before it refused.
        setup = Setup{};
        return false;
    }
    return true;
}

void InGameFlyingGiftController::RunFlyingGift() {
    started_ = true;
    // Without a Priority hook the install gift is asked last.
    const bool installFirst = host_.Priority && host_.Priority() == 1;
    const std::array<IInLevelGiftSource*, 3> order = installFirst
                                                         ? std::array{install_.get(), popup_.get(), balloon_.get()}
                                                         : std::array{popup_.get(), balloon_.get(), install_.get()};
    for (IInLevelGiftSource* source : order) {
        Setup setup;
        if (source == nullptr || !Ask(*source, setup)) {
            continue;
        }
        const auto& shared = source == install_.get() ? install_ : (source == popup_.get() ? popup_ : balloon_);
        MakeCurrent(shared, setup);
        break;
    }
    if (!current_) {
        return;
    }
    // Restarts the phase from now, so a gift left over from an earlier run waits its whole delay
    // again.
    StopRoutine();
    StartRoutine();
    // The sticky button asks the balloon with a setup of its own: the current gift's stays as it was.
    Setup sticky;
    // This runs the balloon's TryGetSetup a second time when the balloon is already current, which
    // renews its reward and event id. The answer goes to a local, so setup_ keeps the values the
    // flight uses.
    if (balloon_ && Ask(*balloon_, sticky) && sticky.isSticky) {
        stickyOffered_ = true;
        const std::int64_t delay = host_.StickyDelay ? host_.StickyDelay() : 0;
        if (delay < 1) {
            stickyAt_.reset();
            view_->ShowSticky();
        } else {
            stickyAt_ = Now() + std::chrono::seconds(delay);
        }
    } else {
        stickyOffered_ = false;
        stickyAt_.reset();
        view_->HideSticky();
    }
}

void InGameFlyingGiftController::MakeCurrent(const std::shared_ptr<IInLevelGiftSource>& source, const Setup& setup) {
    current_ = source;
    setup_ = setup;
    view_->SetTimerActive(false);
    if (host_.SetPriority) {
        // The value written is the one RunFlyingGift reads next time: 1 after a balloon or x2 gift
        // puts the install gift first, 0 after an install gift puts it last.
        host_.SetPriority(source == install_ ? 0 : 1);
    }
    if (!setup.asPopup) {
        view_->SetGiftType(source->GiftType());
    }
}

void InGameFlyingGiftController::StartRoutine() {
    if (setup_.asPopup) {
        phase_ = Phase::PopupDelay;
    } else if (!setup_.isSticky) {
        phase_ = Phase::CountdownDelay;
    } else {
        // A sticky gift has no flight: it stays current with no phase running, which also keeps
        // the popup poll in Update idle.
        phase_ = Phase::None;
        return;
    }
    phaseStart_ = Now();
}

void InGameFlyingGiftController::StopRoutine() {
    phase_ = Phase::None;
}

bool InGameFlyingGiftController::Elapsed(std::chrono::steady_clock::duration span) const {
    return Now() - phaseStart_ >= span;
}

void InGameFlyingGiftController::Update(float deltaSeconds) {
    if (stickyAt_ && Now() >= *stickyAt_) {
        stickyAt_.reset();
        view_->ShowSticky();
    }
    // Handled before the phases: Act clears the phase, so a countdown cannot tick for a gift
    // already acted on in this frame.
    if (tapAt_ && Now() >= *tapAt_) {
        tapAt_.reset();
        Act();
    }
    if (started_ && !current_ && popup_) {
        poll_ += deltaSeconds;
        if (poll_ >= 1.0F) {
            poll_ = 0.0F;
            Setup setup;
            if (Ask(*popup_, setup)) {
                StopRoutine();
                MakeCurrent(popup_, setup);
                StartRoutine();
            }
        }
    }
    switch (phase_) {
    case Phase::None:
        break;
    case Phase::PopupDelay:
        if (Elapsed(std::chrono::seconds(setup_.delay))) {
            phase_ = Phase::PopupWaitQuiet;
        }
        // Falls through so that a board already quiet opens the popup in the frame the delay ends.
        // Before that the phase is still PopupDelay, and the check below holds it back.
        [[fallthrough]];
    case Phase::PopupWaitQuiet:
        if (phase_ == Phase::PopupWaitQuiet && (!host_.IsBoardQuiet || host_.IsBoardQuiet())) {
            phase_ = Phase::None;
            // A copy, not a move: the gift stays current while its popup is open, which stops the
            // poll, and the copy keeps the source alive if opening leads to OnX2PopupClosed.
            const auto source = current_;
            view_->ResetView(true);
            if (source && host_.OpenX2Popup) {
                host_.OpenX2Popup(*source);
            }
        }
        break;
    case Phase::CountdownDelay:
        if (Elapsed(std::chrono::seconds(setup_.delay))) {
            EnterScreen();
        }
        break;
    case Phase::Countdown:
        if (Now() - lastTick_ >= OneSecond) {
            // Advances by a whole second instead of jumping to now, so late frames do not add up:
            // a tick due at 11.0 s but run at 11.3 s leaves the next one due at 12.0 s.
            lastTick_ += OneSecond;
            Tick();
        }
        break;
    }
}

void InGameFlyingGiftController::EnterScreen() {
    view_->SetRootActive(true);
    if (!setup_.isSticky) {
        view_->MoveInWave(static_cast<float>(setup_.duration));
    }
    finish_ = current_ ? current_->GetFinishTime(setup_.duration) : clock_->UtcNow();
    if (current_) {
        current_->ItemShown();
    }
    // Set before the first Tick, which may end the countdown at once and put the phase back to
    // None.
    phase_ = Phase::Countdown;
    lastTick_ = Now();
    view_->SetTimerActive(true);
    Tick();
}

void InGameFlyingGiftController::Tick() {
    const UtcTime now = clock_->UtcNow();
    // Once the time is up, a gift still in flight keeps showing "0:00"; the countdown ends on the
    // first tick that finds it off screen. Parts of a second are cut: 19.9 s left shows "0:19".
    if (finish_ > now || view_->IsGiftOnScreen()) {
        view_->SetTimerText(FlyingGiftTimerText(
            std::chrono::duration_cast<std::chrono::seconds>(finish_ > now ? finish_ - now : UtcTime::duration{})));
        return;
    }
    EndCountdown();
}

void InGameFlyingGiftController::EndCountdown() {
    BalloonHidden();
    view_->ResetView(true);
    phase_ = Phase::None;
    const auto source = std::move(current_);
    current_.reset();
    if (source) {
        source->ItemSkipped();
    }
}

void InGameFlyingGiftController::BalloonHidden() {
    if (host_.BalloonHidden) {
        host_.BalloonHidden();
    }
}

void InGameFlyingGiftController::OnBoardCompleted() {
    StopRoutine();
    // Drops a tap whose clip is still playing, so its gift does not act after the board is done.
    tapAt_.reset();
    const auto source = std::move(current_);
    current_.reset();
    if (source) {
        source->BoardCompleteHandler();
    }
    started_ = false;
    // Must be read before ResetView hides the gift, or the hide time would not be reported.
    if (view_->IsGiftOnScreen()) {
        BalloonHidden();
    }
    view_->ResetView(true);
    stickyAt_.reset();
    view_->HideSticky();
}

void InGameFlyingGiftController::OnX2PopupClosed() {
    StopRoutine();
    current_.reset();
    started_ = false;
    view_->ResetView(true);
}

void InGameFlyingGiftController::OnLevelQuit() {
    if (view_->IsGiftOnScreen()) {
        BalloonHidden();
    }
    stickyAt_.reset();
    view_->HideSticky();
}

void InGameFlyingGiftController::OnGiftTapped() {
    // A pending tapAt_ means the clip is playing, so further taps are ignored.
    if (!current_ || tapAt_) {
        return;
    }
    const std::optional<float> clip = view_->PlayExplode();
    if (!clip) {
        Act();
        return;
    }
    tapAt_ =
        Now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(*clip));
}

void InGameFlyingGiftController::Act() {
    StopRoutine();
    const auto source = std::move(current_);
    current_.reset();
    view_->ResetView(true);
    if (source) {
        source->GiftButtonClickHandler();
    }
}

void InGameFlyingGiftController::OnStickyTapped() {
    if (!balloon_ || !stickyOffered_) {
        return;
    }
    // The balloon source is given up: balloon_ is set only in the constructor, so later runs of
    // this controller skip it.
    const auto balloon = std::move(balloon_);
    balloon_.reset();
    stickyOffered_ = false;
    stickyAt_.reset();
    view_->HideSticky();
    balloon->GiftButtonClickHandler();
}

} // namespace Corvella::Tillora
