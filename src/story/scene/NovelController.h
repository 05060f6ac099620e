#pragma once

// The story layer's controller: it runs story scripts (compiled in the game's story context) as routines of
// its own object over the story layer, brings the black curtains in while a story plays, fades the layer
// and the dialogue, removes the characters, answers the skip button and the exit command, and reports each
// run's start and end to whoever started it.
//
// Starting a run stops the program running before; that program finishes, cancelled, when the run that
// replaced it ends (so whoever waits for it goes on), or at once when the new script does not compile. A
// script that does not compile is logged with its name and line: the run is refused and its completion
// object told. During its first five frames the controller is not ready for the curtains: the last request
// made then is applied on the fifth frame.
//
// The object carrying the controller must stay active: the story layer (`novel`) is a child that an exit
// hides. Main thread only.

#include "story/INovelController.h"
#include "story/scene/ProgramNotify.h"
#include "story/scene/ScriptManager.h"

#include "analytics/IAnalyticsProvider.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {
class Player;
}

namespace Corvella::Story {

class DialogManager;
class IPinchZoom;
class IStoryPopupManager;
class NLangContext;
class NLCharacterController;

enum class CurtainState : std::int32_t { None = 0, In = 1, Out = 2 };

// What the controller uses of the application; everything but the context may be missing.
struct NovelControllerServices {
    std::shared_ptr<NLangContext> Context;
    std::shared_ptr<ScriptManager> Scripts;
    std::shared_ptr<Logging::ILogger> Logger;
    std::function<Tillora::Player*()> Player;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // A remote-configuration text by key (empty when not set).
    std::function<std::string(const std::string&)> RemoteConfigText;
    // Whether the player is in the segment of that id.
    std::function<bool(std::int32_t)> IsInSegment;
    // Runs the in-app message of that id with a default funnel, closing allowed.
    std::function<void(std::int32_t)> RunInAppMessage;
    std::function<IStoryPopupManager*()> Popups;
    std::function<IPinchZoom*()> PinchZoom;
};

class NovelController : public Engine::Behaviour, public INovelController {
public:
    static constexpr std::string_view EXIT_COMMAND = "@@exit";
    static constexpr std::int32_t INAPP_FOR_SKIP_COUNTER = 12369;
    static constexpr std::int32_t safeFrameCount = 5;
    static constexpr std::string_view SkipThresholdKey = "skips_per_segment_for_dialogue_skips";

    NovelController() = default;
    NovelController(const NovelController&) = delete;

    Engine::ObjectPtr<Engine::GameObject> novel;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> dialogCanvas;
    Engine::ObjectPtr<NLCharacterController> nLCharacterController;
    Engine::ObjectPtr<DialogManager> dialogManager;
    Engine::ObjectPtr<Engine::UI::Image> blackCurtainTop;
    Engine::ObjectPtr<Engine::UI::Image> blackCurtainBottom;
    // Used only in builds with the debug console.
    Engine::ObjectPtr<Engine::GameObject> debugConsole;
    Engine::ObjectPtr<Engine::UI::TextInput> commandsText;
    float blackCurtainAnimDuration = 0.1f;
    Engine::Ease animEaseEnter = Engine::Ease::Linear;
    Engine::Ease animEaseExit = Engine::Ease::Linear;

    void SetServices(NovelControllerServices services);
    const std::shared_ptr<ScriptManager>& Scripts() const noexcept { return services_.Scripts; }

    void Init();
    void Reinit();
    bool IsInited() const noexcept { return isInited_; }

    bool RunScript(std::string script, const std::string& name, bool addExitCommand,
                   std::shared_ptr<ICompletionAware> completion, bool noWarn);
    bool RunScriptByNameOrPath(const std::string& name, const std::string& path,
                               std::shared_ptr<ICompletionAware> completion, bool noWarn);
#if TILLORA_FEATURE_CHEATS
    // The debug console's entry.
    void RunCommands(const std::string& commands);
    void ToggleDebugConsole();
#endif

    // INovelController
    void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                    std::shared_ptr<ICompletionAware> completion) override;
    void SoftExit(const NLangProgram& caller) override;
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                    const std::vector<StoryScriptRef>& scripts) override;
    void RemoveAllCharacters(bool hideAll, bool hidePrinter) override;
    void FadeAll(float alpha, float duration) override;
    void FadeDialog(float alpha, float duration) override;
    void TranBGOnOff(bool show) override;
    void SetCurtains(bool enable, std::shared_ptr<ICompletionAware> completion) override;

    // The skip button.
    void SkipScript();
    std::int32_t GetSkipsCountToShowSkipDialogsInapp() const;

    void Exit(bool animate);
    void DisableNovelGO();

    bool IsRunning() const noexcept {
        return program_ != nullptr;
    }
    bool IsNovelEnabled() const;
    const std::shared_ptr<NLangProgram>& Program() const noexcept {
        return program_;
    }
    bool CurtainsEnabled() const noexcept {
        return curtainsEnabled_;
    }
    CurtainState PendingCurtains() const noexcept {
        return cstate_;
    }
    std::int32_t FrameCount() const noexcept {
        return frameCount_;
    }
    std::int32_t SkipPresses() const noexcept {
        return skpPushedCounter_;
    }

    Event<>& ScriptSkipped() noexcept {
        return scriptSkipped_;
    }
    Event<>& NLangProgramStarted() noexcept {
        return programStarted_;
    }
    Event<>& NLangProgramFinished() noexcept {
        return programFinished_;
    }
    // Raised by every controller when its curtains start coming in (true) or going out (false).
    static Event<bool>& ShowCurtainsAction();

protected:
    void Update() override;

private:
    bool CurtainsReady() const noexcept {
        return frameCount_ >= safeFrameCount;
    }
    void MoveCurtainsOut(float duration);
    void CallCurtainCompletion();
    void FinishAbandoned();
    Logging::ILogger& Log() const;

    NovelControllerServices services_;
    bool isInited_ = false;
    std::shared_ptr<NLangProgram> program_;
    std::vector<std::shared_ptr<NLangProgram>> abandoned_;
    EventSubscription replacementEnd_;
    bool shouldDisable_ = true;
    // The skip button has faded the layer out.
    bool fadedForSkip_ = false;
    std::int32_t skpPushedCounter_ = 0;
    float blackCurtainTopY_ = 0.0f;
    float blackCurtainBottomY_ = 0.0f;
    bool curtainsEnabled_ = false;
    bool wasInitialized_ = false;
    std::shared_ptr<ICompletionAware> blackCurtainAnimICA_;
    std::int32_t frameCount_ = 0;
    CurtainState cstate_ = CurtainState::None;
    Event<> scriptSkipped_;
    Event<> programStarted_;
    Event<> programFinished_;
};

} // namespace Corvella::Story
