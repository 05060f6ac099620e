/*
 * Chooses the lobby popup that follows a placement, if there is one, and adds it to a UI action
 * queue. OnPlacement reaches Queue at once or through WaitForLevel; Queue asks ChoosePopup afresh
 * and, while a story runs, hands over to QueueWhenQuiet, whose wait leads back to Queue. The
 * tooltip's last showing, lastTooltip_, ties the rest together: ReadTooltipTime and ShowTooltip
 * set it, ChoosePopup reads it. A shared_ptr must own the object before RegisterPlacements runs,
 * because the listeners and waits reach it through weak_from_this.
 */
#include "wordgame/dailychase/DailyChaseLobbyPopupQueue.h"

#include "placements/IUiActionQueue.h"
#include "placements/PlacementCollection.h"
#include "wordgame/game/LevelPopupData.h"

#include "framework/common/Funnel.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/ILogger.h"

#include <charconv>
#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

// Days since the Unix epoch of a UTC time (the calendar day the tooltip counts by).
std::int64_t UtcDay(UtcTime time) {
    // Whole days, rounded down: second 86399 is still day 0 and second 86400 is day 1.
    return std::chrono::floor<std::chrono::days>(time.time_since_epoch()).count();
}

} // namespace

// A null set is replaced by an empty one, so services_ can be dereferenced without a check; its
// single entries may still be empty and are tested before use.
DailyChaseLobbyPopupQueue::DailyChaseLobbyPopupQueue(std::shared_ptr<const DailyChaseLobbyServices> services)
    : services_(services ? std::move(services) : std::make_shared<const DailyChaseLobbyServices>()) {}

DailyChaseLobbyPopupQueue::~DailyChaseLobbyPopupQueue() {
    waits_.Cancel();
    quietWait_.Cancel();
}

void DailyChaseLobbyPopupQueue::RegisterPlacements(PlacementCollection& placements) {
    // The listeners stay with the collection; a strong pointer in them would keep this object
    // alive for as long as they are held.
    const std::weak_ptr<DailyChaseLobbyPopupQueue> weak = weak_from_this();
    for (const char* placement : {"AppLoaded", "BackToLobby"}) {
        placements[placement]->AddListener([weak](IUiActionQueue& queue, PlacementArgs&) {
            if (const auto self = weak.lock()) {
                self->OnPlacement(queue);
            }
        });
    }
    ReadTooltipTime();
}

void DailyChaseLobbyPopupQueue::ReadTooltipTime() {
    // Starting from the minimum makes each early return below mean "never shown", also when an
    // earlier read had found a time.
    lastTooltip_ = UtcTime::min();
    const auto text = services_->Preferences ? services_->Preferences->GetString(TooltipTimeKey) : std::nullopt;
    if (!text) {
        return;
    }
    std::int64_t seconds = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, seconds);
    // The whole text has to be one positive number: "17x" stops before the end, " 17" fails on the
    // blank, and a number too large for 64 bits sets the error.
    if (error != std::errc() || last != end || seconds <= 0) {
        return;
    }
    lastTooltip_ = UtcTime(std::chrono::seconds(seconds));
}

// Changes nothing itself: the answer stays the same until the popup shown records its showing, so
// it can be asked again after a wait.
std::optional<Popups::PopupID> DailyChaseLobbyPopupQueue::ChoosePopup() const {
    const auto campaign = services_->Campaign ? services_->Campaign() : std::nullopt;
    if (!campaign || !campaign->LevelDataLoaded) {
        return std::nullopt;
    }
    if (!services_->CurrentMode || services_->CurrentMode() != GameMode::Vistara) {
        return std::nullopt;
    }
    // Comes before the tooltip test, so an unwatched tutorial wins on a day when both are due.
    // Without a lookup the tutorial counts as unwatched.
    if (!services_->DidWatchTutorial || !services_->DidWatchTutorial(LobbyTutorial)) {
        return Popups::PopupID::daily_chase_lobby_tutorial_popup;
    }
    // Compares calendar days, not elapsed time: shown at 23:59 UTC, the tooltip is due again at
    // 00:01. Any other day counts, also an earlier one after the clock was set back.
    if (campaign->NeedToShowTooltip && services_->Clock &&
        (lastTooltip_ == UtcTime::min() || UtcDay(lastTooltip_) != UtcDay(services_->Clock->UtcNow()))) {
        return Popups::PopupID::daily_chase_lobby_tooltip_popup;
    }
    return std::nullopt;
}

