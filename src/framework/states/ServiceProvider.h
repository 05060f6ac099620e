#pragma once

// Service lookup by type identity, as the state machines and their contexts use it:
//
//   auto factory = ServiceProviderExtensions::GetRequiredService<IStateFactory>(provider);
//
// The provider interface, the typed lookups and the type-keyed registry are the application's own.

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/app/ServiceRegistry.h"

namespace Corvella::States {

using Corvella::IServiceProvider;
using Corvella::ServiceObject;
using Corvella::ServiceProviderExtensions;
using Corvella::ServiceRegistry;

} // namespace Corvella::States
