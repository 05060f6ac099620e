#pragma once

// The no-ads product ("noAds"): whether the player is free of ads now and for how long, the direct-purchase
// campaigns that sell it, and the receiver of its purchases (payment page type NoAdsDP, 10).
//
// The no-ads state is only the two timed items of the inventory, NoAds (37) and NoInterstitials (41); the feature
// keeps no state of its own. Once a second it compares the status with the last one and sends
// NoAdsStatusChangedMessage when it changed, in either direction.
//
// A purchase of the page is granted inside the purchase manager's change of the player (its exactly-once order:
// the consumer only adds the reward to the inventory; the manager writes the save file, then closes the
// transaction); the feature shows nothing there. Main thread only.

#include "ads/INoAdsFeature.h"

#include "features/config/schema/AdsConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/product/AbstractFeature.h"
#include "store/IPurchasingApi.h"

#include "player/skus/SkuItem.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella {
class IAppInfo;
}

namespace Corvella::Localization {
class ILocalizationProvider;
}

namespace Corvella::Tillora {

class NoAdsFeature;
class PaymentPageCollection;
class PaymentPageOption;
class PurchaseResult;

class NoAdsDirectPurchaseCampaign final : public Features::FeatureCampaign {
public:
    NoAdsDirectPurchaseCampaign(NoAdsFeature& feature, const NoAdsDirectPurchaseCampaignDto& record);

    bool IsVisibleInVistara() const noexcept { return HasMode(AppModes::Vistara); }
    bool IsVisibleInWordGame() const noexcept { return HasMode(AppModes::WordGame); }
    std::int32_t PaymentPageOptionId() const noexcept { return ppoId_; }
    bool IsCloseBannerButtonVisible() const noexcept { return closeBannerButton_; }
    // The feature's purchase of the campaign's payment option.
    Task<std::optional<PurchaseResult>> PurchaseAsync(std::shared_ptr<const Funnel> funnel);

private:
    bool HasMode(AppModes mode) const noexcept {
        return (static_cast<std::int32_t>(visibleMask_) & static_cast<std::int32_t>(mode)) != 0;
    }

    NoAdsFeature& feature_;
    AppModes visibleMask_;
    std::int32_t ppoId_;
    bool closeBannerButton_;
};

// What the feature reads of the game; each may be left empty.
struct NoAdsServices {
    std::shared_ptr<IPurchasingApi> Purchasing;
    std::shared_ptr<const PaymentPageCollection> Pages;
    std::shared_ptr<const IAppInfo> AppInfo;
    std::shared_ptr<const Localization::ILocalizationProvider> Localization;
};

class NoAdsFeature final : public AbstractFeatureOf<NoAdsConfig, NoRecord>,
                           public IPurchaseConsumer,
                           public INoAdsFeature {
public:
    static constexpr const char* FeatureTag = "NoAds";

    // The game makes it with popup id 0 and an update interval of 1 second.
    NoAdsFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId, double updateIntervalSeconds,
                 NoAdsServices services = {});
    ~NoAdsFeature() override;

    double UpdateIntervalSeconds() const noexcept { return updateInterval_; }
    const NoAdsServices& Services() const noexcept { return services_; }

    // The player owns NoAds or NoInterstitials.
    bool IsNoAdsActive() const override;
    // The longer of the two items' remaining times.
    SkuDuration NoAdsDurationLeft() const;
    // NoAds' remaining time when owned, else NoInterstitials' when owned, else zero.
    SkuDuration GetTimeSpan() const;
    // A remaining time under 30 whole days (longer and unlimited periods show no timer).
    bool IsTimerAvailable() const;
    // The empty text for no time left, else the localized timer text.
    std::string GetTimerText() const;

    // The first direct-purchase campaign running now for the player, while initialized and enabled.
    bool TryGetActiveDirectPurchaseCampaign(std::shared_ptr<NoAdsDirectPurchaseCampaign>& campaign);
    // The no-ads page's option of group `ppoId` for the player's segments; else the page's first option; else none.
    std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const;
    // The store's purchase of that option with the funnel; none without an option.
    Task<std::optional<PurchaseResult>> PurchaseAsync(std::int32_t ppoId, std::shared_ptr<const Funnel> funnel);
    // "buy_clicked": the funnel, the game funnel, "payment_page_SOURCE", and the active campaign's option.
    void SendBuyClicked(const std::shared_ptr<const Funnel>& funnel);

    // The page's purchase: its reward into the inventory ("NoAds", flag Purchase with a product id); the change
    // notification when accepted. Answers whether the inventory accepted it.
    bool Consume(const PurchaseResult& result) override;

protected:
    void OnUpdate(double elapsed) override;
    Task<> InitializeWithConfigAsync(std::shared_ptr<NoAdsConfig> config, CancellationToken cancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord> state, CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IPurchasingApi> Purchasing() const;
    std::shared_ptr<const PaymentPageCollection> Pages() const;

    NoAdsServices services_;
    double updateInterval_;
    std::unique_ptr<Features::FeatureCampaignCollection<NoAdsDirectPurchaseCampaign>> campaigns_;
    bool lastStatus_ = false;
    bool consumerRegistered_ = false;
};

} // namespace Corvella::Tillora
