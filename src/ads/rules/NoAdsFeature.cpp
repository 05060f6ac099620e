/*
 * Derives the no-ads status from two inventory items, picks the payment option to sell, and grants
 * the reward of a finished purchase. InitializeWithConfigAsync registers the feature as the page's
 * purchase consumer and rebuilds the campaigns, FetchWithStateAsync takes the starting status, and
 * OnUpdate then reports changes from it. A purchase runs from a campaign through PurchaseAsync to
 * the store, which only hands back a result there; the reward reaches the inventory through
 * Consume.
 */
#include "ads/rules/NoAdsFeature.h"

#include "ads/NoAdsStatusChangedMessage.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>
#include <chrono>

namespace Corvella::Tillora {

namespace {

// One tag serves as feature tag, analytics tag and serialization key, and Consume also passes it
// to the inventory transaction. Changing FeatureTag therefore changes all of these together.
FeatureAttribute NoAdsAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = NoAdsFeature::FeatureTag;
    attribute.AnalyticsTag = NoAdsFeature::FeatureTag;
    attribute.SerializationKey = NoAdsFeature::FeatureTag;
    return attribute;
}

} // namespace

// --- the campaign

NoAdsDirectPurchaseCampaign::NoAdsDirectPurchaseCampaign(NoAdsFeature& feature,
                                                         const NoAdsDirectPurchaseCampaignDto& record)
    : FeatureCampaign(feature, record), feature_(feature), visibleMask_(record.vm), ppoId_(record.ppo),
      closeBannerButton_(record.icb) {}

Task<std::optional<PurchaseResult>> NoAdsDirectPurchaseCampaign::PurchaseAsync(std::shared_ptr<const Funnel> funnel) {
    return feature_.PurchaseAsync(ppoId_, std::move(funnel));
}

// --- the feature

NoAdsFeature::NoAdsFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId, double updateIntervalSeconds,
                           NoAdsServices services)
    : AbstractFeatureOf(std::move(context), NoAdsAttribute(), popupId, updateIntervalSeconds),
      services_(std::move(services)), updateInterval_(updateIntervalSeconds),
      campaigns_(std::make_unique<Features::FeatureCampaignCollection<NoAdsDirectPurchaseCampaign>>(
          TimeProvider(), Context()->Segments())) {}

NoAdsFeature::~NoAdsFeature() = default;

std::shared_ptr<IPurchasingApi> NoAdsFeature::Purchasing() const {
    // A service given at construction wins. Otherwise the context is asked on each call and
    // nothing is cached. The cast is unchecked, and a null service stays null, so callers test the
    // result.
    if (services_.Purchasing) {
        return services_.Purchasing;
    }
    return std::static_pointer_cast<IPurchasingApi>(Context()->GetService(typeid(IPurchasingApi)));
}

std::shared_ptr<const PaymentPageCollection> NoAdsFeature::Pages() const {
    if (services_.Pages) {
        return services_.Pages;
    }
    return std::static_pointer_cast<const PaymentPageCollection>(Context()->GetService(typeid(PaymentPageCollection)));
}

bool NoAdsFeature::IsNoAdsActive() const {
    const IPlayerInventory& inventory = Player()->Inventory();
    return inventory.Contains(SkuId::NoAds) || inventory.Contains(SkuId::NoInterstitials);
}

SkuDuration NoAdsFeature::NoAdsDurationLeft() const {
    const IPlayerInventory& inventory = Player()->Inventory();
    // Unlike GetTimeSpan, this ignores which item ranks first: with 2 days of NoAds and 5 days of
    // NoInterstitials it gives 5 days, while GetTimeSpan gives 2.
    return std::max(inventory.GetTimer(SkuId::NoAds), inventory.GetTimer(SkuId::NoInterstitials));
}

