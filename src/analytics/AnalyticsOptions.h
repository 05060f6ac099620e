#pragma once

// The event filters of a provider (AnalyticsProvider): the conversion events, the conversion-only mode and the
// black- and whitelist. Each set is shared with the provider that takes the options, not copied; an absent set
// filters nothing. Names compare exactly (case-sensitive). The lists are filled by an options type that
// derives from this one (none of the game's does).

#include <memory>
#include <string>
#include <unordered_set>

namespace Corvella::Analytics {

using AnalyticsEventNames = std::unordered_set<std::string>;

class AnalyticsOptions {
public:
    virtual ~AnalyticsOptions() = default;

    std::shared_ptr<const AnalyticsEventNames> ConversionEvents;
    // Only conversion events pass.
    bool SendConversionEventsOnly = false;

    const std::shared_ptr<const AnalyticsEventNames>& BlacklistedEvents() const noexcept { return blacklistedEvents_; }
    const std::shared_ptr<const AnalyticsEventNames>& WhitelistedEvents() const noexcept { return whitelistedEvents_; }

protected:
    std::shared_ptr<const AnalyticsEventNames> blacklistedEvents_;
    std::shared_ptr<const AnalyticsEventNames> whitelistedEvents_;
};

} // namespace Corvella::Analytics
