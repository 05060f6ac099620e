/*
 * Holds the device facts that are not part of the runtime's options in one process-wide record, so
 * they stay set when the current runtime changes. The name and the resolutions are guarded by a
 * mutex; reachability is atomic and read without it.
 */
#include "platform/engine/SystemInfo.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace Corvella::Engine {
namespace {

struct DeviceFacts {
    std::mutex Mutex;
    std::string GraphicsDeviceName = "Headless Renderer";
    // Unset is different from empty: without a value the screen size is reported, while an empty
    // list that was set is returned as it is.
    std::optional<std::vector<SystemInfo::Resolution>> Resolutions;
    std::atomic<std::int32_t> Reachability{
        static_cast<std::int32_t>(NetworkReachability::ReachableViaLocalAreaNetwork)};
};

DeviceFacts& Facts() {
    static DeviceFacts facts;
    return facts;
}

} // namespace

std::string SystemInfo::GraphicsDeviceName() {
    std::lock_guard lock(Facts().Mutex);
    return Facts().GraphicsDeviceName;
}

std::vector<SystemInfo::Resolution> SystemInfo::SupportedResolutions() {
    {
        // The lock covers only the stored list and is released before the runtime's options are
        // read.
        std::lock_guard lock(Facts().Mutex);
        if (Facts().Resolutions) {
            return *Facts().Resolutions;
        }
    }
    return {Resolution{Opt().screenWidth, Opt().screenHeight}};
}

NetworkReachability SystemInfo::InternetReachability() {
    return static_cast<NetworkReachability>(Facts().Reachability.load());
}

void SystemInfo::SetGraphicsDeviceName(std::string name) {
    std::lock_guard lock(Facts().Mutex);
    Facts().GraphicsDeviceName = std::move(name);
}

void SystemInfo::SetSupportedResolutions(std::vector<Resolution> resolutions) {
    std::lock_guard lock(Facts().Mutex);
    Facts().Resolutions = std::move(resolutions);
}

void SystemInfo::SetInternetReachability(NetworkReachability reachability) {
    Facts().Reachability = static_cast<std::int32_t>(reachability);
}

// Resets only the facts kept here; memory sizes and the identifier set through the runtime's
// options keep their values.
void SystemInfo::ResetDeviceFacts() {
    std::lock_guard lock(Facts().Mutex);
    Facts().GraphicsDeviceName = "Headless Renderer";
    Facts().Resolutions.reset();
    Facts().Reachability = static_cast<std::int32_t>(NetworkReachability::ReachableViaLocalAreaNetwork);
}

} // namespace Corvella::Engine
