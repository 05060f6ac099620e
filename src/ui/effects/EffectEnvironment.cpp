/*
 * Keeps the installed services in one function-local static shared by Install, Current and the
 * scope; the pointer from Current is good only while something still owns those services.
 */
#include "ui/effects/EffectEnvironment.h"

#include <utility>

namespace Corvella::Effects {
namespace {
std::shared_ptr<const EffectServices>& Installed() {
    static std::shared_ptr<const EffectServices> services;
    return services;
}
} // namespace

void EffectEnvironment::Install(std::shared_ptr<const EffectServices> services) {
    Installed() = std::move(services);
}

const EffectServices* EffectEnvironment::Current() noexcept {
    return Installed().get();
}

EffectEnvironmentScope::EffectEnvironmentScope(std::shared_ptr<const EffectServices> services)
    : previous_(std::exchange(Installed(), std::move(services))) {}

EffectEnvironmentScope::~EffectEnvironmentScope() {
    // Nested scopes must end in reverse order of creation; an Install made inside one is undone
    // here.
    Installed() = std::move(previous_);
}

} // namespace Corvella::Effects
