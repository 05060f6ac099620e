/*
 * Decides whether buying can be offered; the checks stop at the first failure, so a null service
 * is never called.
 */
#include "store/engine/PurchasingExtensions.h"

#include "store/IPurchasingApi.h"

#include "puzzle/plugins/FeatureServices.h"

namespace Corvella::Tillora {

bool PurchasingExtensions::IsInitializedAndAvailable(const IPurchasingApi* api, const INetworkReachability* network) {
    return api != nullptr && api->IsInitialized() && (network == nullptr || network->IsInternetReachable());
}

} // namespace Corvella::Tillora
