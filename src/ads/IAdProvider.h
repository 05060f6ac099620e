#pragma once

// The ads provider over the mediation SDK, as the game and the start-up see it: its initialization, the units
// and plug-ins it was built with, and the user consent the SDK has recorded.

#include "ads/AdProviderPlugin.h"
#include "ads/AdUnitOptions.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    virtual Task<> InitializeAsync(CancellationToken cancellationToken) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<AdUnitOptions>& Units() const = 0;
    virtual const std::vector<std::shared_ptr<AdProviderPlugin>>& Plugins() const = 0;
    // None while the SDK has no consent of the user recorded; otherwise whether the user consented.
    virtual std::optional<bool> HasUserConsent() const = 0;
    // The consent flow's user geography as the SDK names it.
    virtual std::string ConsentFlowUserGeography() const = 0;
};

} // namespace Corvella::Tillora
