#pragma once

// The opening of the multiple promotion's popup (the ladder, or the puzzle for a puzzle promotion), one placement
// action per opening. It opens by itself after the game has loaded ("AppLoaded") and when the player comes back to
// the farm ("BackToLobby"), after level completions (the feature's trigger, asked by the level flow), from an
// in-app message (Create) and from the promotion's button ("MiltiplePromotion", spelled as the flow raises it).
// Without purchasing the automatic openings do not happen and the button shows the purchasing-unavailable message.
// Main thread only.

#include "promotions/MultiplePromotionFeature.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class IPlayer;

// The popups' in-data: the opening's funnel.
class MultiplePromotionInData final : public Popups::PopupData {
public:
    using PopupData::PopupData;
};

class MultiplePromotionAction final : public Popups::PopupAction {
public:
    static constexpr const char* AppLoadedPlacement = "AppLoaded";
    static constexpr const char* BackToLobbyPlacement = "BackToLobby";
    static constexpr const char* ButtonPlacement = "MiltiplePromotion";
    static constexpr std::int32_t ButtonPriority = 1000;
    static constexpr std::int32_t BackToLobbyPriority = -1;
    // The game mode the player may come back from without an opening (the seasonal room).
    static constexpr std::int32_t SeasonalRoomMode = 16;

    // Set by the level flow when the triggered promotion (or an interstitial) was shown at the end of a level: the
    // next return to the lobby clears it and opens nothing. Lives for the process.
    static inline bool MultiplePromotionScheduledAfterLevelCompleted = false;

    // ArgumentNullException "feature" without a feature. The popup is the selected promotion's.
    MultiplePromotionAction(std::shared_ptr<MultiplePromotionFeature> feature, std::shared_ptr<Placement> placement,
                            FunnelPtr funnel);

    // None without a feature, a selected promotion, or while the feature or the promotion's dates are off.
    static std::shared_ptr<MultiplePromotionAction> Create(std::shared_ptr<MultiplePromotionFeature> feature,
                                                           std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // One level completion: counts it (only while purchasing is available) and answers an action when the
    // feature's trigger opens a promotion that has offers left to claim.
    static bool TryCreateTriggeredPromotion(std::shared_ptr<MultiplePromotionFeature> feature,
                                            std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                            std::shared_ptr<MultiplePromotionAction>& action);
    // The start-up's listeners of "AppLoaded", "BackToLobby" and "MiltiplePromotion"; nothing without a feature.
    static void RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                   std::shared_ptr<MultiplePromotionFeature> feature,
                                   std::shared_ptr<IPurchasingApi> purchasingApi);

    // Shows the popup while purchasing is available and no other opening showed it since this one was made (the
    // way back to the farm after a level queues one behind the level's own triggered opening); otherwise logs the
    // skip and completes at once.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<MultiplePromotionInData>& InData() const noexcept { return inData_; }

private:
    std::shared_ptr<MultiplePromotionFeature> feature_;
    std::shared_ptr<MultiplePromotionInData> inData_;
    // The feature's openings when this one was made.
    std::int64_t openingsAtCreation_ = 0;
};

} // namespace Corvella::Tillora
