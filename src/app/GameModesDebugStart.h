#pragma once

// The start scene of test builds ("--debug-start"): before the game starts, a tester picks one of the built-in
// application configurations and whether the degraded mode is forced, then plays. Play loads "InitScene", which
// goes on to the game's own first scene.

#include "features/config/AppConfig.h"

#include "platform/engine/EngineRuntime.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

struct GameDebugStart {
    static constexpr const char* Scene = "DebugStart";

    // "Staging" (the staging services and content) and "Production" (the production ones).
    static std::vector<std::shared_ptr<AppConfig>> BuiltInConfigurations();
    // Registers the debug start scene and "InitScene", which loads `firstScene`. The holder of the chosen
    // configuration stays the active one for as long as the returned handle is kept.
    static std::shared_ptr<const void> Register(Engine::EngineRuntime& runtime, std::string firstScene);
};

} // namespace Corvella::App
