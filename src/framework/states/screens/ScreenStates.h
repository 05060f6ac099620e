#pragma once

// The registrations of the screens' states with the state factory, in the application's order: the six
// states first, then the badge sub-states of both root machines and both idle states, each with its screen's
// placement (Lobby for the lobby's, Level for the level's). Each constructor takes its services from the
// state's context: IUpdateProvider and IPlacementCollection (idle states), IInAppMessagesFeature
// (InAppMessageState); a missing one fails the creation of that state with the required-service error.

#include "framework/states/IStateFactory.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/InAppBadgePlacement.h"

#include <functional>
#include <memory>

namespace Corvella::States {

// How the badge sub-states get their badge: one maker for the root sub-states (run when the screen's root
// machine is created) and one for the idle sub-states. An empty maker takes the context's IInAppBadge (a
// required service).
struct InAppBadgeSources {
    using Maker =
        std::function<std::shared_ptr<IInAppBadge>(const std::shared_ptr<IInitializeContext>&, InAppBadgePlacement)>;
    Maker Root;
    Maker Idle;
};

struct ScreenStates {
    static void Register(IStateRegistry& registry, InAppBadgeSources badges = {});
    // The open-in-app command the idle sub-states hand out for a tapped badge: a lazy GoTo that, when the
    // machine resolves it, goes to InAppMessageState only when the in-app messages feature knows the id.
    static CommandPtr OpenInAppCommand(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel);
};

} // namespace Corvella::States
