/*
 * Holds one process-wide set of card services in a function-local static and resolves the two
 * services that can fall back to the popups' environment. Callers ask for the set at the moment of
 * use, so a set installed later also reaches cards that already exist.
 */
#include "ui/items/bundles/BundleItemServices.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

std::shared_ptr<const BundleItemServices>& Installed() {
    static std::shared_ptr<const BundleItemServices> services;
    return services;
}

} // namespace

IPurchasingApi* BundleItemServices::Purchasing() const {
    return purchasing ? purchasing.get() : Popups::PopupEnvironment::Current().purchasing.get();
}

Analytics::IAnalyticsProvider* BundleItemServices::EventManager() const {
    return eventManager ? eventManager.get() : Popups::PopupEnvironment::Current().eventManager.get();
}

void BundleItemEnvironment::Install(std::shared_ptr<const BundleItemServices> services) {
    Installed() = std::move(services);
}

const BundleItemServices& BundleItemEnvironment::Current() noexcept {
    // With nothing installed, callers get a set whose members are all null, so they test the
    // members and not the set.
    static const BundleItemServices empty;
    const auto& installed = Installed();
    return installed ? *installed : empty;
}

// previous_ takes its copy before the body installs the new set. Nested scopes have to end in
// reverse order, or an outer set comes back too early.
BundleItemEnvironmentScope::BundleItemEnvironmentScope(std::shared_ptr<const BundleItemServices> services)
    : previous_(Installed()) {
    BundleItemEnvironment::Install(std::move(services));
}

BundleItemEnvironmentScope::~BundleItemEnvironmentScope() {
    BundleItemEnvironment::Install(std::move(previous_));
}

} // namespace Corvella::Tillora
