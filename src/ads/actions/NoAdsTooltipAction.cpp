/*
 * Turns three placement events into at most one no-ads tooltip at a time and sends the player on
 * to the store. The listeners ask the feature whether a trigger has fired, keep the level ones in
 * two process-wide flags and queue an action. InvokeAsync then decides at its turn whether to
 * drop, postpone or show it. A postponed tooltip goes through QueueOnceQuiet, which queues a new
 * action with the same campaign, and the flags are cleared only when a show is counted.
 */
#include "ads/actions/NoAdsTooltipAction.h"

#include "placements/Placement.h"
#include "ui/popups/actions/QuietLobbyWait.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

// Null services are replaced by an empty set, so the other methods can use services_ without a
// null check and test only its members.
NoAdsTooltipAction::NoAdsTooltipAction(std::shared_ptr<const NoAdsTooltipServices> services,
                                       std::shared_ptr<NoAdsTooltipCampaign> campaign,
                                       std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::no_ads_bundle_tutorial_popup, std::move(placement), std::move(funnel), true),
      services_(services ? std::move(services) : std::make_shared<const NoAdsTooltipServices>()),
      campaign_(std::move(campaign)) {}

void NoAdsTooltipAction::RegisterPlacements(PlacementCollection& placements,
                                            std::shared_ptr<const NoAdsTooltipServices> services) {
    if (!services) {
        return;
    }
    const std::weak_ptr<const NoAdsTooltipServices> weak = services;
    // Where a tooltip that waited for a quiet lobby goes.
    const std::weak_ptr<IUiActionQueue> late = placements.DefaultQueue();
    // A wait left from an earlier registration would queue its tooltip on the queue of that time,
    // so it is ended first.
    CancelQuietWait();
    placements["AppLoaded"]->AddListener([weak, late](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        if (!held || !held->Feature) {
            return;
        }
        NoAdsTooltipFeature& feature = *held->Feature;
        // A trigger that is already pending is not asked for again until a counted show clears its
        // flag.
        if (!showAfterLevelTrigger_) {
            showAfterLevelTrigger_ = feature.TryUpdateTrigger("AFTER_X_LEVEL");
        }
        if (feature.TryUpdateTrigger("LOGIN")) {
            std::shared_ptr<NoAdsTooltipCampaign> campaign;
            feature.TryGetCampaignByTrigger("LOGIN", campaign);
            auto action =
                std::make_shared<NoAdsTooltipAction>(held, std::move(campaign), args.GetPlacement(), args.Funnel());
            action->WaitForQuietLobby(late);
            queue.Add(std::move(action));
        }
    });
    placements["LevelCompleted"]->AddListener([weak](IUiActionQueue&, PlacementArgs&) {
        const auto held = weak.lock();
        if (!held || !held->Feature) {
            return;
        }
        if (!showLevelCompletedTrigger_) {
            showLevelCompletedTrigger_ = held->Feature->TryUpdateTrigger("EVERY_X_LEVELS");
        }
        if (!showAfterLevelTrigger_) {
            showAfterLevelTrigger_ = held->Feature->TryUpdateTrigger("AFTER_X_LEVEL");
        }
    });
    placements["BackToLobby"]->AddListener([weak, late](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        if (!held || !held->Feature) {
            return;
        }
        // With both flags set, EVERY_X_LEVELS gives the campaign, and the one show clears both, so
        // no second tooltip follows. The flags are left alone here because the action may still be
        // postponed or dropped at its turn.
        const char* trigger = showLevelCompletedTrigger_ ? "EVERY_X_LEVELS"
                              : showAfterLevelTrigger_   ? "AFTER_X_LEVEL"
                                                         : nullptr;
        if (trigger == nullptr) {
            return;
        }
        std::shared_ptr<NoAdsTooltipCampaign> campaign;
        held->Feature->TryGetCampaignByTrigger(trigger, campaign);
        auto action =
            std::make_shared<NoAdsTooltipAction>(held, std::move(campaign), args.GetPlacement(), args.Funnel());
        action->WaitForQuietLobby(late);
        queue.Add(std::move(action));
    });
}

