#pragma once

// The design points over the "designPoints" record (segment 498). Only campaigns whose window holds now are
// loaded; the current one is the best for the player's segments. The bar follows the inventory's DesignPoint SKU:
// its awards add to it and its consumptions take from it, clamped to [0, MaxPoints]; points that did not come
// from a committed choice count as offer points. Within the campaign the bar runs in windows of the campaign's
// duration: a TimeLeft read after a window ended (while the campaign still runs) empties the bar and opens the
// next one; after the campaign's end TimeLeft is zero and the bar stays.
//
// A milestone is reached when the points are at least PointsForPercents of its percent (the one rule of the
// markers, the grants, "bar_progress" and IsCampaignCompleted). Each milestone of a window is paid once: the
// percents paid are saved in the state's "gp" in the same change of the player record as the gift's inventory
// add, so a save holds both or neither; the choices popup pays every reached milestone not in it. An older save
// without "gp" counts the milestones its points had reached as paid.
//
// Saved under "DesignPoints" as {cId, dpc, dpfo, offerEnd, gp}; a saved campaign no longer loaded is ignored, a
// saved count above the maximum is clamped and a negative one reads 0, a full bar without offer points is
// emptied. Main thread only.

#include "rewards/DesignPointsFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/product/AbstractFeature.h"

#include "framework/core/Event.h"
#include "framework/json/JsonFields.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct DesignPointsFeatureState {
    std::int32_t cId = 0;
    std::int32_t dpc = 0;
    std::int32_t dpfo = 0;
    std::int64_t offerEnd = 0;
    // The milestone percents paid in the current window; absent in older saves.
    std::optional<std::vector<std::int32_t>> gp;
};
CORVELLA_JSON_FIELDS(DesignPointsFeatureState, cId, dpc, dpfo, offerEnd, gp)

// One configured campaign: the framework's window and segments around the records the popup reads.
class DesignPointsCampaignEntry final : public Features::FeatureCampaign {
public:
    DesignPointsCampaignEntry(Features::IFeatureCampaignContext& context, const DesignPointsCampaignDto& record);

    // Never null.
    const std::shared_ptr<const DesignPointsCampaign>& Model() const noexcept { return model_; }

private:
    std::shared_ptr<const DesignPointsCampaign> model_;
};

class LiveDesignPointsFeature final : public AbstractFeatureOf<DesignPointsConfig, DesignPointsFeatureState>,
                                      public DesignPointsFeature {
public:
    static constexpr const char* FeatureTag = "DesignPoints";
    static constexpr std::int32_t FeatureSegment = 498;
    static constexpr const char* AwardedEvent = "design_pts_awarded";

    explicit LiveDesignPointsFeature(std::shared_ptr<FeatureContext> context);
    ~LiveDesignPointsFeature() override;

    bool IsInitialized() const override { return AbstractFeature::IsInitialized(); }
    bool IsInitializedAndEnabled() const override {
        return AbstractFeatureOf<DesignPointsConfig, DesignPointsFeatureState>::IsInitializedAndEnabled();
    }
    std::shared_ptr<const DesignPointsCampaign> CurrentCampaign() const override;
    std::int32_t DesignPointsCount() const override { return count_; }
    std::int32_t DesignPointsFromOffers() const override { return fromOffers_; }
    void SetDesignPointsFromOffers(std::int32_t value) override { fromOffers_ = value; }
    // Rolls the window over (see above); zero once the campaign has ended or without a campaign.
    std::chrono::seconds TimeLeft() override;
    float Progress() const override;
    bool IsCampaignCompleted() const override;
    std::shared_ptr<const SkuBundle> CommitSelection(std::int32_t designItemId, std::shared_ptr<const Funnel> funnel,
                                                     std::int32_t choiceId, std::int32_t choicePrice,
                                                     bool isRechoice) override;
    // Empty when no milestone has that percent or it has no bundle; the percent is recorded as paid with the add.
    std::shared_ptr<const SkuBundle> GetReward(std::int32_t percents, std::shared_ptr<const Funnel> funnel) override;
    void ResetCurrentOffer() override;
    const std::vector<std::int32_t>* GrantedRewardPercents() const override { return &granted_; }

    // 1 + the milestones reached.
    std::int32_t BarProgress() const;
    // The window's end (Unix seconds); 0 for none yet.
    std::int64_t OfferEnd() const;
    const std::shared_ptr<DesignPointsCampaignEntry>& CurrentEntry() const noexcept { return current_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<DesignPointsConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<DesignPointsFeatureState> state, CancellationToken token) override;
    const DesignPointsFeatureState* GetFeatureState(DesignPointsFeatureState& record) override;

private:
    UtcTime DeviceNow() const;
    void OnAwarded(SkuId sku, std::int64_t amount, const std::shared_ptr<const Funnel>& funnel);
    void OnConsumed(SkuId sku, std::int64_t amount);
    void SendAwarded(std::int64_t amount, const std::shared_ptr<const Funnel>& funnel);
    void SetCount(std::int64_t points);

    Features::FeatureCampaignCollection<DesignPointsCampaignEntry> campaigns_;
    std::shared_ptr<DesignPointsCampaignEntry> current_;
    UtcTime offerEnd_ = UtcTime::min();
    std::int32_t choiceId_ = 0;
    std::int32_t choiceCost_ = 0;
    bool isRechoice_ = false;
    bool isPointsFromChoices_ = false;
    std::int32_t count_ = 0;
    std::int32_t fromOffers_ = 0;
    std::vector<std::int32_t> granted_;
    EventSubscription awarded_;
    EventSubscription consumed_;
};

} // namespace Corvella::Tillora
