/*
 * Builds store campaigns from configuration records and answers what the store can offer the
 * current player. The constructor gathers the payment pages, purchase service and segments, and
 * the query methods then use them without null checks. Page options are looked up with the
 * player's segment query at the time of the call.
 */
#include "store/features/StoreFeature.h"

#include "store/IPurchasingApi.h"
#include "store/pages/PaymentPageCollection.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

// Configuration may hold a number outside the enum, so the raw value is compared: 7 passes, 8 and
// -1 do not.
bool StoreCampaign::IsStoreItemType(StoreItemType type) noexcept {
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(StoreItemType::None) &&
           value <= static_cast<std::int32_t>(StoreItemType::RevUOffer);
}

// Keeps a plain pointer to the feature, which must therefore outlive the campaign's use of it.
StoreCampaign::StoreCampaign(StoreFeature& feature, const StoreCampaignDto& record)
    : FeatureCampaignOf(feature, record), _feature(&feature) {
    if (!record.b) {
        return;
    }
    _bundles.reserve(record.b->size());
    for (const StoreItemDto& item : *record.b) {
        if (!IsStoreItemType(item.t)) {
            if (Logger()) {
                Logger()->LogWarning("Campaign '{CampaignName}' ({CampaignId}) lists the store section {Type}, which "
                                     "is no store item type; it is left out",
                                     Name(), Id(), static_cast<std::int32_t>(item.t));
            }
            continue;
        }
        _bundles.emplace_back(item.t);
    }
}

bool StoreCampaign::TryDeserialize(UtcTime now, const StoreCampaignState& state) {
    (void)state;
    // The end is exclusive: at exactly EndTime the campaign is not restored.
    return now < EndTime();
}

// The context is passed to the base by copy, not moved, because the body still reads it.
StoreFeature::StoreFeature(std::shared_ptr<Features::IFeatureContext> context, Features::FeatureOptions options,
                           std::int32_t popupId)
    : SingleCampaignFeature(context, &options, -1), _popupId(popupId) {
    _payments = ServiceProviderExtensions::GetRequiredService<PaymentPageCollection>(*context);
    _purchasing = ServiceProviderExtensions::GetRequiredService<IPurchasingApi>(*context);
    _segments = context->Segments();
    // Failing here keeps the later dereferences of `_segments` valid.
    if (!_segments) {
        throw InvalidOperationException("Required service of type SegmentCollection does not exist");
    }
}

bool StoreFeature::IsStoreAvailable() const {
    return _purchasing->IsInitialized();
}

PaymentPageQuery StoreFeature::GetPaymentOptions() const {
    return _payments->GetPaymentOptions(PaymentPageTypes::Store, *_segments->Query());
}

bool StoreFeature::TryGetPiggyPaymentOption(std::int32_t groupId, PaymentPage::OptionPtr& option) const {
    return _payments->GetPaymentOptions(PaymentPageTypes::Piggy2, *_segments->Query())
        .TryGetOptionByGroup(groupId, option);
}

bool StoreFeature::IsOfferAvailable(std::int32_t id) {
    (void)id;
    return IsInitializedAndEnabled();
}

std::shared_ptr<StoreCampaign> StoreFeature::CreateCampaign(const StoreCampaignDto& record) {
    return std::make_shared<StoreCampaign>(*this, record);
}

std::optional<StoreCampaignState> StoreFeature::TryDeserializeCampaign(const StoreFeatureState& state) {
    // An absent "c" stays an empty optional, meaning no saved campaign.
    return state.c;
}

} // namespace Corvella::Tillora
