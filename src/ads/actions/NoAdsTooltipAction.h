#pragma once

// NoAdsTooltipAction: the tutorial popup of the no-ads bundle ("no_ads_bundle_tutorial_popup", 185, needs the
// internet) at the moments of the tooltip's campaigns, and the store scrolled to the no-ads bundle once it closes.
//
// Its registration listens at "AppLoaded" (the "LOGIN" campaigns, queued at once; the level one is checked),
// "LevelCompleted" (the "EVERY_X_LEVELS" and "AFTER_X_LEVEL" triggers, remembered in two flags of the process) and
// "BackToLobby" (a remembered trigger's tooltip is queued), so a tooltip earned in a level shows on the way back.
// The action counts a show and clears the flags, then shows the popup; a player who owns no-ads has the show
// counted but nothing shown; inside a level nothing is counted or shown and the flags stay. When the popup has
// closed (however), outside a level and without no-ads, the store follows it ("no_ads_bundle_tutorial",
// "icon_clicked", "store").
//
// With the services' lobby gate set (the game's), a tooltip a listener queued opens by itself over the farm only
// once the lobby is quiet (ui/popups/actions QuietLobbyWait: no popup, story or other thing the gate names, at two
// checks in a row): at its turn it counts and shows nothing yet, waits beside the queue, and queues itself again
// on the placements' default queue, where it is counted and shown. So the first start's tooltip comes after the
// farm's welcome story, which starts once the start's own popups are done. Leaving the lobby ends the wait with
// nothing counted (the next start or return tries again); one wait runs at a time. Main thread only.

#include "ads/rules/NoAdsTooltipFeature.h"

#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include "framework/core/CancellationToken.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

// What the tooltip reads of the game; an empty one does not apply.
struct NoAdsTooltipServices {
    std::shared_ptr<NoAdsTooltipFeature> Feature;
    // The player owns NoAds or NoInterstitials.
    std::function<bool()> OwnsNoAds;
    // The game is in a level.
    std::function<bool()> IsInLevel;
    // The store popup action for the funnel, scrolled to the no-ads bundle (none: nothing follows).
    std::function<UiActionPtr(FunnelPtr)> StoreAtNoAdsBundle;
    // What the lobby waits out before a popup opens by itself over it, besides an open popup (see above); none:
    // the tooltip opens at its turn.
    std::function<bool()> LobbyBusy;
};

class NoAdsTooltipAction : public Popups::PopupAction {
public:
    static constexpr std::array Placements{"AppLoaded", "LevelCompleted", "BackToLobby"};

    // `campaign` may be none: the popup shows, no show is counted.
    NoAdsTooltipAction(std::shared_ptr<const NoAdsTooltipServices> services,
                       std::shared_ptr<NoAdsTooltipCampaign> campaign, std::shared_ptr<Placement> placement,
                       FunnelPtr funnel);

    // Nothing without services; the listeners do nothing while the services hold no feature (the composition
    // sets it once the features are built) and hold the services weakly.
    static void RegisterPlacements(PlacementCollection& placements,
                                   std::shared_ptr<const NoAdsTooltipServices> services);
    // The flags of the triggers fired at a completed level, as the process keeps them.
    static bool LevelCompletedTriggerPending() noexcept { return showLevelCompletedTrigger_; }
    static bool AfterLevelTriggerPending() noexcept { return showAfterLevelTrigger_; }
    static void ClearPendingTriggers() noexcept { showLevelCompletedTrigger_ = showAfterLevelTrigger_ = false; }
    // Ends the wait for a quiet lobby, when one runs.
    static void CancelQuietWait();

    // Marks the action as queued by a listener: with the lobby gate set it waits for a quiet lobby (see the top)
    // and then joins `queue`.
    void WaitForQuietLobby(std::weak_ptr<IUiActionQueue> queue) {
        quietQueue_ = std::move(queue);
        waitsForQuietLobby_ = true;
    }

    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    const std::shared_ptr<NoAdsTooltipCampaign>& Campaign() const noexcept { return campaign_; }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    bool OwnsNoAds() const { return services_->OwnsNoAds && services_->OwnsNoAds(); }
    bool IsInLevel() const { return services_->IsInLevel && services_->IsInLevel(); }
    static CancellationTokenSource& QuietWait();
    static Task<> QueueOnceQuiet(std::shared_ptr<const NoAdsTooltipServices> services,
                                 std::shared_ptr<NoAdsTooltipCampaign> campaign, std::shared_ptr<Placement> placement,
                                 FunnelPtr funnel, std::weak_ptr<IUiActionQueue> queue, CancellationToken token);

    inline static bool showLevelCompletedTrigger_ = false;
    inline static bool showAfterLevelTrigger_ = false;

    std::shared_ptr<const NoAdsTooltipServices> services_;
    std::shared_ptr<NoAdsTooltipCampaign> campaign_;
    std::weak_ptr<IUiActionQueue> quietQueue_;
    bool waitsForQuietLobby_ = false;
    // Queued by the wait, which found the lobby quiet.
    bool lookedQuiet_ = false;
};

} // namespace Corvella::Tillora
