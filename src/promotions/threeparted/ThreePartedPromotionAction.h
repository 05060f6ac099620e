#pragma once

// The opening of a three-parted promotion's popup, one placement action per opening: `three_po` for a Default
// campaign, the team gift's popup for a TeamGift campaign, `x_three_po` for the other variants. The listeners of
// RegisterPlacements count the game events of the active campaign's trigger and queue an opening when its filter
// says so; the lobby buttons raise "ThreePartedPromotion" with their campaign. Without purchasing a queued opening
// shows nothing, and the buttons' placement shows the purchasing-unavailable message.
//
// When the popup closes after a claim, the reward popup comes first and then, for the variants whose offers stay
// on offer (Default, OnePlusOne, OnePlusTwo, TeamGift), the popup again; "ThreePartedPromotionClosed" is invoked
// after every closing. The claim itself (grant and saved state) is done by the feature before the popup closes:
// this only presents it. Main thread only.

#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "promotions/IEndLevelPromotions.h"
#include "promotions/ThreePartedPromotionPlacements.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/GameMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IPlayer;

// What the popups get: the opening's funnel, the campaign and the text of the task or location that triggered it.
class ThreePartedPromotionInData final : public Popups::PopupData {
public:
    ThreePartedPromotionInData(FunnelPtr funnel, std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                               std::optional<std::string> taskLocationId)
        : PopupData(std::move(funnel)), Campaign(std::move(campaign)), TaskLocationId(std::move(taskLocationId)) {}

    std::shared_ptr<ThreePartedPromotionCampaign> Campaign;
    std::optional<std::string> TaskLocationId;
};

// What a popup hands back: the claimed reward (already granted) and whether an offer was claimed.
class ThreePartedPromotionOutData final : public Popups::IPopupData {
public:
    ThreePartedPromotionOutData() = default;
    explicit ThreePartedPromotionOutData(std::shared_ptr<SkuBundle> reward)
        : Reward(std::move(reward)), Purchased(true) {}

    std::shared_ptr<SkuBundle> Reward;
    bool Purchased = false;
};

// The game's side of the listeners: the game mode now shown (none: no game manager).
struct ThreePartedPromotionActionServices {
    std::function<std::optional<GameMode>()> CurrentGameMode;
};

class ThreePartedPromotionAction final : public Popups::PopupAction {
public:
    static constexpr std::int32_t ExplicitPriority = 1000;

    // ArgumentNullException "feature" or "campaign" when missing.
    ThreePartedPromotionAction(std::shared_ptr<ThreePartedPromotionFeature> feature,
                               std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                               std::shared_ptr<Placement> placement, FunnelPtr funnel,
                               std::optional<std::string> taskLocationId = std::nullopt);

    // The popup of a campaign's variant.
    static Popups::PopupID PopupOf(ThreePartedPromotionType type) noexcept;
    // An opening of the active campaign (for the in-app messages); none without a feature or an active campaign.
    static std::shared_ptr<ThreePartedPromotionAction> Create(std::shared_ptr<ThreePartedPromotionFeature> feature,
                                                              std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // The listeners of "ThreePartedPromotion" and of every trigger placement but "LevelCompleted" (the end of a
    // level asks ThreePartedLevelCompletedPromotions); nothing without a feature.
    static void RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                   std::shared_ptr<ThreePartedPromotionFeature> feature,
                                   std::shared_ptr<IPurchasingApi> purchasingApi,
                                   ThreePartedPromotionActionServices services);

    // Shows the popup while purchasing is available; otherwise logs the skip and completes at once.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<ThreePartedPromotionCampaign>& Campaign() const noexcept { return campaign_; }
    const std::optional<std::string>& TaskLocationId() const noexcept { return taskLocationId_; }
    const std::shared_ptr<ThreePartedPromotionInData>& InData() const noexcept { return inData_; }

    // The follow-ups of a closed popup (see the top of this file); public for the popups' tests.
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<ThreePartedPromotionFeature> feature_;
    std::shared_ptr<ThreePartedPromotionCampaign> campaign_;
    std::optional<std::string> taskLocationId_;
    std::shared_ptr<ThreePartedPromotionInData> inData_;
};

// The end of a level's seam: a completed level counts for the active campaign's `LevelCompleted` trigger here,
// not at the "LevelCompleted" placement, and the opening it fires is scheduled by the level flow on the way out.
class ThreePartedLevelCompletedPromotions final : public IThreePartedPromotions {
public:
    explicit ThreePartedLevelCompletedPromotions(std::weak_ptr<ThreePartedPromotionFeature> feature)
        : feature_(std::move(feature)) {}

    UiActionPtr TryCreateLevelCompletedPromotion(std::shared_ptr<Placement> placement,
                                                 std::shared_ptr<const Funnel> funnel) override;

private:
    std::weak_ptr<ThreePartedPromotionFeature> feature_;
};

} // namespace Corvella::Tillora
