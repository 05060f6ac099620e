#pragma once

// The story language's process-wide state and what compiles and runs need from the application: the global
// environment, the shared function table, the one-time compile of the global script, the command factory of
// each family the compiler does not build itself, the scene links, the farm list of "loadfarm", the text
// resources, analytics and the log. The composition makes one and keeps it for as long as anything runs a
// script (every environment, program and command of it refers to it); tests make their own.
//
//   NLangContext context({logger, clock, resources, links});
//   context.Initialize(sceneObject);                       // compiles "NovelScripts/Global" once
//   auto program = NLangCompiler::Compile(context, text);
//   behaviour.StartCoroutine(program->Run(sceneObject, nullptr));

#include "story/IEconomyCommandFactory.h"
#include "story/IFarmCommandFactory.h"
#include "story/IFarmsData.h"
#include "story/INLangSceneLinks.h"
#include "story/IPopupCommandFactory.h"
#include "story/ISceneCommandFactory.h"
#include "story/NLangFunction.h"

#include "analytics/IAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"
#include "platform/assets/ResourceStore.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Story {

class NLangEnv;
class PlaceholderCommandFactory;

struct NLangContextOptions {
    // The story log; a null logger when missing.
    std::shared_ptr<Logging::ILogger> Logger;
    // Times the compiles that are logged; the system clock when missing.
    std::shared_ptr<IClock> Clock;
    // Where the global script is read from; no global script when missing.
    std::shared_ptr<const Engine::ResourceStore> Resources;
    // The scene services; none when missing.
    std::shared_ptr<INLangSceneLinks> SceneLinks;
    // The farm list of "loadfarm"; an empty list when missing.
    std::shared_ptr<IFarmsData> FarmsData;
    // Where the script log events go; none are sent when missing.
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // The funnel id of the current loading flow (empty for none); may be empty.
    std::function<std::string()> LoadingFunnelId;
};

class NLangContext {
public:
    static constexpr std::string_view GlobalsPath = "NovelScripts/Global";

    explicit NLangContext(NLangContextOptions options = {});
    ~NLangContext();
    NLangContext(const NLangContext&) = delete;
    NLangContext& operator=(const NLangContext&) = delete;

    // Compiles the global script the first time (its functions become callable from every script); later
    // calls do nothing, also after a missing script or a failed compile. A compile error reaches the caller.
    void Initialize(Engine::GameObject* sceneObject);
    bool IsInitialized() const noexcept { return initialized_; }

    const std::shared_ptr<NLangEnv>& GlobalEnv() const noexcept { return globalEnv_; }
    NLangFunctionTable& KnownFunctions() noexcept { return knownFunctions_; }
    const NLangFunctionTable& KnownFunctions() const noexcept { return knownFunctions_; }

    // The factories of the families whose commands other folders build; placeholders until registered.
    ISceneCommandFactory& SceneCommands() const noexcept { return *sceneCommands_; }
    IPopupCommandFactory& PopupCommands() const noexcept { return *popupCommands_; }
    IFarmCommandFactory& FarmCommands() const noexcept { return *farmCommands_; }
    IEconomyCommandFactory& EconomyCommands() const noexcept { return *economyCommands_; }
    // Null puts the placeholder back.
    void RegisterSceneCommands(std::shared_ptr<ISceneCommandFactory> factory);
    void RegisterPopupCommands(std::shared_ptr<IPopupCommandFactory> factory);
    void RegisterFarmCommands(std::shared_ptr<IFarmCommandFactory> factory);
    void RegisterEconomyCommands(std::shared_ptr<IEconomyCommandFactory> factory);

    Logging::ILogger& Logger() const noexcept { return *logger_; }
    IClock& Clock() const noexcept { return *clock_; }
    INLangSceneLinks* SceneLinks() const noexcept { return options_.SceneLinks.get(); }
    IFarmsData* FarmsData() const noexcept { return options_.FarmsData.get(); }
    Analytics::IAnalyticsProvider* Analytics() const noexcept { return options_.Analytics.get(); }
    std::string LoadingFunnelId() const;

private:
    NLangContextOptions options_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<PlaceholderCommandFactory> placeholders_;
    std::shared_ptr<ISceneCommandFactory> sceneCommands_;
    std::shared_ptr<IPopupCommandFactory> popupCommands_;
    std::shared_ptr<IFarmCommandFactory> farmCommands_;
    std::shared_ptr<IEconomyCommandFactory> economyCommands_;
    NLangFunctionTable knownFunctions_;
    std::shared_ptr<NLangEnv> globalEnv_;
    bool initialized_ = false;
};

} // namespace Corvella::Story
