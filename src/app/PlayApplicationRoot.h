#pragma once

// The executable's application root: the application's logger factory (crash-report target, then the file
// target in the "Logs" folder, minimum Information), installed as the engine console's handler and as the
// sink of unobserved task failures; the HTTP client factory over that logger factory and the libcurl
// transport (the HTTP stack's default, EngineWebRequestUtility::CreateHttpClientFactory); and the
// PlayApplication, which offers both and plays the game (PlayGame).

#include "framework/app/EngineApplicationRoot.h"
#include "framework/logging/FileLoggerTarget.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::Engine {
class IFrameCapture;
} // namespace Corvella::Engine

namespace Corvella::App {

// What the root leaves for the executable.
struct PlayState {
    std::shared_ptr<Logging::FileLoggerTarget> FileTarget;
    bool InitializationEnded = false;
    // The files the build ships (the configuration archive and the level packs).
    std::filesystem::path ShippedPath;
    // The level bank's content server; empty: the shipped pack only.
    std::string ContentUrl;
    // The command line's "--debug": debug texts on the screens.
    bool Debug = false;
    // The farm's stories play on the story layer (the scene, its commands and its popups).
    bool StoryScene = false;
    // The window's frame capture, set once the window exists and cleared before it goes; null: none.
    std::shared_ptr<Engine::IFrameCapture> FrameCapture;
};

class PlayApplicationRoot final : public EngineApplicationRoot {
public:
    PlayApplicationRoot(std::shared_ptr<PlayState> state, std::shared_ptr<Corvella::BuildInfo> buildInfo);

protected:
    std::shared_ptr<Logging::ILoggerFactory> CreateLoggerFactory() override;
    std::shared_ptr<IHttpClientFactory>
    CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory) override;
    std::shared_ptr<IApplication> CreateApplication(std::shared_ptr<IApplicationBuildInfo> buildInfo,
                                                    std::shared_ptr<IApplicationSession> session,
                                                    std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                    std::shared_ptr<Logging::ILogger> logger,
                                                    std::shared_ptr<IMessenger> messenger) override;
    void OnInitializeCompleted(std::exception_ptr error) override;
    void OnDestroy() override;
    // The game allows its start-up half a minute of focused time.
    std::chrono::nanoseconds GetInitializeTimeout() override { return std::chrono::seconds{30}; }

private:
    std::shared_ptr<PlayState> state_;
};

} // namespace Corvella::App
