#pragma once

// Scene loads of the current runtime. A load replaces every scene object except those kept with
// DontDestroyOnLoad (and templates) at the end of the frame.

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/EngineRuntime.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Engine {

struct SceneManager {
    static const std::string& ActiveSceneName() { return EngineRuntime::Require().ActiveSceneName(); }
    static void LoadScene(std::string_view name) { (void)EngineRuntime::Require().LoadSceneAsync(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return EngineRuntime::Require().LoadSceneAsync(name);
    }
    static Event<const std::string&>& SceneLoaded() { return EngineRuntime::Require().SceneLoaded(); }
};

} // namespace Corvella::Engine
