#pragma once

// How the device can reach the network.

#include <cstdint>
#include <string>

namespace Corvella::Engine {

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The member name, or the number for a value without one.
inline std::string ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    return std::to_string(static_cast<std::int32_t>(reachability));
}

} // namespace Corvella::Engine
