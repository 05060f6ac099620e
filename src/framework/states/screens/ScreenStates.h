#pragma once

// The registrations of the screens' states with the state factory, in the application's order: the six
// states first, then the badge sub-states of both idle states and both root machines. Each constructor
// takes its services from the state's context: IUpdateProvider and IPlacementCollection (idle states),
// IInAppMessagesFeature (InAppMessageState), IInAppBadge (badge sub-states); a missing one fails the
// creation of that state with the required-service error.

#include "framework/states/IStateFactory.h"

namespace Corvella::States {

struct ScreenStates {
    static void Register(IStateRegistry& registry);
};

} // namespace Corvella::States
