#pragma once

// The plugin that turns every load and presentation of the provider's units into analytics events: "ad_loaded",
// "ad_error", "ad_expired", "ad_show", "ad_shown", "ad_clicked", "ad_closed", "ad_completed", and for each paid
// impression "ad_impression", "custom_ad_impression" and, for an ad shown in place of another format,
// "ad_override". Each carries the unit, format, tag and funnel; most also carry the packed list of extra
// parameters ("extra_params_1", ...): entries "key:value;" of the ad's details, the common properties (the
// owner's, in their order) and, for an impression, the value of every loaded unit, in texts of at most 100
// characters (an entry is never split).
//
// The owner fills the properties before the provider is built. Loads and presentations are told on the main
// thread; nothing else changes after OnInitialized. The provider's units are kept weakly: each unit holds the
// plugins, and a plugin holding the units would keep them all past the provider's end.

#include "ads/core/AdProviderPlugin.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Analytics {
class AnalyticsEventBuilder;
class IAnalyticsProvider;
} // namespace Corvella::Analytics

namespace Corvella::Ads {

class AdAnalyticsPlugin : public AdProviderPlugin {
public:
    static constexpr std::size_t MaxExtraParamLength = 100;
    static constexpr const char* ExtraParamsPrefix = "extra_params_";

    // ArgumentNullException "analytics".
    explicit AdAnalyticsPlugin(std::shared_ptr<Analytics::IAnalyticsProvider> analytics);
    ~AdAnalyticsPlugin() override;

    // A key added again keeps its place and takes the new value.
    void AddProperty(const std::string& key, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Properties() const noexcept { return properties_; }
    // The units of the provider that still live (the plugin does not keep them: the units hold the plugins).
    std::vector<std::shared_ptr<IAdUnitInfo>> AdUnits() const;

    // The analytics name of a format: "rewarded", "interstitial", "banner", "mrec", "appopen", "native",
    // "offerwall", "__" + the name for any other; none for an empty name.
    static std::optional<std::string> GetAdUnitName(std::string_view adUnitName);
    // "rv", "is", "bn", "mr", "ao", "na", "ow", "ri", "__" + the name for any other.
    static std::string GetAdUnitShortName(std::string_view adUnitName);
    // "rv_override" or "inter_override" for an ad of those formats shown in place of another format; else the
    // ad's format text.
    static std::string GetAdFormatLegacy(const AdPresentResult& result, const AdInfo* ad);

    void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;
    void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error) override;
    void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                              const std::exception_ptr& exception) override;
    void OnAdPresented(const Result& result, const Ad& ad) override;
    void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) override;
    void OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                          std::string_view errorInfo) override;
    void OnAdPaid(const Result& result, const Ad& ad) override;
    void OnAdClicked(const Result& result, const Ad& ad) override;
    void OnAdDismissed(const Result& result, const Ad& ad) override;

    // The packed lists, as the events carry them: of a load (with or without the ad's details), of a
    // presentation, of a paid impression. The Fill forms append to a (pooled) list.
    std::vector<std::string> GetPropertyList(const AdInfo* ad) const;
    std::vector<std::string> GetPropertyList(const AdPresentResult& result, const AdInfo* ad) const;
    std::vector<std::string> GetExtraParamsList(const AdPresentResult& result, const AdInfo& ad) const;
    void FillPropertyList(std::vector<std::string>& list, const AdInfo* ad) const;
    void FillPropertyList(std::vector<std::string>& list, const AdPresentResult& result, const AdInfo* ad) const;
    void FillExtraParamsList(std::vector<std::string>& list, const AdPresentResult& result, const AdInfo& ad) const;

private:
    void SendPresentation(const char* eventName, const AdPresentResult& result, const AdInfo* ad) const;
    void AddPresentation(Analytics::AnalyticsEventBuilder& builder, const AdPresentResult& result, const AdInfo* ad,
                         bool withSource) const;
    void AppendProperties(std::vector<std::string>& list, std::string& current) const;
    // Adds the list the fill gives as the extra parameters, on a pooled list.
    template <typename Fill> void AddExtraParams(Analytics::AnalyticsEventBuilder& builder, const Fill& fill) const;

    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::vector<std::weak_ptr<IAdUnitInfo>> adUnits_;
};

} // namespace Corvella::Ads