SkuDuration NoAdsFeature::GetTimeSpan() const {
    const IPlayerInventory& inventory = Player()->Inventory();
    // Ownership decides here, not length: an owned NoAds hides a longer NoInterstitials from the
    // timer methods below.
    if (inventory.Contains(SkuId::NoAds)) {
        return inventory.GetTimer(SkuId::NoAds);
    }
    if (inventory.Contains(SkuId::NoInterstitials)) {
        return inventory.GetTimer(SkuId::NoInterstitials);
    }
    return SkuDuration::zero();
}

// Flooring makes 29 days 23 hours count as 29, so the timer shows; exactly 30 days hides it. Zero
// is tested separately because it would otherwise pass as under 30.
bool NoAdsFeature::IsTimerAvailable() const {
    const SkuDuration left = GetTimeSpan();
    // Whole days, counted in the inventory's own type: the unlimited span fits it, as a day count of it does.
    return left != SkuDuration::zero() && std::chrono::floor<std::chrono::days>(left).count() < 30;
}

std::string NoAdsFeature::GetTimerText() const {
    const SkuDuration left = GetTimeSpan();
    if (left == SkuDuration::zero()) {
        return std::string();
    }
    return AppTools::GetLocalizedTimerString(left, services_.Localization.get());
}

bool NoAdsFeature::TryGetActiveDirectPurchaseCampaign(std::shared_ptr<NoAdsDirectPurchaseCampaign>& campaign) {
    // Cleared first, so that a false answer leaves the caller with null and not with a campaign
    // from an earlier call.
    campaign.reset();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    campaign = campaigns_->FilterOne();
    return campaign != nullptr;
}

std::shared_ptr<const PaymentPageOption> NoAdsFeature::GetPaymentOption(std::int32_t ppoId) const {
    const auto pages = Pages();
    const auto& segments = Context()->Segments();
    if (!pages || !segments) {
        return nullptr;
    }
    std::shared_ptr<const PaymentPageOption> first;
    // A matching group returns at once, and the first non-null option is remembered as the
    // fallback. With groups 3, 5 and 7, ppoId 5 returns the second option, while ppoId 9 returns
    // the one of group 3. Null comes back only when the page has no usable option or a service is
    // absent.
    for (const auto& option : pages->GetPaymentOptions(PaymentPageTypes::NoAdsDP, *segments->Query())) {
        if (!option) {
            continue;
        }
        if (option->GroupId() == ppoId) {
            return option;
        }
        if (!first) {
            first = option;
        }
    }
    return first;
}

Task<std::optional<PurchaseResult>> NoAdsFeature::PurchaseAsync(std::int32_t ppoId,
                                                                std::shared_ptr<const Funnel> funnel) {
    const std::shared_ptr<const PaymentPageOption> option = GetPaymentOption(ppoId);
    const std::shared_ptr<IPurchasingApi> purchasing = Purchasing();
    // An empty optional means that no purchase was started, which callers can tell apart from any
    // result the store itself returns.
    if (!option || !purchasing) {
        co_return std::nullopt;
    }
    // The task is a named local, so it lives in the coroutine frame across the await. After the
    // await only locals are used, nothing of the feature.
    Task<PurchaseResult> purchase = purchasing->PurchaseAsync(option, std::move(funnel), std::any());
    PurchaseResult result = co_await purchase;
    co_return std::optional<PurchaseResult>(std::move(result));
}

void NoAdsFeature::SendBuyClicked(const std::shared_ptr<const Funnel>& funnel) {
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*analytics, "buy_clicked");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    std::shared_ptr<const IAppInfo> appInfo = services_.AppInfo;
    if (!appInfo) {
        appInfo = std::static_pointer_cast<const IAppInfo>(Context()->GetService(typeid(IAppInfo)));
    }
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    const auto purchasing = Purchasing();
    // Without a purchasing service the parameter is still sent, as an empty text.
    event.AddParameter("payment_page_SOURCE", purchasing ? purchasing->StoreSource() : std::string());
    std::shared_ptr<NoAdsDirectPurchaseCampaign> campaign;
    // The option comes from the same lookup as in PurchaseAsync, fallback included, so the event
    // describes what the campaign's button would buy. Without an active campaign or an option the
    // event still goes out, just without these parameters.
    if (TryGetActiveDirectPurchaseCampaign(campaign)) {
        if (const auto option = GetPaymentOption(campaign->PaymentPageOptionId())) {
            AnalyticsExtensions::AddPaymentOption(event, option.get(), true);
        }
    }
    event.Send();
}

