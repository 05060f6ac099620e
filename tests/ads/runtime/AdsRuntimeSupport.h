#pragma once

// Fakes for the tests of ads/runtime: a loader whose held ad the test sets, a load result that presents with a
// real presentation (expired, dismissible or raising as asked), the format's client with its capped placements,
// a platform that initializes or fails, and a builder of providers over them.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdLoadResult.h"
#include "ads/core/AdLoader.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/core/IAdView.h"
#include "ads/runtime/AdProvider.h"
#include "ads/runtime/AdProviderBuilder.h"
#include "ads/runtime/IAdPlatform.h"
#include "framework/core/Event.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Ads::Testing {

// A view the player can close.
class DismissibleView final : public IAdView {
public:
    ~DismissibleView() override;
    EventSubscription SubscribeDismissed(std::function<void()> handler) override {
        return dismissed.Subscribe(handler);
    }
    bool CanBeDismissed() const override { return !disposed; }
    void Dispose() override { disposed = true; }
    void Close() { dismissed.Raise(); }

    Event<> dismissed;
    bool disposed = false;
};

// A loaded ad of a unit: presents with a plain presentation (or, as set, one with a dismissible view, or raises);
// counts its dismissals.
class ScriptedLoadResult final : public AdLoadResult {
public:
    using AdLoadResult::AdLoadResult;
    ~ScriptedLoadResult() override;

    bool IsExpired() const override { return expired; }

    bool expired = false;
    bool raise = false;
    std::shared_ptr<DismissibleView> view;
    std::int32_t dismissCalls = 0;
    std::vector<AdPlacement> placements;

protected:
    std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement& placement,
                                               std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                               std::optional<std::string> funnel,
                                               CancellationToken cancellationToken) override;
    void DismissAd() override { ++dismissCalls; }
};

// A loader that holds what the test gives it.
class ScriptedLoader final : public AdLoader {
public:
    using AdLoader::AdLoader;
    ~ScriptedLoader() override;

    void Initialize() override { ++initializeCalls; }
    void Load() override { ++loadCalls; }
    bool IsLoaded() const override { return held != nullptr; }
    std::shared_ptr<AdInfo> Peek() const override { return held ? held->Ad() : nullptr; }
    std::shared_ptr<AdLoadResult> Pop() override;

    // An ad of the loader's unit with the revenue, now held.
    std::shared_ptr<ScriptedLoadResult> Hold(double revenue, std::string adId = {});

    std::shared_ptr<ScriptedLoadResult> held;
    std::int32_t initializeCalls = 0;
    std::int32_t loadCalls = 0;
};

// One format's client: the placements it caps, and its loaders by ad unit id.
class ScriptedClient final : public IAdUnitClient {
public:
    ~ScriptedClient() override;
    bool IsPlacementCapped(std::string_view placementId) const override {
        return capped.contains(std::string(placementId));
    }
    std::shared_ptr<AdLoader> CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                           const std::shared_ptr<IAdUnitContext>& context) override;

    std::set<std::string> capped;
    std::map<std::string, std::shared_ptr<ScriptedLoader>> loaders;
};

class ScriptedPlatform final : public IAdPlatform {
public:
    ~ScriptedPlatform() override;
    const std::string& ProviderVersionStr() const override { return version; }
    void MuteAudio(bool) override {}
    Task<> InitializeAsync(CancellationToken) override;
    void Dispose() override { ++disposeCalls; }

    std::string version = "1.2.3";
    bool fail = false;
    std::int32_t initializeCalls = 0;
    std::int32_t disposeCalls = 0;
};

class ScriptedBuilder final : public AdProviderBuilder {
public:
    explicit ScriptedBuilder(std::shared_ptr<Logging::ILoggerFactory> loggers, std::string providerId = "TestProvider");
    ~ScriptedBuilder() override;

    std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
    std::vector<std::string> platformUnits;

protected:
    std::shared_ptr<IAdPlatform> BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;
};

// The options of a format with these unit ids (segment by index).
std::shared_ptr<AdUnitOptions> UnitOptions(const std::vector<std::string>& ids, std::string defaultPlacement = {},
                                           AdViewPosition defaultPosition = AdViewPosition::Default);

} // namespace Corvella::Ads::Testing
