#pragma once

// The registration of the ads after closed popups, quits, retries and resumes (one listener per placement,
// each through the ads feature's trigger window of its key). Main thread only.
//
//   placement                      window key               queued
//   "HourlyBonus" ... "OutOfBoostersClosed"  (Triggers)      TryAddAdsAction: the window's interstitial or video
//   "LevelQuit", "LevelRetry"      "LevelQuit", "LevelRetry" an interstitial window's ad, ignoring the cooldown
//   "GameUnpaused"                 "GameUnpaused"            the window's interstitial with the app-open coins
//
// A closing popup queues no ad while an ad action waits in the queue; "GameUnpaused" does not look at the queue,
// but it ignores the resume that ends a full-screen ad (the application is paused while one shows) or that comes
// within ResumeGrace of its end: the ad's own resume would queue the next ad.

#include "placements/PlacementCollection.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

class AdsFeature;

class AdsAction final {
public:
    struct Trigger {
        std::string_view Placement;
        std::string_view WindowKey;
    };
    // The popups whose closing may trigger an ad, with their windows' keys.
    static constexpr std::array<Trigger, 7> Triggers{{{"HourlyBonus", "HourlyBonus"},
                                                      {"StoreClosed", "StoreClose"},
                                                      {"PersonalOfferClosed", "PersonalOffer"},
                                                      {"ThreePartedPromotionClosed", "ThreePartedPromotion"},
                                                      {"WelcomeBackGiftClosed", "WelcomeBackGift"},
                                                      {"PiggyBankClosed", "PiggyBank"},
                                                      {"OutOfBoostersClosed", "OutOfBoosters"}}};
    static constexpr std::chrono::seconds ResumeGrace{1};

    // Does nothing without the feature.
    static void RegisterPlacements(PlacementCollection& placements, const std::shared_ptr<AdsFeature>& feature);
    // Queues the window's ad of the key when the player is in it and no ad action waits: an interstitial window's
    // interstitial, any other window's video (which grants nothing). True when one was queued.
    static bool TryAddAdsAction(const std::shared_ptr<AdsFeature>& feature, IUiActionQueue& queue, PlacementArgs& args,
                                const std::string& windowKey);
    // Whether a resume now is an ad's own: while a full-screen ad shows or within ResumeGrace of its end.
    static bool IsAdsOwnResume(const AdsFeature& feature);
};

} // namespace Corvella::Tillora