CancellationTokenSource& NoAdsTooltipAction::QuietWait() {
    static CancellationTokenSource wait;
    return wait;
}

// A cancelled source stays cancelled, so it is replaced at once; otherwise the next wait would
// start with a token that is already cancelled.
void NoAdsTooltipAction::CancelQuietWait() {
    QuietWait().Cancel();
    QuietWait() = CancellationTokenSource();
}

// The arguments are taken by value because the coroutine outlives the action that started it.
Task<> NoAdsTooltipAction::QueueOnceQuiet(std::shared_ptr<const NoAdsTooltipServices> services,
                                          std::shared_ptr<NoAdsTooltipCampaign> campaign,
                                          std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                          std::weak_ptr<IUiActionQueue> queue, CancellationToken token) {
    Task<bool> wait = Popups::QuietLobbyWait::WaitAsync(services->LobbyBusy, nullptr, token);
    const bool quiet = co_await wait;
    const auto late = queue.lock();
    // Ends with nothing queued or counted when the wait did not find quiet or the queue is gone.
    // The level flags, if set, stay for the next return to the lobby.
    if (!quiet || !late) {
        co_return;
    }
    auto action =
        std::make_shared<NoAdsTooltipAction>(std::move(services), std::move(campaign), std::move(placement), funnel);
    // The new action keeps the gate as well: should the lobby turn busy before its turn comes,
    // InvokeAsync starts another wait.
    action->WaitForQuietLobby(queue);
    action->lookedQuiet_ = true;
    late->Add(std::move(action));
}

Task<> NoAdsTooltipAction::InvokeAsync(CancellationToken cancellationToken) {
    // Ownership is tested before the level, so an owner's show is counted and the flags cleared
    // even inside a level.
    if (OwnsNoAds()) {
        if (services_->Feature) {
            services_->Feature->ShowCampaign(campaign_);
        }
        ClearPendingTriggers();
        return Task<>::CompletedTask();
    }
    if (IsInLevel()) {
        return Task<>::CompletedTask();
    }
    // On its first turn lookedQuiet_ is false, so the action waits even if the lobby is quiet at
    // that moment. Once queued again by the wait, a single quiet look lets it through.
    if (waitsForQuietLobby_ && services_->LobbyBusy &&
        !(lookedQuiet_ && Popups::QuietLobbyWait::LobbyQuiet(services_->LobbyBusy))) {
        // Not counted yet: the wait queues the tooltip again once the lobby is quiet.
        CancelQuietWait();
        // The old wait is cancelled first so that the token comes from the new source. The wait is
        // not awaited, so this action ends now and does not hold up the queue.
        Forget(QueueOnceQuiet(services_, campaign_, GetPlacement(), Funnel(), quietQueue_, QuietWait().Token()),
               [](std::exception_ptr error) {
                   Engine::Debug::LogError("[NoAdsTooltip] The tooltip's wait for a quiet lobby failed");
                   Engine::Debug::LogException(error);
               });
        return Task<>::CompletedTask();
    }
    if (services_->Feature) {
        services_->Feature->ShowCampaign(campaign_);
    }
    ClearPendingTriggers();
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

// The cancelled flag is ignored, so each way of closing leads to the store. Ownership and level
// are read again because they can change while the popup is open.
void NoAdsTooltipAction::OnPopupClosed(bool, Popups::PopupDataPtr) {
    if (OwnsNoAds() || IsInLevel() || !services_->StoreAtNoAdsBundle) {
        return;
    }
    if (UiActionPtr store = services_->StoreAtNoAdsBundle(
            Corvella::Funnel::Create("no_ads_bundle_tutorial", "icon_clicked", "store"))) {
        ScheduleNextAction(std::move(store));
    }
}

} // namespace Corvella::Tillora
