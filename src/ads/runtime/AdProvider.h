#pragma once

// The ads provider of one mediation platform: it owns every unit of every format and segment, initializes the
// platform and then the units, answers whether a format can be shown, presents the unit whose loaded ad is worth
// most, dismisses, and passes the application's pause and resume to the running presentations (through a hidden
// engine object made at initialization). Made by AdProviderBuilder; the game reaches it as IAdProvider,
// IAdRegistry and IAdPresenter (or the bidding presenter over it). Main thread.
//
//   Task<> started = provider->InitializeAsync(token);   // not awaited by the start-up
//   if (provider->CanPresent("LevelEnd", AdUnitNames::RewardedVideo, reason)) {
//       auto result = provider->Present("LevelEnd", AdUnitNames::RewardedVideo, funnel, token);
//   }

#include "ads/core/AdEnums.h"
#include "ads/core/IAdPresenter.h"
#include "ads/core/IAdProvider.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class AdEventListener;
class AdProviderPluginCollection;
class AdUnitContext;
class AdUnitGroupImpl;
class AdUnitImpl;
class IAdPlatform;

class AdProvider final : public IAdProvider, public IAdPresenter, public std::enable_shared_from_this<AdProvider> {
public:
    struct Parts {
        std::string ProviderId;
        std::shared_ptr<Logging::ILogger> Logger;
        std::shared_ptr<IAdPlatform> Platform;
        std::shared_ptr<AdUnitContext> Context;
        std::shared_ptr<AdProviderPluginCollection> Plugins;
        // Format after format, each format's units in segment order.
        std::vector<std::shared_ptr<AdUnitImpl>> AdUnits;
        std::vector<std::shared_ptr<AdUnitGroupImpl>> Groups;
    };

    // ArgumentNullException "logger", "platform", "context" or "plugins" without them; ArgumentException "adUnits"
    // when two units share an ad unit id.
    explicit AdProvider(Parts parts);
    ~AdProvider() override;
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;

    const std::string& ProviderId() const override { return providerId_; }
    const std::string& ProviderVersionStr() const override;
    const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const override { return adUnits_; }
    const std::vector<std::shared_ptr<AdUnitImpl>>& Units() const noexcept { return units_; }
    bool TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const override;
    const std::shared_ptr<AdProviderPluginCollection>& Plugins() const noexcept { return plugins_; }
    bool IsInitialized() const noexcept { return initialized_; }
    bool IsDisposed() const noexcept { return disposed_; }

    // Once: the platform, then the units (not awaited) and the plugins' OnInitialized. A failing platform is
    // logged and leaves the provider uninitialized (its units answer NotInitialized). ObjectDisposedException
    // once disposed; InvalidOperationException "InitializeAsync has been called" the second time.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    // ArgumentException "adUnitName" for an empty name.
    bool CanPresent(const AdPlacement& placement, std::string_view unitName,
                    AdUnavailableReason& reason) const override;
    bool CanPresent(const AdPlacement& placement, std::string_view unitName, AdUnavailableReason& reason,
                    std::shared_ptr<IAdUnitInfo>& adUnit) const override;
    // The highest-value presentable unit of the format; InvalidOperationException "Ad unit {name} cannot be
    // presented: {reason}." when there is none.
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::string_view unitName,
                                             std::optional<std::string> funnel,
                                             CancellationToken cancellationToken) override;
    void Dismiss(std::string_view unitName) override;

    // The application's pause (true) and resume (false), for every unit once initialized.
    void OnApplicationPause(bool paused);

    // Destroys the listener object, disposes every unit (each its loader) and the platform.
    void Dispose() override;

private:
    static Task<> RunInitializeAsync(std::shared_ptr<AdProvider> self, CancellationToken cancellationToken);
    static Task<> InitializeUnitAsync(std::shared_ptr<AdProvider> self, std::shared_ptr<AdUnitImpl> unit,
                                      CancellationToken cancellationToken);
    const AdUnitGroupImpl* FindGroup(std::string_view name) const;
    std::shared_ptr<AdUnitImpl> GetHighestValueAdUnit(const AdPlacement& placement, std::string_view name,
                                                      AdUnavailableReason& reason) const;
    void ThrowIfDisposed() const;

    std::string providerId_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IAdPlatform> platform_;
    std::shared_ptr<AdUnitContext> context_;
    std::shared_ptr<AdProviderPluginCollection> plugins_;
    std::vector<std::shared_ptr<AdUnitImpl>> units_;
    std::vector<std::shared_ptr<IAdUnit>> adUnits_;
    std::map<std::string, std::shared_ptr<AdUnitGroupImpl>, std::less<>> groups_;
    Engine::ObjectPtr<AdEventListener> listener_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    bool disposed_ = false;
};

} // namespace Corvella::Ads
