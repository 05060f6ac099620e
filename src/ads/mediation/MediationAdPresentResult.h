#pragma once

// A presentation of a mediation ad: it turns the SDK's show events of its unit into the framework's
// presentation events (displayed: presented; display failed: present failed with the SDK's error; revenue
// paid: impression recorded, then paid; received reward: rewarded; clicked, expanded, collapsed; hidden:
// dismissed). Events of other units are ignored; a handler that raises is logged. The handlers are removed when
// the presentation completes.

#include "ads/core/AdPresentResult.h"
#include "ads/mediation/MediationFormat.h"
#include "framework/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Ads {

class MediationPlatform;

class MediationAdPresentResult : public AdPresentResult {
public:
    MediationAdPresentResult(const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                             AdPlacement placement, std::optional<std::string> funnel,
                             std::shared_ptr<MediationPlatform> platform, Engine::SdkAdFormat format);
    ~MediationAdPresentResult() override;

    // How many SDK handlers it holds (none before its show and after its completion).
    std::size_t HandlerCount() const noexcept { return subscriptions_.size(); }

protected:
    enum class Handlers { Fullscreen, FullscreenRewarded, Banner };
    void Subscribe(Handlers handlers);
    void Unsubscribe() { subscriptions_.clear(); }
    void OnTaskCompleted(const std::shared_ptr<AdError>& presentError, const std::exception_ptr& exception) override;

    const std::shared_ptr<MediationPlatform>& Platform() const noexcept { return platform_; }
    Engine::SdkAdFormat SdkFormat() const noexcept { return format_; }

private:
    template <typename Handler> auto Guarded(Handler handler);
    std::shared_ptr<AdInfo> AdOf(const Engine::SdkAdRecord& record);

    std::shared_ptr<MediationPlatform> platform_;
    Engine::SdkAdFormat format_;
    std::vector<EventSubscription> subscriptions_;
};

// An interstitial's or a rewarded video's presentation.
class MediationFullscreenPresentResult final : public MediationAdPresentResult {
public:
    MediationFullscreenPresentResult(const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                     AdPlacement placement, std::optional<std::string> funnel,
                                     std::shared_ptr<MediationPlatform> platform, MediationFormat format);
    ~MediationFullscreenPresentResult() override;

    // Present started; unless that completed the presentation (a cancelled token), the handlers are subscribed
    // and the SDK shows the ad at the placement with the custom data.
    void Show(const std::string& customData);

private:
    MediationFormat format_;
};

} // namespace Corvella::Ads
