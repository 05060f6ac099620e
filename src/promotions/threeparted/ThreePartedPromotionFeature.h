#pragma once

// The three-parted promotion feature: the framework keeps one campaign of the "ThreePO" configuration active for
// the player and saves its state (under "ThreePO" in the player's feature states); this class builds the
// campaigns with their offers over the ThreePO payment page, answers the lookups of the lobby buttons and the
// rolling banners, prewarms the offers' images and claims offers.
//
// A money offer is bought in the store with the payload "<campaign id>, <offer id>"; the store hands the completed
// purchase to OnPurchase (the feature consumes the ThreePO page), which grants the purchase's bundle and claims the
// offer in one change and writes the feature's state into the player's feature store before it returns. The
// purchase manager saves after the hand-over: a save holds the grant and the claim or neither, and a purchase
// handed over again after a restart is answered as already done by the manager. A free or coin offer is claimed
// at once; a video offer is granted by AddBundleFromOfferToInventory. Main thread only.
//
// A TeamGift campaign's purchase also asks the team service for the teammates' gift, from OnPurchase, right after
// the grant and the claim are in the player's stores and before the purchase manager saves: a purchase completed
// after a restart or a deferral sends it too, and a kill before the save hands the purchase over again, which
// sends the same request again with the same transaction id, for the service to drop. A transaction the manager
// answers as already done reaches no OnPurchase and sends nothing.

#include "promotions/threeparted/ThreePartedPromotionAnalytics.h"
#include "promotions/threeparted/ThreePartedPromotionCampaign.h"

#include "promotions/IRollingBannersOffer.h"

#include "features/framework/CampaignFeature.h"
#include "store/IPurchasingApi.h"

#include "teams/TeamGiftController.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Segments {
class ISegmentQueryable;
}

