#pragma once

// The rolling puzzle feature: the framework keeps one campaign of the "rolling_puzzle" configuration active and
// saves its state under "RollingPuzzle" in the player's feature states (`c`, and `cps`: the campaigns whose popup
// has been shown, for "is_first_impression"); this class builds the campaigns over the RollingPuzzle payment page
// (15), prewarms the offers' images, reports the icon and the popup, and takes offers.
//
// Taking the current offer: free, for a video, or for coins, the reward is granted, the chain advances and the
// state is written to the player's feature store in one change of the player before the task completes. For
// money the store buys the offer's option with the payload "<campaign id>, <offer id>"; the store hands the
// completed purchase to OnPurchase (the feature consumes page 15), which grants the offer's reward and, while the
// offer is still the active campaign's current one, advances the chain, in one change written to the player's
// feature store before it returns. The purchase manager saves after that hand-over, so a save holds the grant
// and the step or neither, and a purchase handed over again after a restart is answered as done by the manager.
// A purchase completed after a restart or a deferral thus takes its step too; the buy's own success path does
// not advance a money step again, and the step is reported once, from OnPurchase. Main thread only.

#include "promotions/rolling/RollingPuzzleAnalytics.h"
#include "promotions/rolling/RollingPuzzleCampaign.h"
#include "promotions/rolling/RollingServices.h"

#include "features/framework/CampaignFeature.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <set>

namespace Corvella::Tillora::Rolling {

class RollingPuzzleFeature final
    : public Features::SingleCampaignFeature<RollingPuzzleOfferConfig, RollingPuzzleFeatureState, RollingPuzzleCampaign,
                                             RollingPuzzleOfferCampaignDto, RollingPuzzleCampaignState>,
      public IRollingPuzzleOwner {
public:
    static constexpr const char* FeatureTag = "RollingPuzzle";
    static constexpr const char* FeatureAnalyticsTag = "rolling_puzzle";
    static constexpr std::int32_t PaymentPage = 15;

    // Tag "RollingPuzzle", analytics tag "rolling_puzzle", content key "RollingPuzzle", payment page 15.
    static Features::FeatureOptions DefaultOptions();

    RollingPuzzleFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                         RollingFeatureServices services, std::shared_ptr<IRollingPuzzleFeatureAnalytics> analytics);

    // Null for 0; logs "[RollingPuzzle] Payment option <id> not found" and answers null when there is none.
    std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const override;
    // Every campaign built from the configuration, active or not, by id.
    bool TryGetAnyCampaign(std::int32_t id, std::shared_ptr<RollingPuzzleCampaign>& campaign);

    // The icon's funnel (trigger "icon_clicked"), reported; null without a campaign.
    std::shared_ptr<const Funnel> SendIconClicked(const RollingPuzzleCampaign* campaign);
    // Reported with "is_first_impression" true the first time the campaign's id is shown (also across restarts).
    void SendPopupShown(const RollingPuzzleCampaign* campaign, bool fromLobbyIcon,
                        const std::shared_ptr<const Funnel>& funnel);
    const std::set<std::int32_t>& CampaignsShown() const noexcept { return campaignsShown_; }

    // Takes the offer by its way (`GetType(useFallback)`). Fails with ArgumentNullException "offer" without an
    // offer; with OperationCanceledException, nothing changed, when the offer is not its active campaign's current
    // one, when the inventory refuses (too few coins: the inventory's out-of-coins event) or when the store
    // answers no purchase; with the store's error when it fails. A missing funnel is the feature's "buy_offer".
    Task<> BuyOfferAsync(RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel, bool useFallback);

    void NotifyCampaignChanged() override { SetChangedAndDirty(); }
    const std::string& OwnerTag() const override { return Tag(); }

protected:
    void OnPurchase(const Store::PurchaseResult& result) override;
    Task<> InitializeWithConfigAsync(std::shared_ptr<RollingPuzzleOfferConfig> config,
                                     CancellationToken token) override;
    std::shared_ptr<RollingPuzzleFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<RollingPuzzleFeatureState> state, CancellationToken token) override;
    // Null (logged) for a record without offers: the campaign is skipped.
    std::shared_ptr<RollingPuzzleCampaign> CreateCampaign(const RollingPuzzleOfferCampaignDto& record) override;
    std::optional<RollingPuzzleCampaignState> TryDeserializeCampaign(const RollingPuzzleFeatureState& state) override;
    void OnCampaignStarted(RollingPuzzleCampaign& campaign) override;

private:
    static Task<> BuyWithMoneyAsync(std::shared_ptr<RollingPuzzleFeature> self,
                                    std::shared_ptr<RollingPuzzleCampaign> campaign, RollingPuzzleOffer* offer,
                                    std::shared_ptr<const Funnel> funnel);
    std::shared_ptr<IPurchasingApi> Purchasing() const;
    bool IsCurrentOfActive(const RollingPuzzleOffer& offer) const;
    void PreLoadImages(const RollingPuzzleCampaign& campaign);
    void WriteStateNow();

    RollingFeatureServices services_;
    std::shared_ptr<IRollingPuzzleFeatureAnalytics> analytics_;
    std::set<std::int32_t> campaignsShown_;
};

} // namespace Corvella::Tillora::Rolling
