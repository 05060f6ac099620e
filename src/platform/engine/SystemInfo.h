#pragma once

#include "platform/engine/EngineRuntime.h"

#include <string>

namespace Corvella::Engine {

// The device as the current runtime reports it; tests set the values through EngineRuntimeOptions or the
// setters.
struct SystemInfo {
    static std::int32_t SystemMemorySize() { return Opt().systemMemorySize; }
    static std::int32_t GraphicsMemorySize() { return Opt().graphicsMemorySize; }
    // "n/a" when the device has none.
    static std::string DeviceUniqueIdentifier() { return Opt().deviceUniqueIdentifier; }
    static std::string DeviceModel() { return Opt().deviceModel; }
    static std::string OperatingSystem() { return Opt().operatingSystem; }

    static void SetSystemMemorySize(std::int32_t mb) { MutableOpt().systemMemorySize = mb; }
    static void SetGraphicsMemorySize(std::int32_t mb) { MutableOpt().graphicsMemorySize = mb; }
    static void SetDeviceUniqueIdentifier(std::string id) { MutableOpt().deviceUniqueIdentifier = std::move(id); }

private:
    static const EngineRuntimeOptions& Opt() { return EngineRuntime::Require().Options(); }
    static EngineRuntimeOptions& MutableOpt() { return EngineRuntime::Require().MutableOptions(); }
};

} // namespace Corvella::Engine
