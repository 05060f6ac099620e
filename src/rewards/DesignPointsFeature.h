#pragma once

// The design points feature as the choices popup and the shared views read it: the running campaign (its
// maximum, milestone rewards and design items), the player's points in the current offer period, the time
// left of that period, and the steps that grant a choice's item or a milestone's reward. The feature itself
// over its configuration, saved state and periods is rewards/features' LiveDesignPointsFeature. Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "framework/common/Funnel.h"
#include "player/skus/SkuBundle.h"
#include "rewards/DesignPointsSkuItemController.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One milestone of a campaign: reached at Percents of the maximum.
struct DesignPointsReward {
    std::int32_t ID = 0;
    std::int32_t Percents = 0;
    DesignPointsRewardGiftType GiftType = DesignPointsRewardGiftType::Blue;
    std::string RewardURL;
    // Never null; may be empty.
    std::shared_ptr<const SkuBundle> Bundle = SkuBundle::Empty();
};

// The design item of one choice position: the points and the small reward choosing it earns.
struct DesignPointsItem {
    std::int32_t ID = 0;
    std::int32_t Points = 0;
    // Never null; may be empty.
    std::shared_ptr<const SkuBundle> Bundle = SkuBundle::Empty();
};

struct DesignPointsCampaign {
    std::string IconURL;
    std::int32_t MaxPoints = 0;
    // In configuration order.
    std::vector<DesignPointsReward> Rewards;
    // By choice position: the tile at position i carries Items[i].
    std::vector<DesignPointsItem> Items;

    // The points a milestone of `percents` needs: percents × MaxPoints ÷ 100 in 64 bits, rounded up once at the
    // end (250 points at 20 % need 50, at 33 % need 83; 99 at 20 % need 20; 1000 at 53 % need 530), so that a
    // milestone is reached exactly when points × 100 ≥ percents × MaxPoints, with no floating-point error. Never
    // negative; 0 for a campaign without maximum.
    std::int32_t PointsForPercents(std::int32_t percents) const noexcept;
    // The one milestone rule of the markers, the grants, the analytics' bar progress and the completed bar:
    // `points` reach the milestone of `percents` when they are at least PointsForPercents(percents).
    bool IsReached(std::int32_t points, std::int32_t percents) const noexcept {
        return points >= PointsForPercents(percents);
    }
    // The milestones `points` reach.
    std::int32_t RewardsReached(std::int32_t points) const noexcept;
    // The campaign's records read from its configuration; a missing list is empty, bundles go through the
    // catalog's transfer form.
    static std::shared_ptr<const DesignPointsCampaign> FromDto(const DesignPointsCampaignDto& dto);
};

class DesignPointsFeature : public IDesignPointsCampaign {
public:
    // The feature's configuration and state are loaded.
    virtual bool IsInitialized() const = 0;
    virtual bool IsInitializedAndEnabled() const = 0;
    // None while no campaign runs.
    virtual std::shared_ptr<const DesignPointsCampaign> CurrentCampaign() const = 0;
    // The player's points in the current offer period.
    virtual std::int32_t DesignPointsCount() const = 0;
    // Points bought in offers that the choices popup has not shown yet.
    virtual std::int32_t DesignPointsFromOffers() const = 0;
    virtual void SetDesignPointsFromOffers(std::int32_t value) = 0;
    // Time left of the current offer period; zero once the campaign has ended.
    virtual std::chrono::seconds TimeLeft() = 0;
    // Points ÷ the campaign's maximum (0 without campaign).
    virtual float Progress() const = 0;
    // The points reach the 100 % milestone (the campaign's maximum).
    virtual bool IsCampaignCompleted() const = 0;
    // Records the choice, grants the item's points (SKU DesignPoint) and its filtered bundle, and returns that
    // bundle (empty when the item has none or is unknown; an unknown id is logged).
    virtual std::shared_ptr<const SkuBundle> CommitSelection(std::int32_t designItemId,
                                                             std::shared_ptr<const Funnel> funnel,
                                                             std::int32_t choiceId, std::int32_t choicePrice,
                                                             bool isRechoice) = 0;
    // Grants the filtered bundle of the milestone with that percent and returns it; empty when no milestone
    // has that percent or it has no bundle.
    virtual std::shared_ptr<const SkuBundle> GetReward(std::int32_t percents, std::shared_ptr<const Funnel> funnel) = 0;
    // Points back to 0 and a new offer period starting now.
    virtual void ResetCurrentOffer() = 0;
    // The milestone percents paid in the current period, kept with the points so that a milestone reached is paid
    // exactly once across restarts; null for a feature that keeps no such record (the milestones its points had
    // reached when the popup opened count as paid).
    virtual const std::vector<std::int32_t>* GrantedRewardPercents() const { return nullptr; }
    // The milestones below 100 % the points reach that were not paid yet, in configuration order: the ones the
    // choices popup pays when it opens (after a kill between the points and the gift). Empty without a campaign or
    // without the record above.
    std::vector<std::int32_t> RewardsToGrant() const;

    // The running campaign's icon, for the SKU views' design points icon.
    std::optional<std::string> CampaignIconUrl() const override;
};

} // namespace Corvella::Tillora
