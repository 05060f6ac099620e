#pragma once

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/NetworkReachability.h"

#include <string>
#include <vector>

namespace Corvella::Engine {

// The device as the current runtime reports it; tests set the values through EngineRuntimeOptions or the
// setters.
struct SystemInfo {
    struct Resolution {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    static std::int32_t SystemMemorySize() { return Opt().systemMemorySize; }
    static std::int32_t GraphicsMemorySize() { return Opt().graphicsMemorySize; }
    // "n/a" when the device has none.
    static std::string DeviceUniqueIdentifier() { return Opt().deviceUniqueIdentifier; }
    static std::string DeviceModel() { return Opt().deviceModel; }
    static std::string OperatingSystem() { return Opt().operatingSystem; }

    // The stand-in's graphics device ("Headless Renderer" unless set).
    static std::string GraphicsDeviceName();
    // The screen resolutions the device supports, the preferred first; the runtime's screen size unless set.
    static std::vector<Resolution> SupportedResolutions();
    // How the device reaches the network (a local network unless set). Any thread.
    static NetworkReachability InternetReachability();

    static void SetGraphicsDeviceName(std::string name);
    static void SetSupportedResolutions(std::vector<Resolution> resolutions);
    static void SetInternetReachability(NetworkReachability reachability);
    // Back to the defaults above (tests).
    static void ResetDeviceFacts();

    static void SetSystemMemorySize(std::int32_t mb) { MutableOpt().systemMemorySize = mb; }
    static void SetGraphicsMemorySize(std::int32_t mb) { MutableOpt().graphicsMemorySize = mb; }
    static void SetDeviceUniqueIdentifier(std::string id) { MutableOpt().deviceUniqueIdentifier = std::move(id); }

private:
    static const EngineRuntimeOptions& Opt() { return EngineRuntime::Require().Options(); }
    static EngineRuntimeOptions& MutableOpt() { return EngineRuntime::Require().MutableOptions(); }
};

} // namespace Corvella::Engine
