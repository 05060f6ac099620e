#pragma once

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/states/ICommand.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::States {

struct InAppBadgeCampaign {
    std::string Id;
    std::int32_t InAppId = 0;
};

// The in-app badge of a screen, its feature and its campaigns, as the badge sub-states use them.
class IInAppBadge {
public:
    virtual ~IInAppBadge() = default;

    virtual std::string Placement() const = 0;

    // Idle sub-state: waits until the shared badge view exists, then listens for its clicks.
    virtual Task<> WaitForViewAsync(CancellationToken cancellationToken) = 0;
    [[nodiscard]] virtual EventSubscription SubscribeClicked(std::function<void()> onClick) = 0;
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::string& placement, const std::string& trigger) = 0;
    virtual std::optional<InAppBadgeCampaign> FindCampaign(const std::string& placement) = 0;
    // Null when the campaign's in-app message cannot be opened.
    virtual CommandPtr CreateOpenInAppCommand(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) = 0;
    virtual void ReportIconClick(const InAppBadgeCampaign& campaign) = 0;

    // Root sub-state: loads and sets up the badge view; keeps the campaign shown up to date.
    virtual Task<> LoadViewAsync(CancellationToken cancellationToken) = 0;
    virtual void UpdateCampaignShown() = 0;
    virtual Task<> WaitForChangeAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::States
