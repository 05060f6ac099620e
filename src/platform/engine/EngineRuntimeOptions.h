#pragma once

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/SystemLanguage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::Engine {

// Everything a runtime is made from. Tests fill it in themselves (manual clock, seeded random, temporary
// folders); the game takes ForMachine.
struct EngineRuntimeOptions {
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRandom> random;

    std::filesystem::path persistentDataPath;
    std::filesystem::path temporaryCachePath;
    // The files shipped with the application (the project's resources folder).
    std::filesystem::path streamingAssetsPath;

    std::string version = "1.0.0";
    std::string identifier = "com.corvella.tillora";
    std::string productName = "Tillora";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage systemLanguage = SystemLanguage::English;

    std::int32_t systemMemorySize = 4096;   // MB
    std::int32_t graphicsMemorySize = 2048; // MB
    std::string deviceUniqueIdentifier = "n/a";
    std::string deviceModel = "Headless";
    std::string operatingSystem = "Linux";

    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    float screenDpi = 420.0f;
    bool startFocused = true;

    // The machine's clock and an entropy-seeded random source; data under $XDG_DATA_HOME/Tillora (or
    // ~/.local/share/Tillora), cache under the system temporary folder, shipped files from
    // $TILLORA_RESOURCES_DIR or "resources" beside the working directory. Command-line options
    // "--data-dir <dir>", "--cache-dir <dir>" and "--resources <dir>" override the folders; "--clock-offset <D>"
    // ("15m", "1d", "-2d": ParseClockOffset) moves the clock's UTC time by D, its monotonic time untouched.
    static EngineRuntimeOptions ForMachine(int argc = 0, const char* const* argv = nullptr);
};

} // namespace Corvella::Engine
