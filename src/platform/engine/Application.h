#pragma once

// The application as the engine sees it: folders, identity, focus and lifecycle events of the current
// runtime.

#include "platform/engine/EngineRuntime.h"

#include <string>

namespace Corvella::Engine {

struct Application {
    static std::string PersistentDataPath() { return Opt().persistentDataPath.string(); }
    static std::string TemporaryCachePath() { return Opt().temporaryCachePath.string(); }
    // The files shipped with the application.
    static std::string StreamingAssetsPath() { return Opt().streamingAssetsPath.string(); }
    static SystemLanguage GetSystemLanguage() { return Opt().systemLanguage; }
    static RuntimePlatform Platform() { return Opt().platform; }
    static std::string Version() { return Opt().version; }
    static std::string Identifier() { return Opt().identifier; }
    static std::string ProductName() { return Opt().productName; }
    static bool IsFocused() { return EngineRuntime::Require().IsFocused(); }
    static bool IsPlaying() { return EngineRuntime::Current() != nullptr && !EngineRuntime::Current()->IsShutDown(); }
    // -1: the platform's default.
    static std::int32_t TargetFrameRate() { return EngineRuntime::Require().TargetFrameRate(); }
    static void SetTargetFrameRate(std::int32_t rate) { EngineRuntime::Require().SetTargetFrameRate(rate); }
    // Asks the application to end; the frame loop stops after the current frame.
    static void Quit() { EngineRuntime::Require().RequestQuit(); }

    static Event<bool>& FocusChanged() { return EngineRuntime::Require().FocusChanged(); }
    static Event<bool>& PauseChanged() { return EngineRuntime::Require().PauseChanged(); }
    static Event<>& LowMemory() { return EngineRuntime::Require().LowMemory(); }
    static Event<>& Quitting() { return EngineRuntime::Require().Quitting(); }

private:
    static const EngineRuntimeOptions& Opt() { return EngineRuntime::Require().Options(); }
};

} // namespace Corvella::Engine
