#pragma once

// What a challenge needs of the feature (or campaign) that owns it. The owner outlives its challenges.

#include "features/framework/IUrlResolver.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "framework/common/TimeProvider.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Features {

class IFeatureChallengeContext {
public:
    virtual ~IFeatureChallengeContext() = default;

    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
    // Resolves the challenges' content paths (call-to-action images).
    virtual std::shared_ptr<const IUrlResolver> UrlResolver() const = 0;
    virtual std::shared_ptr<const ITimeProvider> TimeProvider() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsPaused() const = 0;
    // Enabled and not paused: what every start, progress and completion rule asks, in one call. An owner that knows
    // both flags answers it directly; it must agree with the two above.
    virtual bool IsEnabledAndNotPaused() const { return IsEnabled() && !IsPaused(); }
    // The funnel of a challenge operation that was given none; `source` names the operation.
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::string& source) const = 0;
};

} // namespace Corvella::Features
