#pragma once

// The rules of the no-ads buttons and timer, apart from their views: when the close-banner button shows, what the
// direct-purchase button shows, when the boosters popup's timer shows and the timer's text. Main thread only.

#include "player/skus/SkuItem.h"

#include <optional>
#include <string>

namespace Corvella::Localization {
class ILocalizationProvider;
}

namespace Corvella::Segments {
class ISegmentQuery;
}

namespace Corvella::Tillora {

// What the buttons read of the store, the player and the ads.
struct NoAdsButtonFacts {
    // A direct-purchase campaign runs; with its close-banner and placement switches.
    bool HasCampaign = false;
    bool CampaignShowsCloseBanner = false;
    bool CampaignShowsHere = false;
    // The store is initialized and the device has internet.
    bool StoreReady = false;
    bool OwnsNoAds = false;
    // The house banner last reported itself enabled; the ad rules report a mediation banner visible.
    bool HouseBannerEnabled = false;
    bool MediationBannerVisible = false;
    // On the farm, with the no-ads timer available and its text.
    bool OnFarm = false;
    bool TimerAvailable = false;
    std::string TimerText;
};

struct DirectPurchaseLook {
    bool ViewVisible = false;
    bool TimerVisible = false;
    // Set when the timer shows.
    std::string TimerText;
};

struct NoAdsRules {
    // The largest span the inventory reports for an unlimited item is under a million days in its duration type,
    // so "unlimited" is the largest span itself or more than a million days where the type holds them.
    static bool IsUnlimited(SkuDuration left);
    // "∞" for an unlimited span; else the localized timer text (the provider may be null).
    static std::string TimerText(SkuDuration left, const Localization::ILocalizationProvider* localization);
    static bool CloseBannerVisible(const NoAdsButtonFacts& facts);
    static DirectPurchaseLook DirectPurchase(const NoAdsButtonFacts& facts);
    // The boosters popup's timer: no-ads time left, an interstitial shown, and the player in one of the segments
    // of "no_ads_timer_segments" (entries that are not numbers are skipped; none: hidden).
    static bool TimerVisible(SkuDuration left, std::int32_t interstitialsShown,
                             const std::optional<std::string>& segments, const Segments::ISegmentQuery& query);
};

} // namespace Corvella::Tillora
