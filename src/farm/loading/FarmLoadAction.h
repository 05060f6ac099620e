#pragma once

// A queue action that downloads a farm's content into the cache without loading it: the farm scene asset,
// then its locations in order (at most `maxLocations` of them; none for a negative value). The downloads run
// one after another; a failed one is logged and skipped, a cancellation ends the action quietly. The action
// itself never fails.

#include "farm/data/FarmData_SO.h"

#include "backend/assets/AddressableDownloadDependenciesAction.h"

#include "framework/app/IAsyncAction.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class FarmLoadAction final : public IAsyncAction<>, public std::enable_shared_from_this<FarmLoadAction> {
public:
    using Download = Actions::AddressableDownloadDependenciesAction;

    FarmLoadAction(const FarmData_SO& farmData, std::int32_t maxLocations,
                   std::shared_ptr<Logging::ILogger> logger = nullptr);

    const std::string& FarmId() const noexcept { return farmId_; }
    std::string ToString() const override { return "FarmLoadAction(" + farmId_ + ")"; }
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // The downloads, in order.
    auto begin() const { return actions_.begin(); }
    auto end() const { return actions_.end(); }
    std::size_t size() const noexcept { return actions_.size(); }

private:
    static Task<> Run(std::shared_ptr<FarmLoadAction> self, CancellationToken cancellationToken);

    std::string farmId_;
    std::vector<std::shared_ptr<Download>> actions_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
