/*
 * Turns a campaign record into shared read-only gifts, kept in the record's order. The constructor
 * calls MakeGift for each item, and MakeGift calls Seconds for the gift's duration and the
 * butterfly's delay. The lengths are therefore fixed at construction: a session time learned later
 * does not reach gifts already built.
 */
#include "events/bubblegift/BubbleGiftCampaign.h"

#include "player/skus/SkuBundleExtensions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

BubbleGiftCampaign::BubbleGiftCampaign(Features::IFeatureCampaignContext& context, const BubbleGiftCampaignDto& record,
                                       std::int32_t sessionSeconds)
    : FeatureCampaign(context, record) {
    if (record.i) {
        gifts_.reserve(record.i->size());
        for (const BubbleGiftItemDto& gift : *record.i) {
            gifts_.push_back(MakeGift(gift, sessionSeconds));
        }
    }
}

std::int32_t BubbleGiftCampaign::Seconds(std::int32_t sessionSeconds, std::int32_t percent, std::int32_t minutes) {
    std::int64_t seconds = 0;
    // A session of 1200 s at 25 percent gives 300 s; with no session time, 5 minutes give the same
    // 300 s. The product is taken in 64 bits, because a long session times 100 can exceed 32 bits.
    if (sessionSeconds != 0 && percent != 0 && percent <= 100) {
        seconds = static_cast<std::int64_t>(sessionSeconds) * percent / 100;
    } else {
        seconds = static_cast<std::int64_t>(minutes) * 60;
    }
    // A record's minutes far beyond any play are held at the largest length rather than wrapped round.
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, -largest, largest));
}

std::shared_ptr<const BubbleGiftItem> BubbleGiftCampaign::MakeGift(const BubbleGiftItemDto& record,
                                                                   std::int32_t sessionSeconds) {
    BubbleGiftItem::Values values;
    values.Id = record.gid;
    values.OpenType = record.ot;
    values.OpenPrice = record.op;
    values.GiftDuration = Seconds(sessionSeconds, record.gdp, record.gdm);
    values.ButterflyDelay = Seconds(sessionSeconds, record.bdp, record.bdm);
    values.GiftExitDuration = record.gcem;
    values.UseJump = record.uj;
    values.Impressions = record.imp;
    values.Reward = SkuBundleExtensions::ToBundle(record.rw, true);
    values.PaymentPageOptionId = record.ppid;
    return std::make_shared<const BubbleGiftItem>(std::move(values));
}

} // namespace Corvella::Tillora
