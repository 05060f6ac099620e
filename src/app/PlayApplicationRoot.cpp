/*
 * Builds the application's parts through the base root's hooks and exchanges data with the
 * executable through the shared PlayState. Settings such as the content address are read from it
 * when the application is created, while the file log target and the end of initialization are
 * written back. The logging hooks installed with the logger factory stay until OnDestroy.
 */
#include "app/PlayApplicationRoot.h"

#include "app/PlayApplication.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "framework/logging/ApplicationLogging.h"
#include "framework/logging/CrashlyticsApiBuilder.h"
#include "framework/logging/EngineLoggerTarget.h"
#include "framework/logging/UnobservedErrorLogging.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineRuntime.h"

namespace Corvella::App {

PlayApplicationRoot::PlayApplicationRoot(std::shared_ptr<PlayState> state,
                                         std::shared_ptr<Corvella::BuildInfo> buildInfo)
    : EngineApplicationRoot(std::move(buildInfo)), state_(std::move(state)) {}

std::shared_ptr<Logging::ILoggerFactory> PlayApplicationRoot::CreateLoggerFactory() {
    auto crashlytics = Logging::CrashlyticsApiBuilder::Build();
    auto setup = Logging::ApplicationLogging::CreateLoggerFactory(Engine::Application::PersistentDataPath(),
                                                                  crashlytics, Clock());
    // Shared with the executable, which can reach the file target through the state without going
    // through the application.
    state_->FileTarget = setup.FileTarget;
    Logging::EngineLoggerExtensions::AsEngineLogHandler(setup.Factory);
    // Paired with the Uninstall in OnDestroy.
    Logging::UnobservedErrorLogging::Install(setup.Factory->CreateLogger("Tasks"));
    return setup.Factory;
}

std::shared_ptr<IHttpClientFactory>
PlayApplicationRoot::CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory) {
    return Http::EngineWebRequestUtility::CreateHttpClientFactory(std::move(loggerFactory));
}

std::shared_ptr<IApplication> PlayApplicationRoot::CreateApplication(
    std::shared_ptr<IApplicationBuildInfo>, std::shared_ptr<IApplicationSession> session,
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory, std::shared_ptr<Logging::ILogger> logger,
    std::shared_ptr<IMessenger> messenger) {
    // Logged before `logger` is moved into the application below.
    logger->LogInformation("Session {SessionIndex}", session->SessionIndex());
    // The logger factory, messenger, HTTP clients and update provider are left unset here;
    // PlayApplication fills them in when it initializes.
    PlayGame::Context game;
    game.Clock = Clock();
    game.Random = Engine::EngineRuntime::Require().Options().random;
    game.Resources = Engine::Application::StreamingAssetsPath();
    // An empty ShippedPath falls back to the streaming assets folder, so both paths are then the
    // same.
    game.Shipped = state_->ShippedPath.empty() ? game.Resources : state_->ShippedPath;
    game.DataPath = Engine::Application::PersistentDataPath();
    game.SessionId = std::to_string(session->SessionIndex());
    game.VersionStr = Engine::Application::Version();
    // Copied once: a change to these three settings in the state after this point does not reach
    // the game.
    game.ContentUrl = state_->ContentUrl;
    game.Debug = state_->Debug;
    game.StoryScene = state_->StoryScene;
    // The capture is looked up at each call, since the window sets and clears it during the run.
    // The weak reference keeps the game from prolonging the state's life; once the state is gone
    // the answer is null, as it is without a capture.
    const std::weak_ptr<PlayState> state = state_;
    game.FrameCapture = [state]() -> std::shared_ptr<Engine::IFrameCapture> {
        const auto held = state.lock();
        return held ? held->FrameCapture : nullptr;
    };
    return std::make_shared<PlayApplication>(std::move(loggerFactory), std::move(logger), std::move(messenger),
                                             UpdateProvider(), HttpClientFactory(), std::move(game));
}

void PlayApplicationRoot::OnInitializeCompleted(std::exception_ptr error) {
    EngineApplicationRoot::OnInitializeCompleted(error);
    if (error) {
        Logger()->LogWarning(error, "The initialization ended with an error");
    }
    // Set after success and failure alike, so the flag says only that initialization is over. It
    // comes last, when the base has handled the result and the warning is logged.
    state_->InitializationEnded = true;
}

void PlayApplicationRoot::OnDestroy() {
    // The base tears down first, while the sink for unobserved task failures is still installed,
    // so failures surfacing during that teardown can still be logged.
    EngineApplicationRoot::OnDestroy();
    Logging::UnobservedErrorLogging::Uninstall();
}

} // namespace Corvella::App
