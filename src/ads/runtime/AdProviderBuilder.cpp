/*
 * Gathers formats, plugins, segments and settings, checking arguments as they arrive, and turns
 * them into one provider. The setters return the builder so that calls can be chained, and Build
 * reads what they stored. Build makes a shared context first, then a flat list of units, then
 * groups that are windows onto that list, and last the platform, which the derived class supplies.
 * The order of that flat list matters, because the groups address their units by position in it.
 */
#include "ads/runtime/AdProviderBuilder.h"

#include "ads/core/AdProviderPluginCollection.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/runtime/AdProvider.h"
#include "ads/runtime/AdUnitContext.h"
#include "ads/runtime/AdUnitGroupImpl.h"
#include "ads/runtime/AdUnitImpl.h"
#include "ads/runtime/IAdPlatform.h"
#include "framework/core/Exceptions.h"

#include "backend/settings/IKeyValueStorage.h"

namespace Corvella::Ads {

AdProviderBuilder::AdProviderBuilder(std::string providerId, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                     std::shared_ptr<IAdViewFactory> viewFactory, AdRewardOptions rewardOptions,
                                     AdWatchdogOptions watchdogOptions)
    : providerId_(std::move(providerId)), viewFactory_(std::move(viewFactory)), rewardOptions_(rewardOptions),
      watchdogOptions_(watchdogOptions), runtime_(AdRuntime::Default()) {
    // Must come before the logger is created below, which dereferences the factory.
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    // Tests the member and not the parameter, which the initializer list has already moved from.
    if (providerId_.empty()) {
        throw ArgumentException("Value cannot be empty.", "providerId");
    }
    logger_ = loggerFactory->CreateLogger(providerId_);
    formats_.reserve(8);
}

AdProviderBuilder::~AdProviderBuilder() = default;

// The common path of the public format methods, which differ only in the name and flags they pass.
// Each check runs before anything is stored, so a call rejected here leaves the formats as they
// were.
AdProviderBuilder& AdProviderBuilder::Add(const char* adUnitName, AdUnitFlags flags,
                                          std::shared_ptr<IAdUnitClient> client,
                                          std::shared_ptr<const AdUnitOptions> options) {
    if (!client) {
        throw ArgumentNullException("client");
    }
    if (!options) {
        throw ArgumentNullException("options");
    }
    // Formats sit in a vector, not a map, because their order decides the order of the units in
    // Build; uniqueness therefore has to be checked by a scan.
    for (const auto& [name, params] : formats_) {
        if (name == adUnitName) {
            throw ArgumentException("The format " + name + " has already been added.", "adUnitName");
        }
    }
    formats_.emplace_back(adUnitName,
                          AdUnitParams{.Flags = flags, .AdUnitImpl = std::move(client), .Options = std::move(options)});
    return *this;
}

AdProviderBuilder& AdProviderBuilder::AddRewardedVideo(std::shared_ptr<IAdUnitClient> client,
                                                       std::shared_ptr<const AdUnitOptions> options) {
    return Add(AdUnitNames::RewardedVideo, AdUnitFlags::Fullscreen | AdUnitFlags::Rewarded, std::move(client),
               std::move(options));
}

AdProviderBuilder& AdProviderBuilder::AddInterstitial(std::shared_ptr<IAdUnitClient> client,
                                                      std::shared_ptr<const AdUnitOptions> options) {
    return Add(AdUnitNames::Interstitial, AdUnitFlags::Fullscreen, std::move(client), std::move(options));
}

AdProviderBuilder& AdProviderBuilder::AddBanner(std::shared_ptr<IAdUnitClient> client,
                                                std::shared_ptr<const AdUnitOptions> options) {
    return Add(AdUnitNames::Banner, AdUnitFlags::Refreshable, std::move(client), std::move(options));
}

// Plugins keep the order of the calls, and the same plugin added twice is kept twice.
AdProviderBuilder& AdProviderBuilder::AddPlugin(std::shared_ptr<IAdProviderPlugin> plugin) {
    if (!plugin) {
        throw ArgumentNullException("plugin");
    }
    plugins_.push_back(std::move(plugin));
    return *this;
}

// Build does not read the segments itself; a derived builder gets them through Segments() when it
// makes the platform. They are unrelated to the segment numbers of the units.
AdProviderBuilder& AdProviderBuilder::AddSegment(std::string key, std::string value) {
    if (key.empty()) {
        throw ArgumentException("Value cannot be empty.", "key");
    }
    if (value.empty()) {
        throw ArgumentException("Value cannot be empty.", "value");
    }
    // A repeated key is refused and does not replace the earlier value. Keys compare exactly, so
    // two that differ only in case are both kept.
    for (const auto& segment : segments_) {
        if (segment.first == key) {
            throw ArgumentException("An item with the same key has already been added. Key: " + key, "key");
        }
    }
    segments_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// Optional: without this call the units are created with a null storage. A second call replaces
// the first storage.
AdProviderBuilder& AdProviderBuilder::WithKeyValueStorage(std::shared_ptr<IKeyValueStorage> storage) {
    if (!storage) {
        throw ArgumentNullException("storage");
    }
    storage_ = std::move(storage);
    return *this;
}

// Takes effect at Build, which passes the runtime to the context, so it may be called before or
// after the formats are added.
AdProviderBuilder& AdProviderBuilder::WithRuntime(const AdRuntime& runtime) {
    runtime_ = runtime;
    return *this;
}

std::shared_ptr<AdProvider> AdProviderBuilder::Build() {
    if (readOnly_) {
        throw InvalidOperationException("The ad provider has already been built.");
    }
    // One collection serves both the context, through which the units reach it, and the provider
    // itself.
    auto plugins = std::make_shared<AdProviderPluginCollection>(logger_, plugins_);
    std::size_t total = 0;
    for (const auto& [name, params] : formats_) {
        total += params.Options->AdUnits().size();
    }
    auto context = std::make_shared<AdUnitContext>(logger_, plugins, rewardOptions_, watchdogOptions_, runtime_);

    // The same units are held in two lists in the same order: the concrete type for the provider,
    // the interface type for cutting the groups.
    std::vector<std::shared_ptr<AdUnitImpl>> units;
    units.reserve(total);
    std::vector<std::shared_ptr<IAdUnit>> asUnits;
    asUnits.reserve(total);
    struct Window {
        std::string Name;
        std::int32_t Start;
        std::int32_t Count;
    };
    std::vector<Window> windows;
    windows.reserve(formats_.size());
    for (const auto& [name, params] : formats_) {
        const std::vector<AdUnitDefinition>& definitions = params.Options->AdUnits();
        // Skipping here leaves the format without a window, and so without a group.
        if (definitions.empty()) {
            continue;
        }
        // The start is the number of units made so far, so it must be taken before this format's
        // units are added. With two rewarded units, no interstitial ones and one banner, the
        // windows are RewardedVideo at 0 with 2 and Banner at 2 with 1.
        windows.push_back(
            {name, static_cast<std::int32_t>(units.size()), static_cast<std::int32_t>(definitions.size())});
        // The segment is the index within the format and starts again at 0 for the next one. All
        // units of a format share its client, flags and default placement; only the segment and
        // the definition differ.
        for (std::size_t segment = 0; segment < definitions.size(); ++segment) {
            auto unit = AdUnitImpl::Create({.Context = context,
                                            .Client = params.AdUnitImpl,
                                            .Storage = storage_,
                                            .ProviderId = providerId_,
                                            .AdUnitName = name,
                                            .Segment = static_cast<std::int32_t>(segment),
                                            .Definition = definitions[segment],
                                            .Flags = params.Flags,
                                            .DefaultPlacement = AdPlacement(params.Options->DefaultPlacement(),
                                                                            params.Options->DefaultPosition())});
            // The copy has to come before the move in the next statement, which leaves the local
            // pointer null.
            asUnits.push_back(unit);
            units.push_back(std::move(unit));
        }
    }
    std::vector<std::shared_ptr<AdUnitGroupImpl>> groups;
    groups.reserve(windows.size());
    for (const Window& window : windows) {
        // Each group copies its own slice, so the full list need not outlive this function.
        groups.push_back(std::make_shared<AdUnitGroupImpl>(window.Name, asUnits, window.Start, window.Count));
    }
    // Built while the unit list is still filled, since the list is moved into the provider's parts
    // below.
    std::vector<std::shared_ptr<IAdUnitInfo>> infos(units.begin(), units.end());
    std::shared_ptr<IAdPlatform> platform = BuildPlatform(infos);
    // Set only once the platform exists, so an exception from any step above leaves the builder
    // able to try Build again.
    readOnly_ = true;
    return std::make_shared<AdProvider>(AdProvider::Parts{.ProviderId = providerId_,
                                                          .Logger = logger_,
                                                          .Platform = std::move(platform),
                                                          .Context = std::move(context),
                                                          .Plugins = std::move(plugins),
                                                          .AdUnits = std::move(units),
                                                          .Groups = std::move(groups)});
}

} // namespace Corvella::Ads