void DailyChaseLobbyPopupQueue::ShowTooltip() {
    if (!services_->Clock) {
        return;
    }
    // Cut to whole seconds, the unit of the stored text, so the time in memory equals the one read
    // back later. Without preferences only this object remembers it.
    lastTooltip_ = std::chrono::time_point_cast<std::chrono::seconds>(services_->Clock->UtcNow());
    if (services_->Preferences) {
        services_->Preferences->SetString(
            TooltipTimeKey,
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(lastTooltip_.time_since_epoch()).count()));
    }
}

void DailyChaseLobbyPopupQueue::OnPlacement(IUiActionQueue& queue) {
    const auto campaign = services_->Campaign ? services_->Campaign() : std::nullopt;
    if (!campaign) {
        return;
    }
    if (campaign->LevelDataLoaded) {
        Queue(queue);
        return;
    }
    // The placement's queue may be gone by the time the level arrives: the late popup joins the one the
    // services name then.
    Forget(WaitForLevel(weak_from_this(), waits_.Token()), [logger = services_->Logger](std::exception_ptr error) {
        // The handler owns its copy of the logger, so a failure can still be reported after this
        // object has gone.
        if (logger) {
            logger->LogError(error, "[DailyChase] The lobby popups' wait failed");
        }
    });
}

// Static with a weak pointer, because a member coroutine would go on using this after a delay that
// the object may not outlive.
Task<> DailyChaseLobbyPopupQueue::WaitForLevel(std::weak_ptr<DailyChaseLobbyPopupQueue> weak, CancellationToken token) {
    for (std::int32_t wait = 0; wait < LevelWaits; ++wait) {
        co_await Task<>::Delay(LevelWait, token);
        // Locked anew after each delay and released at the end of the pass, so the object is not
        // held while the wait sleeps.
        const auto self = weak.lock();
        if (!self) {
            co_return;
        }
        const auto campaign = self->services_->Campaign ? self->services_->Campaign() : std::nullopt;
        if (!campaign) {
            co_return;
        }
        // The checks after one, two and three seconds can queue the popup; the fourth pass ends
        // the loop without queueing.
        if (campaign->LevelDataLoaded && wait + 1 < LevelWaits) {
            const auto queue = self->services_->LateQueue ? self->services_->LateQueue() : nullptr;
            if (queue) {
                self->Queue(*queue);
            }
            co_return;
        }
    }
}

void DailyChaseLobbyPopupQueue::QueueWhenQuiet() {
    // Only the newest wait may go on; two running side by side could each queue a popup when the
    // story ends. The fresh source gives the new wait a token apart from the cancelled one.
    quietWait_.Cancel();
    quietWait_ = CancellationTokenSource();
    Forget(WaitForQuiet(weak_from_this(), quietWait_.Token()), [logger = services_->Logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "[DailyChase] The lobby popups' wait for the story's end failed");
        }
    });
}

Task<> DailyChaseLobbyPopupQueue::WaitForQuiet(std::weak_ptr<DailyChaseLobbyPopupQueue> weak, CancellationToken token) {
    // Has no limit on the number of checks: a long story keeps it going until the story ends, the
    // mode changes, the token is cancelled or the object goes.
    while (true) {
        co_await Task<>::Delay(QuietWait, token);
        const auto self = weak.lock();
        if (!self || !self->services_->CurrentMode || self->services_->CurrentMode() != GameMode::Vistara) {
            co_return;
        }
        if (self->StoryRunning()) {
            continue;
        }
        if (const auto queue = self->services_->LateQueue ? self->services_->LateQueue() : nullptr) {
            self->Queue(*queue);
        }
        co_return;
    }
}

void DailyChaseLobbyPopupQueue::Queue(IUiActionQueue& queue) {
    // Chosen before the story check, so no wait starts when there is nothing to show.
    const auto popup = ChoosePopup();
    if (!popup) {
        return;
    }
    if (StoryRunning()) {
        QueueWhenQuiet();
        return;
    }
    queue.Add(std::make_shared<DailyChasePopupAction>(*popup, nullptr, nullptr, Funnel::CreateDefault()), Priority);
}

} // namespace Corvella::Tillora::Presentation
