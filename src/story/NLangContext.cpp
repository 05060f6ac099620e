/*
 * Sets up the state that compiles and runs share, then fills the function table once from the
 * global script. The constructor replaces a missing logger or clock and starts all four command
 * families on one placeholder object, so the accessors that dereference these pointers never meet
 * null. Register calls swap single families afterwards. A compile takes its commands from the
 * factories present at that moment, so they should be registered before Initialize if the global
 * script uses their statements.
 */
#include "story/NLangContext.h"

#include "story/NLangCompiler.h"
#include "story/NLangEnv.h"
#include "story/NLangProgram.h"
#include "story/PlaceholderCommandFactory.h"

#include "framework/logging/NullLogger.h"

#include <chrono>

namespace Corvella::Story {

// Members initialize in declaration order: options_ must precede logger_ and clock_, which copy
// from it, and placeholders_ must precede the four factories.
NLangContext::NLangContext(NLangContextOptions options)
    : options_(std::move(options)), logger_(options_.Logger), clock_(options_.Clock),
      placeholders_(std::make_shared<PlaceholderCommandFactory>()), sceneCommands_(placeholders_),
      popupCommands_(placeholders_), farmCommands_(placeholders_), economyCommands_(placeholders_) {
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
    if (!clock_) {
        clock_ = std::make_shared<SystemClock>();
    }
    // Comes last because the environment receives this context, whose logger and clock are set by
    // now.
    globalEnv_ = NLangEnv::CreateInternal(*this, nullptr, nullptr, true);
}

NLangContext::~NLangContext() = default;

void NLangContext::Initialize(Engine::GameObject*) {
    if (initialized_) {
        return;
    }
    // Set first: a failure below is not tried again.
    initialized_ = true;
    std::shared_ptr<const Engine::TextAsset> asset;
    if (options_.Resources) {
        asset = options_.Resources->LoadText(std::string(GlobalsPath));
    }
    if (!asset) {
        logger_->LogWarning("Globals file not found {Path}", GlobalsPath);
        return;
    }
    // Own copy of the text, so the asset can be released before the compile.
    const std::string text = asset->Text();
    asset.reset();
    const auto started = clock_->Monotonic();
    const auto program = NLangCompiler::Compile(*this, text);
    program->SetName("GLOBAL");
    const double milliseconds = std::chrono::duration<double, std::milli>(clock_->Monotonic() - started).count();
    logger_->LogInformation("GLOBALS :: Program has {0} commands (compilation :{1:F0}ms)", program->CommandCount(),
                            milliseconds);
    // Only the declarations matter: the global program's own statements are never run, so no routine is made
    // for it.
}

// A reference obtained earlier from SceneCommands() can dangle after this, since the previous
// factory may be destroyed here.
void NLangContext::RegisterSceneCommands(std::shared_ptr<ISceneCommandFactory> factory) {
    sceneCommands_ = factory ? std::move(factory) : std::shared_ptr<ISceneCommandFactory>(placeholders_);
}
void NLangContext::RegisterPopupCommands(std::shared_ptr<IPopupCommandFactory> factory) {
    popupCommands_ = factory ? std::move(factory) : std::shared_ptr<IPopupCommandFactory>(placeholders_);
}
void NLangContext::RegisterFarmCommands(std::shared_ptr<IFarmCommandFactory> factory) {
    farmCommands_ = factory ? std::move(factory) : std::shared_ptr<IFarmCommandFactory>(placeholders_);
}
void NLangContext::RegisterEconomyCommands(std::shared_ptr<IEconomyCommandFactory> factory) {
    economyCommands_ = factory ? std::move(factory) : std::shared_ptr<IEconomyCommandFactory>(placeholders_);
}

// Calling an empty std::function would throw, hence the test.
std::string NLangContext::LoadingFunnelId() const {
    return options_.LoadingFunnelId ? options_.LoadingFunnelId() : std::string();
}

} // namespace Corvella::Story