namespace Corvella::Tillora {

struct ThreePartedPromotionServices {
    // The store: the team-gift mark and the money purchases (none: the feature context's, when it is asked).
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The option of that group on the ThreePO payment page for the player's current segments; null: none.
    std::function<std::shared_ptr<const PaymentPageOption>(std::int32_t groupId)> FindOption;
    // Completes once the payment pages are read (none: they are).
    std::function<Task<>(CancellationToken)> WaitPaymentPages;
    // Prewarms an image by id and URL at background priority (none: no prewarming).
    std::function<void(const std::string& id, const std::string& url)> PrewarmImage;
    // The game mode the player is in, the source of the icon's funnel.
    std::function<std::optional<std::string>()> GameModeId;
    // The teammates' gifts of TeamGift purchases (none: the feature context's, when there is one).
    std::shared_ptr<ITeamGiftController> TeamGifts;
};

// The options the game builds the feature with (DefaultOptions).
using ThreePartedPromotionFeatureOptions = Features::FeatureOptions;

class ThreePartedPromotionFeature final
    : public Features::SingleCampaignFeature<ThreePartedPromotionConfig, ThreePartedPromotionFeatureState,
                                             ThreePartedPromotionCampaign, ThreePartedPromotionCampaignDto,
                                             ThreePartedPromotionCampaignState>,
      public IThreePartedPromotionOwner,
      public IRollingBannersOffer {
public:
    static constexpr const char* FeatureTag = "ThreePO";
    static constexpr const char* FeatureAnalyticsTag = "three_parted_promotion";
    static constexpr std::int32_t PaymentPage = 6;

    // Tag "ThreePO", analytics tag "three_parted_promotion", content key "ThreePO", payment page 6.
    static ThreePartedPromotionFeatureOptions DefaultOptions();

    ThreePartedPromotionFeature(std::shared_ptr<Features::IFeatureContext> context,
                                const Features::FeatureOptions& options, ThreePartedPromotionServices services,
                                std::shared_ptr<IThreePartedPromotionFeatureAnalytics> analytics);

    // Logs "[ThreePO] Payment option <id> not found" and answers null when there is none.
    std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const override;
    // The active campaign with that id, while it is in the player's reach.
    bool TryGetCampaignById(std::int32_t id, std::shared_ptr<ThreePartedPromotionCampaign>& campaign);
    // A press of a lobby button in `mode` for a campaign of `type`: counted for a campaign without trigger.
    bool TryUpdateImpressions(AppModes mode, ThreePartedPromotionType type,
                              std::shared_ptr<ThreePartedPromotionCampaign>& campaign);
    // Every campaign built from the configuration, active or not, by id.
    bool TryGetAnyCampaign(std::int32_t id, std::shared_ptr<ThreePartedPromotionCampaign>& campaign);
    bool IsOfferAvailable(std::int32_t id) override;

    std::shared_ptr<const Funnel> SendIconClicked(const ThreePartedPromotionCampaign* campaign);
    void SendPopupOpened(const ThreePartedPromotionCampaign* campaign, const std::shared_ptr<const Funnel>& funnel,
                         const std::string& source);
    void SendPopupClosed(const ThreePartedPromotionCampaign* campaign, const std::shared_ptr<const Funnel>& funnel);
    void SendOfferClicked(const ThreePartedPromotionOffer* offer, const std::shared_ptr<const Funnel>& funnel,
                          const std::string& source);

    // Claims an offer. Money: the store's purchase (the grant comes with OnPurchase); the task fails with the
    // store's error. Free or coins: granted and claimed now; OperationCanceledException when the inventory refuses
    // (too few coins), nothing changed. ArgumentNullException "offer" without an offer.
    Task<> BuyOfferAsync(ThreePartedPromotionOffer* offer, std::shared_ptr<const Funnel> funnel, std::string source);
    // The reward of a watched video: granted, reported, and the offer claimed as watched. False when refused.
    bool AddBundleFromOfferToInventory(ThreePartedPromotionOffer& offer, const SkuBundle& filteredReward,
                                       const std::shared_ptr<const Funnel>& funnel);
    void NotifyCampaignChanged() override;
    const std::string& OwnerTag() const override { return Tag(); }
    std::shared_ptr<IPurchasingApi> Purchasing() const;
    const std::shared_ptr<IThreePartedPromotionFeatureAnalytics>& AnalyticsSink() const noexcept { return analytics_; }

    // The payload of a money purchase, and its reading: the first two comma-separated pieces as numbers (blanks
    // around them allowed); none otherwise.
    static std::string PurchasePayload(std::int32_t campaignId, std::int32_t offerId);
    static std::optional<std::pair<std::int32_t, std::int32_t>> ParsePurchasePayload(std::string_view text);

protected:
    void OnPurchase(const Store::PurchaseResult& result) override;
    // After the payment pages: the offers look their options up there.
    Task<> InitializeWithConfigAsync(std::shared_ptr<ThreePartedPromotionConfig> config,
                                     CancellationToken token) override;
    std::shared_ptr<ThreePartedPromotionFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<ThreePartedPromotionFeatureState> state,
                               CancellationToken token) override;
    std::shared_ptr<ThreePartedPromotionCampaign>
    CreateCampaign(const ThreePartedPromotionCampaignDto& record) override;
    std::optional<ThreePartedPromotionCampaignState>
    TryDeserializeCampaign(const ThreePartedPromotionFeatureState& state) override;
    void OnCampaignStarted(ThreePartedPromotionCampaign& campaign) override;

private:
    static Task<> BuyWithMoneyAsync(std::shared_ptr<ThreePartedPromotionFeature> self, ThreePartedPromotionOffer* offer,
                                    std::shared_ptr<const Funnel> funnel, std::string source);
    // The offers' backgrounds and bundle icons, of a restored campaign and of each campaign started.
    void Prewarm(const ThreePartedPromotionCampaign& campaign);
    void WriteStateNow();
    // The teammates' gift of a TeamGift purchase, not awaited; its failure is logged.
    void SendTeamGift(const ThreePartedPromotionCampaign& campaign, std::int32_t offerId,
                      const Store::PurchaseResult& result);

    ThreePartedPromotionServices services_;
    std::shared_ptr<IThreePartedPromotionFeatureAnalytics> analytics_;
};

struct ThreePartedPromotionExtensions {
    // Whether the offer panels switch their separate express-pay buttons on: never, the store has no express pay.
    static bool IsApplePayButtonsEnabled(const ThreePartedPromotionFeature*,
                                         const Segments::ISegmentQueryable*) noexcept {
        return false;
    }
};

} // namespace Corvella::Tillora
