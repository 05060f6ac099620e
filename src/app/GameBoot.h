#pragma once

// How the game is booted on an engine runtime, for the executable and for whatever runs the composed game
// in process (benchmarks): the engine services it runs on (the engine synchronization context at the first
// scene load, the headless cloud SDK's check, the tweens, the addressable assets over the farm server), the
// build information, and the first scene "Main" holding the application root (AM) over the game's steps.

#include "app/GameSteps.h"
#include "app/infrastructure/FallbackFontSettings.h"

#include "framework/app/BuildInfo.h"
#include "framework/core/Event.h"
#include "platform/engine/EngineRuntime.h"

#include <filesystem>
#include <memory>

namespace Corvella::App {

struct GameBoot {
    // The version of the engine's application as the build information (the version code one digit longer
    // than the game's, which the root reads divided by 10).
    static std::shared_ptr<BuildInfo> MakeBuildInfo();
    // Installs the engine services; the subscription keeps the context set-up. `farmServer`: the folder of
    // the downloadable farms' bundles.
    static EventSubscription InstallEngineServices(Engine::EngineRuntime& runtime,
                                                   const std::filesystem::path& farmServer);
    static void UninstallEngineServices();
    // The root's fallback-font lists of the resources folder's "Configs/fallback_fonts.json" (none when the file
    // is missing or refused, which the engine's console shows).
    static Tillora::FallbackFontSettings FallbackFonts();
    // Registers the scene "Main" with the root over the game's steps and `state`, its settings holding the
    // fallback-font lists.
    static void RegisterMainScene(Engine::EngineRuntime& runtime, std::shared_ptr<PlayState> state);
};

} // namespace Corvella::App
