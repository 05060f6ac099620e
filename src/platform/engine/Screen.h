/*
 * Forwards screen size, density and sleep timeout to the current runtime, looked up anew on each
 * call, so nothing is cached here.
 */
#pragma once

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

// Screen size and sleep setting of the current runtime.
struct Screen {
    static constexpr std::int32_t NeverSleep = -1;
    static constexpr std::int32_t SystemSetting = -2;

    static std::int32_t Width() { return EngineRuntime::Require().Options().screenWidth; }
    static std::int32_t Height() { return EngineRuntime::Require().Options().screenHeight; }
    static float Dpi() { return EngineRuntime::Require().Options().screenDpi; }
    // Writes the options that Width and Height read, so the new size shows at the next read.
    // SystemInfo::SupportedResolutions reports it too while no list has been set there.
    static void SetResolution(std::int32_t width, std::int32_t height) {
        auto& options = EngineRuntime::Require().MutableOptions();
        options.screenWidth = width;
        options.screenHeight = height;
    }
    static std::int32_t SleepTimeout() { return EngineRuntime::Require().SleepTimeout(); }
    static void SetSleepTimeout(std::int32_t timeout) { EngineRuntime::Require().SetSleepTimeout(timeout); }
};

} // namespace Corvella::Engine
