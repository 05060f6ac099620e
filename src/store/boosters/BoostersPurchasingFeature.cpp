/*
 * Loads the booster campaigns, picks the one to offer for a booster and carries out the purchase
 * of an item. Initialization fills the campaign list that TryGetCampaign searches, and each
 * campaign gets a weak reference back to the feature for its clock, segments and payment options.
 * BuyOfferAsync splits by item type: money goes through the purchasing service, the rest is an
 * inventory trade. Both ways hand the result, or the exception, to the caller in a task.
 */
#include "store/boosters/BoostersPurchasingFeature.h"

#include "store/IPurchasingApi.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"
#include "features/segments/SegmentExtensions.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"

#include <exception>
#include <limits>

namespace Corvella::Tillora {

namespace {

FeatureAttribute BoostersPurchasingAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = BoostersPurchasingFeature::FeatureTag;
    attribute.Segment = BoostersPurchasingFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

// Holds the purchasing service, never the feature: the popup starts it without waiting.
Task<std::shared_ptr<SkuBundle>> BuyWithMoney(std::shared_ptr<IPurchasingApi> purchasing,
                                              std::shared_ptr<const PaymentPageOption> option,
                                              std::shared_ptr<const Funnel> funnel) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, like a failure
    // of the purchase itself.
    if (!purchasing) {
        throw InvalidOperationException("No purchasing service");
    }
    PurchaseResult result = co_await purchasing->PurchaseAsync(std::move(option), std::move(funnel), std::any());
    co_return result.Reward();
}

} // namespace

BoostersPurchasingFeature::BoostersPurchasingFeature(std::shared_ptr<FeatureContext> context,
                                                     std::shared_ptr<IPurchasingApi> purchasing,
                                                     std::shared_ptr<PaymentPageCollection> payments)
    : AbstractFeatureOf(std::move(context), BoostersPurchasingAttribute(), 0, -1.0), purchasing_(std::move(purchasing)),
      payments_(std::move(payments)) {}

Task<> BoostersPurchasingFeature::InitializeWithConfigAsync(std::shared_ptr<BoostersPurchasingConfig> config,
                                                            CancellationToken) {
    // Cleared before the checks, so that a new configuration replaces the old campaigns and an
    // absent one leaves none.
    campaigns_.clear();
    if (!config || !config->c) {
        co_return;
    }
    // The cast goes through AbstractFeature because shared_from_this does not return this class.
    // The feature must already be held by a shared_ptr here, so this cannot move into the
    // constructor. The campaigns take the pointer as a weak_ptr.
    const auto self = std::static_pointer_cast<const BoostersPurchasingFeature>(
        std::static_pointer_cast<const AbstractFeature>(shared_from_this()));
    for (const auto& record : *config->c) {
        // A record that is null, has no item list or has another number of items is skipped
        // without an error, and the rest still load. With 2 or 4 items a record is left out.
        if (!record || !record->pi || record->pi->size() != ItemsPerCampaign) {
            continue;
        }
        campaigns_.push_back(std::make_shared<BoostersPurchasingCampaign>(self, *record));
    }
}

UtcTime BoostersPurchasingFeature::UtcNow() const {
    return TimeProvider()->Now();
}

bool BoostersPurchasingFeature::TryGetCampaign(SkuId boosterType,
                                               std::shared_ptr<const BoostersPurchasingCampaign>& campaign) const {
    campaign = nullptr;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    const auto query = Context()->Segments()->Query();
    const UtcTime now = UtcNow();
    // Starts at the lowest value, and the comparison below is `>=`, so even a campaign of the
    // lowest possible priority can be chosen.
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (const auto& candidate : campaigns_) {
        // The window is tested here and not through IsActive, because the choice also needs the
        // matched segment, which IsActive does not return. Booster and window come first, so
        // segments are looked up only for campaigns that could win.
        if (candidate->BoosterType() != boosterType || now < candidate->Start() || now >= candidate->End()) {
            continue;
        }
        const Segments::Segment* top = nullptr;
        if (!Segments::SegmentExtensions::ContainsAny(*query, candidate->Segments(), top) || top == nullptr) {
            continue;
        }
        // Equal priority: the later campaign wins.
        if (top->Priority() >= best) {
            // With matching priorities 5, 9 and 9 in configuration order, the second replaces the
            // first and the third replaces the second.
            best = top->Priority();
            campaign = candidate;
        }
    }
    return campaign != nullptr;
}

Task<std::shared_ptr<SkuBundle>> BoostersPurchasingFeature::BuyOfferAsync(const BoostersPurchasingCampaignItem& item,
                                                                          std::shared_ptr<const Funnel> funnel) {
    // The payment option is looked up now, before the purchase starts, so the coroutine needs
    // neither the item nor the feature while it waits.
    if (item.Type() == BoostersPurchasingType::USD) {
        return BuyWithMoney(purchasing_, item.PpOption(), std::move(funnel));
    }
    // This method is no coroutine, so an exception from the trade would reach the caller directly;
    // it is put into the task to match the money path.
    try {
        auto reward = std::make_shared<SkuBundle>(item.RewardSkuItem());
        // One trade: the coins go and the booster comes in the same change of the player record.
        const bool traded =
            Player()->Inventory().Trade(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), item.PriceCoins()), *reward,
                                        SkuTransactionContext(CoinsBonusType, Tag(), std::move(funnel)));
        return Task<std::shared_ptr<SkuBundle>>::FromResult(traded ? reward : nullptr);
    } catch (...) {
        return Task<std::shared_ptr<SkuBundle>>::FromException(std::current_exception());
    }
}

std::shared_ptr<PaymentPageOption> BoostersPurchasingFeature::GetPaymentOption(std::int32_t group) const {
    // Stays null when there is no payment collection or no segment service; callers take null as
    // no offer.
    std::shared_ptr<PaymentPageOption> option;
    const auto& segments = Context()->Segments();
    if (payments_ && segments) {
        payments_->GetPaymentOptions(PaymentPageTypes::BoosterPromotion, *segments->Query())
            .TryGetOptionByGroup(group, option);
    }
    return option;
}

bool BoostersPurchasingFeature::IsValidSegment(const std::vector<std::int32_t>& segments) const {
    const auto& queryable = Context()->Segments();
    return queryable && Segments::SegmentExtensions::ContainsAny(*queryable->Query(), segments);
}

} // namespace Corvella::Tillora
