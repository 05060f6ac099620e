/*
 * Runs story scripts one at a time and drives the stage around them: the layer, the two black
 * curtains, the fades and the clearing of characters. The loading methods hand their text to
 * RunScript, which compiles it, shows the layer, brings in the curtains and starts the program as
 * a coroutine; a program it replaces is parked and finished later. SetServices has to come before
 * a run, which needs the story context. Curtain requests made too early are kept and replayed by
 * Update. Exit(true) slides the curtains out, switches the layer off and drops the program.
 */
#include "story/scene/NovelController.h"

#include "story/IPinchZoom.h"
#include "story/IStoryPopupManager.h"
#include "story/NLangCompileException.h"
#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/SceneTweens.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"
#include "player/profile/Player.h"
#include "ui/popups/PopupID.h"

#include <charconv>
#include <chrono>

namespace Corvella::Story {
namespace {

void TellNovelCompletion(const std::shared_ptr<ICompletionAware>& completion) {
    if (completion) {
        completion->SetCompleted();
    }
}

// An integer in the invariant form (optional sign, digits, surrounding blanks allowed).
bool TryParseInt(std::string_view text, std::int32_t& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but rejects a plus, so the plus is removed by hand: " +12
    // " is trimmed to "+12" and read as 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    // The end check refuses trailing characters, so "12a" fails although 12 was parsed; a number
    // too large for 32 bits fails through the error code. The value means something only when the
    // result is true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// N separators give N + 1 parts, empty ones included, so an empty text yields one empty part. The
// parts are views into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

// One event shared by all controllers, built on the first call, so subscribers need no instance
// and do not depend on static initialization order.
Event<bool>& NovelController::ShowCurtainsAction() {
    static Event<bool> action;
    return action;
}

void NovelController::SetServices(NovelControllerServices services) {
    // Checked before the move below, so a refused call leaves the earlier services in place.
    if (!services.Context) {
        throw ArgumentNullException("Context");
    }
    services_ = std::move(services);
    if (!services_.Scripts) {
        services_.Scripts = std::make_shared<ScriptManager>(nullptr, services_.Logger);
    }
}

Logging::ILogger& NovelController::Log() const {
    return services_.Logger ? *services_.Logger : *Logging::NullLogger::Instance();
}

void NovelController::Init() {
    if (isInited_) {
        return;
    }
    cstate_ = CurtainState::None;
    if (auto* console = debugConsole.Get()) {
        console->SetActive(false);
    }
    // The position read here is where SetCurtains later brings the curtain back to, so it has to
    // be taken before the curtain is moved. Zero alpha keeps the curtain unseen until its first
    // use.
    if (auto* top = blackCurtainTop.Get()) {
        blackCurtainTopY_ = top->GetTransform()->Position().y;
        top->SetAlpha(0.0f);
    }
    if (auto* bottom = blackCurtainBottom.Get()) {
        blackCurtainBottomY_ = bottom->GetTransform()->Position().y;
        bottom->SetAlpha(0.0f);
    }
    if (auto* characters = nLCharacterController.Get()) {
        characters->Init();
    }
    isInited_ = true;
}

void NovelController::Reinit() {
    isInited_ = false;
    Init();
}

void NovelController::Update() {
    if (frameCount_ < safeFrameCount) {
        ++frameCount_;
    }
    // Replays a curtain request that came before the curtains were ready. The state is cleared
    // first so the request runs once, and the stored completion is handed on with it.
    if (frameCount_ == safeFrameCount && cstate_ != CurtainState::None) {
        const bool enable = cstate_ == CurtainState::In;
        cstate_ = CurtainState::None;
        frameCount_ = safeFrameCount + 1;
        SetCurtains(enable, std::move(blackCurtainAnimICA_));
    }
}

// Each path that returns false tells the completion first, so a caller waiting on a story that
// could not start is released at once.
bool NovelController::RunScript(std::string script, const std::string& name, bool addExitCommand,
                                std::shared_ptr<ICompletionAware> completion, bool) {
    if (!services_.Context) {
        Log().LogError("SCRIPT :: {Name} cannot run: the controller has no story context", name);
        TellNovelCompletion(completion);
        return false;
    }
    NLangContext& context = *services_.Context;
    try {
        // A global script that fails to compile or load is only logged: the requested story still
        // goes on to its own compilation.
        context.Initialize(GetGameObject());
    } catch (const NLangCompileException& failure) {
        Log().LogError("SCRIPT :: The global script does not compile at line {Line}: {Error}", failure.LineNo(),
                       std::string(failure.what()));
    } catch (const Exception& failure) {
        Log().LogError("SCRIPT :: The global script cannot be read: {Error}", std::string(failure.what()));
    }
    // Leaves before anything is stopped, so an empty script does not disturb a story already
    // running.
    if (script.empty()) {
        TellNovelCompletion(completion);
        return false;
    }
    // The leading newline keeps the command on a line of its own even when the script's last line
    // has no line end.
    if (addExitCommand) {
        script += "\n";
        script += EXIT_COMMAND;
        script += "\n";
    }
    Log().LogInformation("SCRIPT :: {Script}", script);

    StopAllCoroutines();
    // A story that replaces one still running keeps the layer as that one leaves it (its own first commands
    // show it); one that follows an ended story starts on a shown layer.
    const bool replacing = program_ && program_->IsRunning();
    // The replaced program is not finished here but parked until its replacement ends. If B
    // replaces A and C then replaces B, both A and B wait in the list and are finished after C.
    if (program_ && !program_->IsFinished()) {
        abandoned_.push_back(program_);
    }
    // This subscription watches the program just replaced; left alive, that program's end would
    // release the parked ones too early.
    replacementEnd_.Dispose();

    const auto started = context.Clock().Monotonic();
    std::shared_ptr<NLangProgram> compiled;
    try {
        compiled = NLangCompiler::Compile(context, script);
    } catch (const NLangCompileException& failure) {
        Log().LogError("SCRIPT :: {Name} does not compile at line {Line}: {Error}", name, failure.LineNo(),
                       std::string(failure.what()));
        // With no replacement to wait for, the parked programs are finished right away, so whoever
        // waits for them is not left hanging.
        program_.reset();
        FinishAbandoned();
        TellNovelCompletion(completion);
        return false;
    } catch (const Exception& failure) {
        Log().LogError("SCRIPT :: {Name} does not compile: {Error}", name, std::string(failure.what()));
        program_.reset();
        FinishAbandoned();
        TellNovelCompletion(completion);
        return false;
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(context.Clock().Monotonic() - started).count();
    program_ = compiled;
    program_->SetName(name);
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.0f", milliseconds);
    Log().LogInformation("SCRIPT :: Program has {0} commands (compilation :{1}ms)", program_->CommandCount(),
                         std::string(elapsed));

    shouldDisable_ = false;
    if (auto* layer = novel.Get()) {
        layer->SetActive(true);
    }
    // The story before may have left the whole layer faded out: a skip fades it for the story it skips, and a
    // story may end on "hideall". The next story is shown again, or its lines would wait for taps on an
    // invisible layer.
    if (fadedForSkip_ || !replacing) {
        fadedForSkip_ = false;
        if (auto* group = GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
            // A fade still running would overwrite the alpha set on the next line.
            SceneTweens::StopFades(*group);
            group->SetAlpha(1.0f);
        }
    }
    const Tillora::Player* player = services_.Player ? services_.Player() : nullptr;
    // The curtains stay away only when the player skips stories and the program has nothing that
    // must be shown. With no player known they come in.
    if (!(player && player->ShouldSkipStory() && !program_->HasNonSkippableCommands())) {
        SetCurtains(true, nullptr);
    }
    if (completion) {
        // The callbacks hold an object pointer rather than a bare this, because the program can
        // end after the controller is gone.
        const Engine::ObjectPtr<NovelController> self(this);
        ProgramNotify::Create(
            program_, completion,
            [self] {
                if (auto* controller = self.Get()) {
                    controller->programStarted_.Raise();
                }
            },
            [self] {
                if (auto* controller = self.Get()) {
                    controller->programFinished_.Raise();
                }
            });
    }
    // Subscribed after the notifier, so whoever waits for this run hears of its end first.
    if (!abandoned_.empty()) {
        replacementEnd_ = program_->Finished().Subscribe([self = Engine::ObjectPtr<NovelController>(this)](
                                                             NLangProgram&, const ProgramExecutionCompletedEventArgs&) {
            if (auto* controller = self.Get()) {
                controller->FinishAbandoned();
            }
        });
    }
    StartCoroutine(program_->Run(GetGameObject(), nullptr));
    return true;
}

void NovelController::FinishAbandoned() {
    replacementEnd_.Dispose();
    // The list is moved out before the loop because finishing a program can call back into the
    // controller, and a RunScript from there may park another program while this loop is
    // iterating.
    auto programs = std::move(abandoned_);
    abandoned_.clear();
    for (const auto& program : programs) {
        if (program && !program->IsFinished()) {
            program->SetCancelExecution(true);
            program->Finish();
        }
    }
}

bool NovelController::RunScriptByNameOrPath(const std::string& name, const std::string& path,
                                            std::shared_ptr<ICompletionAware> completion, bool noWarn) {
    // Empty content makes RunScript complete at once and return false. SetServices must have run,
    // as it ensures there is a script manager.
    return RunScript(services_.Scripts->GetScriptContent(name, path, noWarn), name, true, std::move(completion),
                     noWarn);
}

void NovelController::RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                                 const std::vector<StoryScriptRef>& scripts) {
    std::string text;
    for (const StoryScriptRef& script : scripts) {
        if (!script || script->name.empty()) {
            Log().LogError("Script is null or empty");
            continue;
        }
        // The scripts become one program, in list order, each closed by a newline so that the last
        // line of one cannot join the first of the next. If every entry is skipped the text stays
        // empty and RunScript completes at once.
        text += services_.Scripts->GetScriptContent(script, false);
        text += '\n';
    }
    RunScript(std::move(text), name, true, std::move(completion), false);
}

#if TILLORA_FEATURE_CHEATS
void NovelController::RunCommands(const std::string& commands) {
    RunScript(commands, "RunCommands", true, nullptr, false);
}

void NovelController::ToggleDebugConsole() {
    if (auto* console = debugConsole.Get()) {
        console->SetActive(!console->ActiveSelf());
    }
}
#endif

void NovelController::LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                                 std::shared_ptr<ICompletionAware> completion) {
    // Flags the current program before the new script is fetched. Without cancelExec an unfinished
    // program is flagged only when FinishAbandoned ends it.
    if (cancelExec && program_) {
        program_->SetCancelExecution(true);
    }
    RunScriptByNameOrPath(scriptName, path, std::move(completion), false);
}

void NovelController::SkipScript() {
    if (!program_ || !program_->IsRunning()) {
        Log().LogInformation("SCRIPT :: Skip pressed with no story running ({State})",
                             std::string(program_ ? "its program is not running" : "no program"));
        return;
    }
    program_->SetSkip();
    FadeAll(0.0f, 0.5f);
    // Remembered so that the next RunScript restores the layer's alpha even if it replaces this
    // story while it is still running.
    fadedForSkip_ = true;
    scriptSkipped_.Raise();
    if (auto* popups = services_.Popups ? services_.Popups() : nullptr) {
        popups->HidePopupByID(Popups::PopupID::single_choice, false);
    }
    if (services_.Analytics) {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "user_novel_skip");
        builder.AddParameter("script_name", program_->Name());
        builder.Send();
    }
    ++skpPushedCounter_;
    // Equality, not "at least", keeps later skips from asking again: with a threshold of 2 the
    // second skip triggers the message and the third does not.
    if (skpPushedCounter_ == GetSkipsCountToShowSkipDialogsInapp() && services_.RunInAppMessage) {
        services_.RunInAppMessage(INAPP_FOR_SKIP_COUNTER);
    }
}

std::int32_t NovelController::GetSkipsCountToShowSkipDialogsInapp() const {
    constexpr std::int32_t fallback = 2;
    try {
        std::string text =
            services_.RemoteConfigText ? services_.RemoteConfigText(std::string(SkipThresholdKey)) : std::string();
        if (text.empty()) {
            return fallback;
        }
        // With the closing brackets gone, splitting at the opening ones leaves the pairs:
        // "[3,5][7,2]" gives "", "3,5" and "7,2". The first pair whose segment the player is in
        // decides, so a player in segments 3 and 7 gets 5. Pieces that are not two numbers are
        // passed over, and with no match the fallback of 2 applies.
        std::erase(text, ']');
        for (const std::string_view piece : Split(text, '[')) {
            const auto parts = Split(piece, ',');
            std::int32_t segment = 0;
            std::int32_t count = 0;
            if (parts.size() == 2 && TryParseInt(parts[0], segment) && services_.IsInSegment &&
                services_.IsInSegment(segment) && TryParseInt(parts[1], count)) {
                return count;
            }
        }
    } catch (const std::exception& failure) {
        Log().LogError("Skip threshold cannot be read: {Error}", std::string(failure.what()));
    }
    return fallback;
}

void NovelController::CallCurtainCompletion() {
    // The member is emptied before the call because the completion may start another curtain move
    // and store its own completion there.
    auto completion = std::move(blackCurtainAnimICA_);
    blackCurtainAnimICA_.reset();
    TellNovelCompletion(completion);
}

void NovelController::SetCurtains(bool enable, std::shared_ptr<ICompletionAware> completion) {
    // Too early to move anything: the direction and completion are stored, and Update calls back
    // with them.
    if (!CurtainsReady()) {
        blackCurtainAnimICA_ = std::move(completion);
        cstate_ = enable ? CurtainState::In : CurtainState::Out;
        return;
    }
    blackCurtainAnimICA_ = std::move(completion);
    // The curtains are already there or on their way, so no event is raised and nothing is
    // animated; the completion is told at once.
    if (enable == curtainsEnabled_) {
        CallCurtainCompletion();
        return;
    }
    // On first use the curtains are put off screen while still transparent and only then made
    // opaque, so they slide in instead of flashing at their resting place.
    if (!wasInitialized_) {
        MoveCurtainsOut(0.0f);
        if (auto* top = blackCurtainTop.Get()) {
            top->SetAlpha(1.0f);
        }
        if (auto* bottom = blackCurtainBottom.Get()) {
            bottom->SetAlpha(1.0f);
        }
        wasInitialized_ = true;
    }
    curtainsEnabled_ = enable;
    ShowCurtainsAction().Raise(enable);
    if (!enable) {
        MoveCurtainsOut(blackCurtainAnimDuration);
        return;
    }
    const Engine::ObjectPtr<NovelController> self(this);
    if (auto* bottom = blackCurtainBottom.Get()) {
        SceneTweens::MoveWorldY(*bottom->GetTransform(), blackCurtainBottomY_, blackCurtainAnimDuration, animEaseEnter);
    }
    if (auto* top = blackCurtainTop.Get()) {
        // Only the top curtain's move reports the end, so the completion is told once for the
        // pair; without a top curtain it is told immediately.
        SceneTweens::MoveWorldY(*top->GetTransform(), blackCurtainTopY_, blackCurtainAnimDuration, animEaseEnter,
                                [self] {
                                    if (auto* controller = self.Get()) {
                                        controller->CallCurtainCompletion();
                                    }
                                });
    } else {
        CallCurtainCompletion();
    }
}

void NovelController::MoveCurtainsOut(float duration) {
    if (!CurtainsReady()) {
        cstate_ = CurtainState::Out;
        return;
    }
    curtainsEnabled_ = false;
    auto* top = blackCurtainTop.Get();
    auto* bottom = blackCurtainBottom.Get();
    const auto* rect = top ? dynamic_cast<const Engine::UI::RectTransform*>(top->GetTransform()) : nullptr;
    // The top curtain's height serves both moves. With a height of 200 on a screen of 1080 the top
    // goes to y = 1280 and the bottom to y = -200.
    const float h = rect ? rect->GetRect().height : 0.0f;
    const float screen = static_cast<float>(Engine::Screen::Height());
    const Engine::ObjectPtr<NovelController> self(this);
    // The immediate form is the preparation step of SetCurtains, which has already stored its
    // completion, so that completion must not be told here.
    if (duration <= 0.0f) {
        if (top) {
            SceneTweens::MoveWorldY(*top->GetTransform(), h + screen, 0.0f, animEaseExit);
        }
        if (bottom) {
            SceneTweens::MoveWorldY(*bottom->GetTransform(), -h, 0.0f, animEaseExit);
        }
        return;
    }
    if (bottom) {
        SceneTweens::MoveWorldY(*bottom->GetTransform(), -h, duration, animEaseExit);
    }
    if (top) {
        SceneTweens::MoveWorldY(*top->GetTransform(), h + screen, duration, animEaseExit, [self] {
            if (auto* controller = self.Get()) {
                controller->CallCurtainCompletion();
            }
        });
    } else {
        CallCurtainCompletion();
    }
}

void NovelController::FadeAll(float alpha, float duration) {
    if (auto* group = GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
        SceneTweens::FadeGroup(*group, alpha, duration);
    }
}

void NovelController::FadeDialog(float alpha, float duration) {
    if (auto* group = dialogCanvas.Get()) {
        SceneTweens::FadeGroup(*group, alpha, duration);
    }
}

void NovelController::RemoveAllCharacters(bool hideAll, bool hidePrinter) {
    if (auto* characters = nLCharacterController.Get()) {
        characters->RemoveAllCharacters();
    }
    if (auto* dialogs = dialogManager.Get()) {
        // The fade takes away the whole dialog group, so the text is then cleared without hiding
        // the printer separately, whatever the caller asked for.
        if (hideAll) {
            dialogs->Init();
            if (auto* group = dialogs->Group()) {
                SceneTweens::FadeGroup(*group, 0.0f, dialogs->wholeFadeDuration);
            }
            hidePrinter = false;
        }
        dialogs->ClearText(hidePrinter);
    }
}

void NovelController::TranBGOnOff(bool show) {
    if (auto* dialogs = dialogManager.Get()) {
        dialogs->TranBGOnOff(show);
    }
}

void NovelController::Exit(bool animate) {
    if (auto* pinch = services_.PinchZoom ? services_.PinchZoom() : nullptr) {
        pinch->SetIsPinchOn(true);
    }
    if (animate) {
        SetCurtains(false, nullptr);
        // Has to be set before DisableNovelGO, which leaves the layer alone without it; RunScript
        // clears it again for the next story.
        shouldDisable_ = true;
    }
    DisableNovelGO();
    // With no program held, a later SkipScript does nothing but log, and the next RunScript starts
    // on a fully shown layer.
    program_.reset();
}

void NovelController::SoftExit(const NLangProgram& caller) {
    // Compared by identity, so a program that has already been replaced cannot close the story
    // that took its place.
    if (program_ && &caller == program_.get()) {
        Exit(true);
    }
}

void NovelController::DisableNovelGO() {
    if (auto* layer = novel.Get(); layer && shouldDisable_) {
        layer->SetActive(false);
    }
}

bool NovelController::IsNovelEnabled() const {
    const auto* layer = novel.Get();
    // Asks for the hierarchy state, so a layer that is switched on under an inactive parent counts
    // as disabled.
    return layer != nullptr && layer->ActiveInHierarchy();
}

} // namespace Corvella::Story
