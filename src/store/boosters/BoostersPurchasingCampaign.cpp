/*
 * Turns configuration records into booster offers and tells whether an offer runs for the player
 * now. A campaign builds its items in its constructor and hands them its own weak reference to the
 * feature; the rest of what both hold is fixed from the record. The payment option, the time and
 * the player's segments are asked of the feature at each call, and a feature that has gone gives
 * null or false.
 */
#include "store/boosters/BoostersPurchasingCampaign.h"

#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/pages/PaymentPageOption.h"

#include "features/segments/ISegmentQuery.h"
#include "features/segments/SegmentExtensions.h"

#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

namespace {

// A time not above 0 is the earliest representable one.
UtcTime CampaignTime(std::int64_t unixSeconds) {
    return unixSeconds > 0 ? DateTimeUtility::FromUnixTimestamp(unixSeconds, UtcTime::min()) : UtcTime::min();
}

} // namespace

BoostersPurchasingCampaignItem::BoostersPurchasingCampaignItem(std::weak_ptr<const BoostersPurchasingFeature> feature,
                                                               const BoostersPurchasingItemDto& record)
    : feature_(std::move(feature)), reward_(record.r.ToSkuItem().value_or(SkuItem())), type_(record.pt),
      iconLink_(record.l.value_or("")) {
    // The type decides what `re` means: 300 is a price of 300 coins in a `Coins` item and option
    // group 300 in a `USD` item. For another type both fields keep their 0.
    if (type_ == BoostersPurchasingType::Coins) {
        priceCoins_ = record.re;
    } else if (type_ == BoostersPurchasingType::USD) {
        paymentOptionGroup_ = record.re;
    }
}

std::shared_ptr<PaymentPageOption> BoostersPurchasingCampaignItem::PpOption() const {
    // Weak, because the feature owns its campaigns and they own the items; a strong reference back
    // would keep all of them alive for good.
    const auto feature = feature_.lock();
    return feature ? feature->GetPaymentOption(paymentOptionGroup_) : nullptr;
}

BoostersPurchasingCampaign::BoostersPurchasingCampaign(std::weak_ptr<const BoostersPurchasingFeature> feature,
                                                       const BoostersPurchasingCampaignDto& record)
    : feature_(std::move(feature)), id_(record.id), segments_(record.s.value_or(std::vector<std::int32_t>{})),
      start_(CampaignTime(record.st)), end_(CampaignTime(record.et)), instantUseAfterAds_(record.iuads) {
    if (record.pi) {
        for (const auto& item : *record.pi) {
            items_.push_back(std::make_shared<const BoostersPurchasingCampaignItem>(feature_, item));
        }
    }
    if (!items_.empty()) {
        boosterType_ = static_cast<SkuId>(items_.front()->RewardSkuItem().Sku);
    }
}

bool BoostersPurchasingCampaign::IsActive(UtcTime now, const Segments::ISegmentQuery& query) const {
    // The window is half open: with a start of 1000 and an end of 2000, second 1999 is inside and
    // 2000 is not.
    return now >= start_ && now < end_ && Segments::SegmentExtensions::ContainsAny(query, segments_);
}

bool BoostersPurchasingCampaign::IsActive() const {
    const auto feature = feature_.lock();
    if (!feature || !feature->Context()->Segments()) {
        return false;
    }
    return IsActive(feature->UtcNow(), *feature->Context()->Segments()->Query());
}

} // namespace Corvella::Tillora
