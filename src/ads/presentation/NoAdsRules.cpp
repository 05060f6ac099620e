#include "ads/presentation/NoAdsRules.h"

#include "ads/rules/AdsFeature.h"

#include "player/tools/AppTools.h"

#include <chrono>
#include <ratio>

namespace Corvella::Tillora {

bool NoAdsRules::IsUnlimited(SkuDuration left) {
    // Compared in the inventory's own duration type: a million days do not fit it, so the unlimited span (its
    // largest) is the threshold; converting the span to days in a narrower type would overflow instead.
    using Wide = std::chrono::duration<long double, SkuDuration::period>;
    constexpr Wide Million = std::chrono::duration<long double, std::ratio<86400>>(1'000'000.0L);
    if (Million >= Wide(SkuDuration::max())) {
        return left == SkuDuration::max();
    }
    return Wide(left) > Million;
}

std::string NoAdsRules::TimerText(SkuDuration left, const Localization::ILocalizationProvider* localization) {
    if (IsUnlimited(left)) {
        return "∞";
    }
    return AppTools::GetLocalizedTimerString(left, localization);
}

bool NoAdsRules::CloseBannerVisible(const NoAdsButtonFacts& facts) {
    return facts.HasCampaign && facts.CampaignShowsCloseBanner && facts.StoreReady && !facts.OwnsNoAds &&
           (facts.HouseBannerEnabled || facts.MediationBannerVisible);
}

DirectPurchaseLook NoAdsRules::DirectPurchase(const NoAdsButtonFacts& facts) {
    DirectPurchaseLook look;
    if (!facts.HasCampaign || !facts.StoreReady) {
        return look;
    }
    if (facts.OnFarm && facts.TimerAvailable) {
        if (!facts.TimerText.empty()) {
            look.ViewVisible = true;
            look.TimerVisible = true;
            look.TimerText = facts.TimerText;
        }
        return look;
    }
    look.ViewVisible = facts.CampaignShowsHere && !facts.OwnsNoAds;
    return look;
}

bool NoAdsRules::TimerVisible(SkuDuration left, std::int32_t interstitialsShown,
                              const std::optional<std::string>& segments, const Segments::ISegmentQuery& query) {
    return left > SkuDuration::zero() && interstitialsShown > 0 && AdsFeature::IsPlayerSegmentAny(segments, query);
}

} // namespace Corvella::Tillora
