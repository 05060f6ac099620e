#pragma once

// A scene component that hands out the application's services: every lookup goes to the application root
// (none while there is no root).

#include "framework/app/IServiceProvider.h"
#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class ServiceProviderBehaviour : public Engine::Behaviour, public IServiceProvider {
public:
    ServiceProviderBehaviour() = default;
    ServiceProviderBehaviour(const ServiceProviderBehaviour&) = default;

    ServiceObject GetServiceObject(std::type_index type) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
};

} // namespace Corvella::Tillora
