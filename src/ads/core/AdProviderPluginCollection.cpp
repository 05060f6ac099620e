/*
 * Fans each notification out to a fixed list of plugins. Every public notification wraps its
 * arguments in a small lambda and passes it, with its own name, to ForEachPlugin, which holds the
 * single loop and the error handling. The constructor prepares what that loop relies on: a logger
 * that can be dereferenced and a list without null entries. The name is used for the log entry
 * alone, so it must be kept the same as the method it stands for.
 */
#include "ads/core/AdProviderPluginCollection.h"

#include "ads/core/AdLoggerExtensions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Ads {

// A null logger is replaced by the shared NullLogger, so the failure path can dereference logger_
// without a test. The condition is evaluated before the move, so the parameter is still intact
// when it is tested.
AdProviderPluginCollection::AdProviderPluginCollection(std::shared_ptr<Logging::ILogger> logger,
                                                       std::vector<std::shared_ptr<IAdProviderPlugin>> plugins)
    : logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()), plugins_(std::move(plugins)) {
    // Null entries are removed once here, which lets the loop dereference each pointer unchecked.
    // The others keep their order: A, null, B becomes A, B. Duplicates stay, so a plugin listed
    // twice is notified twice.
    std::erase(plugins_, nullptr);
}

// A template rather than a std::function parameter, so each lambda is called directly without a
// wrapper. Its definition can stay in this source file because it is private and used just by the
// methods below. The loop walks plugins_ itself, not a copy, so the list must not change while a
// notification runs.
template <typename Call> void AdProviderPluginCollection::ForEachPlugin(std::string_view operation, const Call& call) {
    for (const std::shared_ptr<IAdProviderPlugin>& plugin : plugins_) {
        try {
            // The try block sits inside the loop, around one plugin at a time; placed around the
            // loop, the first exception would end the round for the plugins after it.
            call(*plugin);
        } catch (...) {
            try {
                // std::current_exception has to be taken inside the handler, where the exception
                // is still active. It also carries types not derived from std::exception, which
                // the catch-all above lets in.
                AdLoggerExtensions::LogPluginException(*logger_, *plugin, operation, std::current_exception());
            } catch (...) {
                // A log target that fails must not stop the other plugins either.
            }
        }
    }
}

void AdProviderPluginCollection::OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) {
    // Capturing by reference is sound here and in the methods below, because ForEachPlugin runs
    // the lambda before it returns and never stores it.
    ForEachPlugin("OnInitialized", [&](IAdProviderPlugin& plugin) { plugin.OnInitialized(adUnits); });
}

void AdProviderPluginCollection::OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request,
                                            const std::shared_ptr<AdInfo>& ad) {
    ForEachPlugin("OnAdLoaded", [&](IAdProviderPlugin& plugin) { plugin.OnAdLoaded(request, ad); });
}

void AdProviderPluginCollection::OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request,
                                                const std::shared_ptr<AdError>& error) {
    ForEachPlugin("OnAdLoadFailed", [&](IAdProviderPlugin& plugin) { plugin.OnAdLoadFailed(request, error); });
}

void AdProviderPluginCollection::OnAdRefreshed(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdRefreshed", [&](IAdProviderPlugin& plugin) { plugin.OnAdRefreshed(result, ad); });
}

void AdProviderPluginCollection::OnAdExpired(const std::shared_ptr<AdLoadRequest>& request,
                                             const std::shared_ptr<AdInfo>& ad) {
    ForEachPlugin("OnAdExpired", [&](IAdProviderPlugin& plugin) { plugin.OnAdExpired(request, ad); });
}

void AdProviderPluginCollection::OnAdPresentStarted(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdPresentStarted", [&](IAdProviderPlugin& plugin) { plugin.OnAdPresentStarted(result, ad); });
}

void AdProviderPluginCollection::OnAdPresentCompleted(const Result& result, const Ad& ad,
                                                      const std::shared_ptr<AdError>& error,
                                                      const std::exception_ptr& exception) {
    // The same error and exception objects reach each plugin in turn; nothing is copied or
    // rethrown on the way.
    ForEachPlugin("OnAdPresentCompleted",
                  [&](IAdProviderPlugin& plugin) { plugin.OnAdPresentCompleted(result, ad, error, exception); });
}

void AdProviderPluginCollection::OnAdPresented(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdPresented", [&](IAdProviderPlugin& plugin) { plugin.OnAdPresented(result, ad); });
}

void AdProviderPluginCollection::OnAdPresentFailed(const Result& result, const Ad& ad,
                                                   const std::shared_ptr<AdError>& error) {
    ForEachPlugin("OnAdPresentFailed", [&](IAdProviderPlugin& plugin) { plugin.OnAdPresentFailed(result, ad, error); });
}

void AdProviderPluginCollection::OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                                                  std::string_view errorInfo) {
    ForEachPlugin("OnAdPresentError",
                  [&](IAdProviderPlugin& plugin) { plugin.OnAdPresentError(result, ad, error, errorInfo); });
}

void AdProviderPluginCollection::OnAdImpressionRecorded(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdImpressionRecorded",
                  [&](IAdProviderPlugin& plugin) { plugin.OnAdImpressionRecorded(result, ad); });
}

void AdProviderPluginCollection::OnAdPaid(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdPaid", [&](IAdProviderPlugin& plugin) { plugin.OnAdPaid(result, ad); });
}

void AdProviderPluginCollection::OnAdRewarded(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdRewarded", [&](IAdProviderPlugin& plugin) { plugin.OnAdRewarded(result, ad); });
}

void AdProviderPluginCollection::OnAdClicked(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdClicked", [&](IAdProviderPlugin& plugin) { plugin.OnAdClicked(result, ad); });
}

void AdProviderPluginCollection::OnAdExpanded(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdExpanded", [&](IAdProviderPlugin& plugin) { plugin.OnAdExpanded(result, ad); });
}

void AdProviderPluginCollection::OnAdCollapsed(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdCollapsed", [&](IAdProviderPlugin& plugin) { plugin.OnAdCollapsed(result, ad); });
}

void AdProviderPluginCollection::OnAdDismissed(const Result& result, const Ad& ad) {
    ForEachPlugin("OnAdDismissed", [&](IAdProviderPlugin& plugin) { plugin.OnAdDismissed(result, ad); });
}

} // namespace Corvella::Ads
