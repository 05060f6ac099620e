#pragma once

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>

namespace Corvella::States {

// One in-app message shown to the player.
class IInAppMessageAction {
public:
    virtual ~IInAppMessageAction() = default;
    virtual Task<> RunAsync(CancellationToken cancellationToken) = 0;
};

class IInAppMessagesFeature {
public:
    virtual ~IInAppMessagesFeature() = default;
    virtual bool HasInAppMessage(std::int32_t inAppId) const = 0;
    // Null when no action can be made for the id.
    virtual std::shared_ptr<IInAppMessageAction> CreateInAppMessageAction(std::int32_t inAppId,
                                                                          std::shared_ptr<const Funnel> funnel) = 0;
};

} // namespace Corvella::States
