#include "app/GameBoot.h"

#include "app/root/AM.h"

#include "framework/logging/EngineLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"

#include <cstdio>

namespace Corvella::App {

std::shared_ptr<BuildInfo> GameBoot::MakeBuildInfo() {
    BuildInfoValues values;
    values.SemVer = Engine::Application::Version();
    values.MajorMinorPatch = values.SemVer;
    std::sscanf(values.SemVer.c_str(), "%d.%d.%d", &values.Major, &values.Minor, &values.Patch);
    values.Platform = "LinuxPlayer";
    values.VersionCode = (values.Major * 10000 + values.Minor * 100 + values.Patch) * 10;
    return Engine::ScriptableObject::CreateInstance<BuildInfo>(std::move(values));
}

EventSubscription GameBoot::InstallEngineServices(Engine::EngineRuntime& runtime,
                                                  const std::filesystem::path& farmServer) {
    auto subscription = runtime.BeforeSceneLoad().Subscribe([] { SyncContextUtility::Initialize(); });
    // The headless cloud SDK is always usable.
    Cloud::DependencyCheck::Default()->Complete(Cloud::DependencyStatus::Available);
    // The screens' animations run on the engine's tweens; popup templates load through the addressable system.
    Engine::EngineTweens::Install(runtime);
    // Downloadable farms come as bundles, each a folder of the farm server.
    Engine::EngineAssets::Install(runtime, farmServer);
    return subscription;
}

void GameBoot::UninstallEngineServices() {
    Engine::EngineAssets::Uninstall();
    Engine::EngineTweens::Uninstall();
}

Tillora::FallbackFontSettings GameBoot::FallbackFonts() {
    // Before the root exists its log is not there: a refused file goes to the engine's console.
    Logging::LoggerFactoryBuilder builder;
    Logging::EngineLoggerExtensions::AddEngineLoggerTarget(builder, 0, false);
    const auto logger = builder.Build()->CreateLogger(AM::Tag);
    return Tillora::FallbackFontSettings::Load(std::filesystem::path(Engine::Application::StreamingAssetsPath()) /
                                                   Tillora::FallbackFontSettings::FileName,
                                               *logger);
}

void GameBoot::RegisterMainScene(Engine::EngineRuntime& runtime, std::shared_ptr<PlayState> state) {
    auto buildInfo = MakeBuildInfo();
    runtime.RegisterScene("Main", [state, buildInfo] {
        AMSettings settings;
        settings.Config.AssetsUrl = state->ContentUrl;
        // A changed player is written at most once a second by the late frame; the moments that must not wait
        // for it (a won level, a bought task, a chosen look, a pause, the quit) write the save at once.
        settings.SaveCooldown = 1.0f;
        // The fallback fonts of the languages the regular faces do not cover, paired by index.
        auto fonts = FallbackFonts();
        settings.FallbackFontLanguageCodes = std::move(fonts.LanguageCodes);
        settings.FallbackFontReferences = std::move(fonts.References);
        Engine::GameObject::Create("Application")
            ->AddComponent<AM>(std::make_shared<GameSteps>(state), std::move(settings), buildInfo);
    });
}

} // namespace Corvella::App
