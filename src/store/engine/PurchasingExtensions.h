#pragma once

namespace Corvella::Tillora {

class IPurchasingApi;
class INetworkReachability;

struct PurchasingExtensions {
    // A purchase may be offered: the service is there, initialized, and the network is reachable (no
    // reachability service counts as reachable).
    static bool IsInitializedAndAvailable(const IPurchasingApi* api, const INetworkReachability* network);
};

} // namespace Corvella::Tillora
