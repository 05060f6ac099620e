#include "ads/actions/NoAdsTooltipAction.h"

#include "placements/Placement.h"

#include <utility>

namespace Corvella::Tillora {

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
    placements["AppLoaded"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        if (!held || !held->Feature) {
            return;
        }
        NoAdsTooltipFeature& feature = *held->Feature;
        if (!showAfterLevelTrigger_) {
            showAfterLevelTrigger_ = feature.TryUpdateTrigger("AFTER_X_LEVEL");
        }
        if (feature.TryUpdateTrigger("LOGIN")) {
            std::shared_ptr<NoAdsTooltipCampaign> campaign;
            feature.TryGetCampaignByTrigger("LOGIN", campaign);
            queue.Add(
                std::make_shared<NoAdsTooltipAction>(held, std::move(campaign), args.GetPlacement(), args.Funnel()));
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
    placements["BackToLobby"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        if (!held || !held->Feature) {
            return;
        }
        const char* trigger = showLevelCompletedTrigger_ ? "EVERY_X_LEVELS"
                              : showAfterLevelTrigger_   ? "AFTER_X_LEVEL"
                                                         : nullptr;
        if (trigger == nullptr) {
            return;
        }
        std::shared_ptr<NoAdsTooltipCampaign> campaign;
        held->Feature->TryGetCampaignByTrigger(trigger, campaign);
        queue.Add(std::make_shared<NoAdsTooltipAction>(held, std::move(campaign), args.GetPlacement(), args.Funnel()));
    });
}

Task<> NoAdsTooltipAction::InvokeAsync(CancellationToken cancellationToken) {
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
    if (services_->Feature) {
        services_->Feature->ShowCampaign(campaign_);
    }
    ClearPendingTriggers();
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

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
