#pragma once

// The resources and addressable assets of the running engine. Install makes both for the runtime's whole
// life: resources and built-in entries from the runtime's shipped-files folder, downloads into
// "<temporary cache>/Addressables" from `remoteRoot`, and the addressable operations advanced in every
// frame's EarlyUpdate phase. Main thread only.

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/ResourceStore.h"
#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

class EngineAssets {
public:
    static AddressableAssets& Install(EngineRuntime& runtime, std::filesystem::path remoteRoot,
                                      std::int64_t bytesPerFrame = 1 << 20);
    static void Uninstall();
    static bool IsInstalled() noexcept;
    // InvalidOperationException when not installed.
    static AddressableAssets& Addressables();
    static ResourceStore& Resources();
};

} // namespace Corvella::Engine
