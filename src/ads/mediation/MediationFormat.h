#pragma once

// The SDK's calls of the two full-screen formats (their family table): the load, readiness and show calls, the
// events, and the pre-bid request made before a default unit's first load.

#include "platform/ads/MediationSdk.h"
#include "platform/ads/PrebidSdk.h"

#include <cstdint>
#include <string>

namespace Corvella::Ads {

struct MediationFormat {
    Engine::SdkAdFormat Format = Engine::SdkAdFormat::Interstitial;

    static MediationFormat Interstitial() { return {Engine::SdkAdFormat::Interstitial}; }
    static MediationFormat RewardedVideo() { return {Engine::SdkAdFormat::Rewarded}; }

    bool IsRewarded() const noexcept { return Format == Engine::SdkAdFormat::Rewarded; }
    Engine::SdkAdEvents& Events(Engine::MediationSdk& sdk) const { return sdk.Events(Format); }
    void Load(Engine::MediationSdk& sdk, const std::string& adUnitId) const {
        if (IsRewarded()) {
            sdk.LoadRewardedAd(adUnitId);
        } else {
            sdk.LoadInterstitial(adUnitId);
        }
    }
    bool IsReady(const Engine::MediationSdk& sdk, const std::string& adUnitId) const {
        return IsRewarded() ? sdk.IsRewardedAdReady(adUnitId) : sdk.IsInterstitialReady(adUnitId);
    }
    void Show(Engine::MediationSdk& sdk, const std::string& adUnitId, const std::string& placement,
              const std::string& customData) const {
        if (IsRewarded()) {
            sdk.ShowRewardedAd(adUnitId, placement, customData);
        } else {
            sdk.ShowInterstitial(adUnitId, placement, customData);
        }
    }
    // An interstitial request, or a video of 320 x 480.
    Engine::PrebidAdKind PrebidKind() const noexcept {
        return IsRewarded() ? Engine::PrebidAdKind::Video : Engine::PrebidAdKind::Interstitial;
    }
    std::int32_t PrebidWidth() const noexcept { return IsRewarded() ? 320 : 0; }
    std::int32_t PrebidHeight() const noexcept { return IsRewarded() ? 480 : 0; }
};

// The local extra parameters the pre-bid answer is passed to the SDK under, and the network it is meant for.
struct MediationPrebid {
    static constexpr const char* ResponseParameter = "amazon_ad_response";
    static constexpr const char* ErrorParameter = "amazon_ad_error";
    static constexpr const char* Network = "House";
};

} // namespace Corvella::Ads