bool NoAdsFeature::Consume(const PurchaseResult& result) {
    // A result without a reward is refused before the inventory is touched, since the reward is
    // dereferenced below.
    if (!result.Reward()) {
        return false;
    }
    const SkuTransactionFlags flags =
        result.ProductId().empty() ? SkuTransactionFlags::None : SkuTransactionFlags::Purchase;
    const bool accepted = Player()->Inventory().Add(
        *result.Reward(), SkuTransactionContext(FeatureTag, FeatureTag, result.Funnel(), flags));
    // Listeners hear only of accepted rewards. NoAdsStatusChangedMessage is not sent here; the
    // next OnUpdate finds the new status.
    if (accepted) {
        RaiseChanged();
    }
    return accepted;
}

void NoAdsFeature::OnUpdate(double) {
    const bool active = IsNoAdsActive();
    // The comparison is on the two items together. If NoAds runs out while NoInterstitials is
    // still owned, the status stays true and no message is sent. The message itself carries both
    // items separately.
    if (active == lastStatus_) {
        return;
    }
    // Stored before sending, so a handler that leads back here finds the new status and does not
    // send it again.
    lastStatus_ = active;
    const IPlayerInventory& inventory = Player()->Inventory();
    MessengerExtensions::Send(*Messenger(), NoAdsStatusChangedMessage(inventory.Contains(SkuId::NoAds),
                                                                      inventory.Contains(SkuId::NoInterstitials)));
}

Task<> NoAdsFeature::InitializeWithConfigAsync(std::shared_ptr<NoAdsConfig> config, CancellationToken) {
    if (!consumerRegistered_) {
        if (const auto purchasing = Purchasing()) {
            try {
                // The store gets a weak pointer, so the registration does not keep the feature
                // alive. shared_from_this needs an owning shared_ptr, which does not exist yet in
                // the constructor, so registration happens here.
                purchasing->SetConsumer(
                    PaymentPageTypes::NoAdsDP,
                    std::weak_ptr<IPurchaseConsumer>(std::static_pointer_cast<NoAdsFeature>(shared_from_this())));
                // Set only after SetConsumer returned without throwing. A missing store or a
                // refused registration is therefore tried again at the next initialization, and a
                // successful one is not repeated.
                consumerRegistered_ = true;
            } catch (const std::exception&) {
                Logger()->LogError(std::current_exception(), "The no-ads page has another consumer");
            }
        }
    }
    // Starting from a new collection drops the campaigns of an earlier config; a null config or
    // one without records leaves it empty.
    campaigns_ = std::make_unique<Features::FeatureCampaignCollection<NoAdsDirectPurchaseCampaign>>(
        TimeProvider(), Context()->Segments());
    if (config && config->c) {
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            // The campaign holds a plain reference to this feature, so a shared pointer to it must
            // not be used after the feature is gone.
            auto campaign = std::make_shared<NoAdsDirectPurchaseCampaign>(*this, *record);
            if (!campaigns_->TryAdd(campaign)) {
                Logger()->LogError("Failed to add campaign '{CampaignName}' ({CampaignId}) because a campaign with "
                                   "the same ID already exists",
                                   campaign->Name(), campaign->Id());
            }
        }
    }
    return Task<>::CompletedTask();
}

Task<> NoAdsFeature::FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) {
    // Takes the present status as the baseline. A player who already owns NoAds at the start would
    // otherwise differ from the initial false, and the first OnUpdate would report a change that
    // never happened.
    lastStatus_ = IsNoAdsActive();
    RaiseChanged();
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
