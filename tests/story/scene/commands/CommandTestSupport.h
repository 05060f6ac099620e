/*
 * Runs story scripts without a real scene and judges them by the text they leave behind.
 * CommandWorld owns the engine, clock, profile and context, and its CommandSceneLinks hands the
 * fakes to the commands. The fakes that log share one CallLog, so calls to different services can
 * be checked in the order they came. Slow work is not carried out: many fake calls just store
 * their completion, and the script waits until the test or AnswerEverything completes it. Popups
 * are stored as requests whose showing callback has to run before the close callback. Public
 * fields of the fakes set what they answer and must be set before the script asks.
 */
#pragma once

// What the story command tests share: a story world whose context has the real command factories, over fakes
// of every scene service the commands reach (story layer, characters, popups, farm, camera, spots, inventory,
// tutorials) that record each call as a line of text and keep the completion objects they were handed, a
// started player profile, and popups to hand to the popup commands (an input popup and a message popup with
// labels). The world's and the scratch folder's bodies are compiled once, in CommandTestSupport.cpp (the support
// library test_story_scene_commands_support, which the story_commands fuzz target links too).
//
//   CommandWorld world;
//   auto program = world.Compile("@mila say \"Hi\"");
//   world.Start(program);
//   world.Frames(3);
//   world.characters->TakeCompletion()->SetCompleted();

#include "player/profile/ProfileTestSupport.h"
#include "story/StoryRuntimeOptions.h"

#include "story/ILocationManager.h"
#include "story/INLCharacterController.h"
#include "story/INLangSceneLinks.h"
#include "story/INovelController.h"
#include "story/IStoryPopupManager.h"
#include "story/IUserInputPopup.h"
#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/NLangProgram.h"
#include "story/scene/commands/StoryCommands.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/MessagePopup.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/assets/ResourceStore.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/TextLabel.h"
#include "player/record/IPlayerInventory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

using Calls = std::vector<std::string>;
using Completion = std::shared_ptr<ICompletionAware>;

// Every fake records its calls here, in order.
struct CallLog {
    Calls calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Empties the log as it returns it, so a second Take gives only the lines added since the
    // first.
    Calls Take() { return std::exchange(calls, {}); }
};

std::string Num(float value);

// Logs and does nothing more. The completions it is handed are not kept, so AnswerEverything
// cannot complete a command that waits on one of these calls.
class FakeNovel final : public INovelController {
public:
    explicit FakeNovel(CallLog& log) : log_(log) {}
    // Only the name reaches the log; a test cannot tell from the line what the other arguments
    // were.
    void LoadScript(const std::string& name, const std::string&, bool, Completion) override {
        log_.Add("novel.LoadScript(" + name + ")");
    }
    void SoftExit(const NLangProgram&) override { log_.Add("novel.SoftExit"); }
    void RunScripts(const std::string& name, Completion, const std::vector<StoryScriptRef>&) override {
        log_.Add("novel.RunScripts(" + name + ")");
    }
    void RemoveAllCharacters(bool hideAll, bool hidePrinter) override {
        // Flags are written as 1 or 0, here and in the other fakes: hideAll true with hidePrinter
        // false logs "novel.RemoveAllCharacters(1,0)".
        log_.Add("novel.RemoveAllCharacters(" + std::to_string(hideAll) + "," + std::to_string(hidePrinter) + ")");
    }
    void FadeAll(float alpha, float duration) override {
        log_.Add("novel.FadeAll(" + Num(alpha) + "," + Num(duration) + ")");
    }
    void FadeDialog(float alpha, float duration) override {
        log_.Add("novel.FadeDialog(" + Num(alpha) + "," + Num(duration) + ")");
    }
    void TranBGOnOff(bool show) override { log_.Add("novel.TranBGOnOff(" + std::to_string(show) + ")"); }
    void SetCurtains(bool enable, Completion completion) override {
        // Shows only whether a completion came along: enabling with one logs
        // "novel.SetCurtains(1,completion)", without one "novel.SetCurtains(1)".
        log_.Add("novel.SetCurtains(" + std::to_string(enable) + (completion ? ",completion)" : ")"));
    }

private:
    CallLog& log_;
};

class FakeCharacters final : public INLCharacterController {
public:
    explicit FakeCharacters(CallLog& log) : log_(log) {}
    // Both overloads log under the same name. This one writes four values and the one with a
    // position writes eight, which is how a test tells them apart.
    void ShowCharacter(const std::string& name, const std::string& impression, float duration, bool right) override {
        log_.Add("characters.ShowCharacter(" + name + "," + impression + "," + Num(duration) + "," +
                 std::to_string(right) + ")");
    }
    void ShowCharacter(const std::string& name, const std::string& impression, float x, float y, float scale,
                       float duration, bool flipx, bool flipy) override {
        log_.Add("characters.ShowCharacter(" + name + "," + impression + "," + Num(x) + "," + Num(y) + "," +
                 Num(scale) + "," + Num(duration) + "," + std::to_string(flipx) + "," + std::to_string(flipy) + ")");
    }
    // The flag is not part of the line, so removals with either value look alike in the log.
    void RemoveCharacter(const std::string& name, bool) override {
        log_.Add("characters.RemoveCharacter(" + name + ")");
    }
    void MoveCharacter(const std::string& name, float x, float y, float duration) override {
        log_.Add("characters.MoveCharacter(" + name + "," + Num(x) + "," + Num(y) + "," + Num(duration) + ")");
    }
    void MoveCharacterZ(const std::string& name, bool front) override {
        log_.Add("characters.MoveCharacterZ(" + name + "," + std::to_string(front) + ")");
    }
    // Stores one entry for each call, null included, so the entries stay in step with the Say
    // lines until the list is taken or cleared.
    void Say(const std::string& name, const std::string& text, bool waitForUserClick, Completion completion) override {
        log_.Add("characters.Say(" + name + "," + text + "," + std::to_string(waitForUserClick) + ")");
        completions.push_back(std::move(completion));
    }
    void ChangeImpression(const std::string& name, const std::string& impression, bool flipx, bool flipy,
                          float duration) override {
        log_.Add("characters.ChangeImpression(" + name + "," + impression + "," + std::to_string(flipx) + "," +
                 std::to_string(flipy) + "," + Num(duration) + ")");
    }
    void FadeCharacter(const std::string& name, float alpha, float duration) override {
        log_.Add("characters.FadeCharacter(" + name + "," + Num(alpha) + "," + Num(duration) + ")");
    }
    void HideCharacter(const std::string& name) override { log_.Add("characters.HideCharacter(" + name + ")"); }
    // Does not follow the calls above: a character counts as not displayed even after
    // ShowCharacter, so commands that ask take that path.
    bool IsCharacterDisplayed(const std::string&) const override { return false; }

    std::vector<Completion> completions;

private:
    CallLog& log_;
};

// One show request as the popup manager received it.
struct PopupRequest {
    Popups::PopupID id = Popups::PopupID::none;
    IStoryPopupManager::PopupDataPtr inData;
    IStoryPopupManager::PopupCloseCompleted closeCompleted;
    IStoryPopupManager::PopupShowing showing;
    Completion completion;
    std::shared_ptr<Popups::PopupEventData> eventData;
    bool allowClosure = false;
};

class FakePopups final : public IStoryPopupManager {
public:
    explicit FakePopups(CallLog& log) : log_(log) {}
    // The line is logged before accept is looked at, so a refused popup still shows in the log but
    // leaves no request, and its callbacks are dropped.
    bool Show(Popups::PopupID id, PopupDataPtr inData, PopupCloseCompleted closeCompleted, PopupShowing showing,
              Completion completion, std::shared_ptr<Popups::PopupEventData> eventData, bool allowClosure) override {
        log_.Add("popups.Show(" + Popups::PopupIDs::ToString(id) + ")");
        if (!accept) {
            return false;
        }
        requests.push_back({id, std::move(inData), std::move(closeCompleted), std::move(showing), std::move(completion),
                            std::move(eventData), allowClosure});
        return true;
    }
    void HidePopupByID(Popups::PopupID id, bool cancelled) override {
        // Logged as "popups.Hide", shorter than the method's name. The stored request stays and
        // its close callback is not run; a test does that with CloseLast.
        log_.Add("popups.Hide(" + Popups::PopupIDs::ToString(id) + "," + std::to_string(cancelled) + ")");
    }
    bool HasPopup(Popups::PopupID id) const override {
        // Looks at registered alone. A popup that has been shown is not found here unless the test
        // listed its id.
        return std::find(registered.begin(), registered.end(), id) != registered.end();
    }
    bool CloseActivePopup() override {
        log_.Add("popups.CloseActivePopup");
        return true;
    }

    // The last request: the popup starts showing, then closes with `outData`.
    void ShowLast(Popups::APopup* popup) {
        // At least one request must have been accepted, since back() on an empty vector is
        // undefined.
        PopupRequest& request = requests.back();
        if (request.showing) {
            request.showing(popup, request.inData);
        }
    }
    void CloseLast(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr outData = nullptr) {
        // Works on a copy, so the callback and its data stay alive if closing leads to another
        // Show and the vector grows. The request itself stays in the list.
        PopupRequest request = requests.back();
        if (request.closeCompleted) {
            // The false says the popup was not cancelled; a cancelled close needs a direct call of
            // the stored callback.
            request.closeCompleted(popup, false, request.inData, std::move(outData));
        }
    }

    // Set to false to play a popup manager that turns each request down.
    bool accept = true;
    std::vector<Popups::PopupID> registered;
    std::vector<PopupRequest> requests;

private:
    CallLog& log_;
};

class FakeFarm final : public IFarmController {
public:
    explicit FakeFarm(CallLog& log) : log_(log) {}
    // Reset taskGroup to nullopt to play a farm with no current task group.
    std::optional<std::string> CurrentTaskGroupName() const override { return taskGroup; }
    // The task counts as running until its stored completion is told, whatever waitForAnimation
    // says.
    void RunPreparedTask(const std::string& taskId, Completion completion, bool waitForAnimation) override {
        log_.Add("farm.RunPreparedTask(" + taskId + "," + std::to_string(waitForAnimation) + ")");
        completions.push_back(std::move(completion));
    }
    // The state as a number logs four values and the state by name three: object "gate", state 2,
    // 0.5 s, animated gives "farm.ChangeObjectState(gate,2,0.5,1)".
    void ChangeObjectState(const std::string& objectId, std::int32_t state, float seconds, Completion completion,
                           bool animated) override {
        log_.Add("farm.ChangeObjectState(" + objectId + "," + std::to_string(state) + "," + Num(seconds) + "," +
                 std::to_string(animated) + ")");
        completions.push_back(std::move(completion));
    }
    void ChangeObjectState(const std::string& objectId, const std::string& stateName, float seconds,
                           Completion completion) override {
        log_.Add("farm.ChangeObjectState(" + objectId + "," + stateName + "," + Num(seconds) + ")");
        completions.push_back(std::move(completion));
    }
    // Leaves no log line. For an unknown id the caller's spot is not touched, so it must go by the
    // result.
    bool TryGetCameraObject(const std::string& id, CameraSpot& spot) override {
        const auto found = spots.find(id);
        if (found == spots.end()) {
            return false;
        }
        spot = found->second;
        return true;
    }
    void CheatTaskGroupChanged(std::int32_t id) override {
        log_.Add("farm.CheatTaskGroupChanged(" + std::to_string(id) + ")");
    }
    void CheatTaskChanged(std::int32_t id) override { log_.Add("farm.CheatTaskChanged(" + std::to_string(id) + ")"); }
    void PlaceObject(const std::string& tag, float x, float y, std::int32_t order) override {
        log_.Add("farm.PlaceObject(" + tag + "," + Num(x) + "," + Num(y) + "," + std::to_string(order) + ")");
    }
    void EnableLocationFade(const std::string& id, bool faded, bool autoFade) override {
        log_.Add("farm.EnableLocationFade(" + id + "," + std::to_string(faded) + "," + std::to_string(autoFade) + ")");
    }
    void FadeIn(float seconds) override { log_.Add("farm.FadeIn(" + Num(seconds) + ")"); }
    void FadeOut(float seconds) override { log_.Add("farm.FadeOut(" + Num(seconds) + ")"); }
    void SetFadeText(const std::string& text) override { log_.Add("farm.SetFadeText(" + text + ")"); }
    // The completion is stored even when tutorialStarts is false, so the list length tells how
    // often the call was made, not how many tutorials started.
    bool RunTutorial(const std::string& name, StoryScriptRef, bool force, Completion completion, bool) override {
        log_.Add("farm.RunTutorial(" + name + "," + std::to_string(force) + ")");
        completions.push_back(std::move(completion));
        return tutorialStarts;
    }
    void MarkFarmCompleted(const std::string& farm) override { log_.Add("farm.MarkFarmCompleted(" + farm + ")"); }
    void AddTask(const std::string& group, const std::string& task, bool showAnimation, bool save) override {
        log_.Add("farm.AddTask(" + group + "," + task + "," + std::to_string(showAnimation) + "," +
                 std::to_string(save) + ")");
    }
    void AddBatchTasks(bool onlyIfNoTasks) override {
        log_.Add("farm.AddBatchTasks(" + std::to_string(onlyIfNoTasks) + ")");
    }
    void CheckForNextTasks(bool onInit, bool showNoMoreTasks) override {
        log_.Add("farm.CheckForNextTasks(" + std::to_string(onInit) + "," + std::to_string(showNoMoreTasks) + ")");
    }
    void ContinueVistara() override { log_.Add("farm.ContinueVistara"); }
    void UpdateFake(const std::string& id) override { log_.Add("farm.UpdateFake(" + id + ")"); }
    void UpdateAllFakeLocations() override { log_.Add("farm.UpdateAllFakeLocations"); }
    void UpdateVistaraStateExternal() override { log_.Add("farm.UpdateVistaraStateExternal"); }
    void UpdateAllFarminfo() override { log_.Add("farm.UpdateAllFarminfo"); }
    void RunFixAnimation(const Completion& completion) override {
        log_.Add("farm.RunFixAnimation");
        // The parameter is a const reference, so the completion is copied here where the other
        // methods move it.
        completions.push_back(completion);
    }

    // A group is set by default, so scripts that need one work without set-up.
    std::optional<std::string> taskGroup = std::string("square_group");
    std::map<std::string, CameraSpot> spots;
    bool tutorialStarts = true;
    std::vector<Completion> completions;

private:
    CallLog& log_;
};

std::string Describe(const CameraSpot& spot);

// Does not move anything; a roll lasts until its stored completion is told.
class FakeCamera final : public IPinchZoom {
public:
    explicit FakeCamera(CallLog& log) : log_(log) {}
    // A spot is logged with its id and zoom range, while the overload below logs three plain
    // numbers, so the line shows which form a command used.
    void RollCamera(const CameraSpot& spot, Completion completion) override {
        log_.Add("camera.RollCamera(" + Describe(spot) + ")");
        completions.push_back(std::move(completion));
    }
    void RollCamera(float x, float y, float zoom, Completion completion) override {
        log_.Add("camera.RollCamera(" + Num(x) + "," + Num(y) + "," + Num(zoom) + ")");
        completions.push_back(std::move(completion));
    }
    // The easing is left out of the line, and the mode is written as its integer value, so
    // reordering the mode's enumerators would change the expected text.
    void CustomRollCamera(const CameraSpot& spot, float speed, ZoomMovementMode mode, Engine::Ease,
                          Completion completion) override {
        log_.Add("camera.CustomRollCamera(" + Describe(spot) + "," + Num(speed) + "," +
                 std::to_string(static_cast<int>(mode)) + ")");
        completions.push_back(std::move(completion));
    }
    // Unlike the rolls, this only notes that a completion came along and does not keep it.
    void StabiliseZoom(Completion completion) override {
        log_.Add(std::string("camera.StabiliseZoom") + (completion ? "(completion)" : ""));
    }
    void SetIsPinchOn(bool on) override { log_.Add("camera.SetIsPinchOn(" + std::to_string(on) + ")"); }

    std::vector<Completion> completions;

private:
    CallLog& log_;
};

// Takes no log: lookups leave no trace, and a test sees only what the command did with the result.
class FakeLocations final : public ILocationManager {
public:
    std::optional<Location> GetLocation(const std::string& name) const override {
        const auto found = locations.find(name);
        return found == locations.end() ? std::nullopt : std::optional<Location>(found->second);
    }
    std::map<std::string, Location> locations;
};

// Balances by SKU id (a timer's in minutes); every change is logged with its context.
class FakeInventory final : public Tillora::IPlayerInventory {
public:
    explicit FakeInventory(CallLog& log) : log_(log) {}
    // Bundles are refused without a log line or a change of balance; only the single-item forms of
    // Add and Consume do anything.
    bool Add(const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override { return false; }
    bool Add(Tillora::SkuItem item, const Tillora::SkuTransactionContext& context) override {
        log_.Add("inventory.Add(" + std::to_string(item.Sku) + "," + std::to_string(item.Amount) + "," +
                 context.BonusType() + "," + context.Sender() + ")");
        amounts[item.Sku] += item.Amount;
        return true;
    }
    // There is no check of the balance: consuming 5 when 3 are left gives -2 and still returns
    // true.
    bool Consume(Tillora::SkuItem item, const Tillora::SkuTransactionContext& context) override {
        log_.Add("inventory.Consume(" + std::to_string(item.Sku) + "," + std::to_string(item.Amount) + "," +
                 context.BonusType() + "," + context.Sender() + ")");
        amounts[item.Sku] -= item.Amount;
        return true;
    }
    bool Trade(Tillora::SkuItem, const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override {
        return false;
    }
    bool Contains(Tillora::SkuId sku) const override { return GetAmount(sku) > 0; }
    std::int64_t GetAmount(Tillora::SkuId sku) const override {
        // The map is keyed by the 16-bit number that items carry, so the id is cast to match. A
        // SKU that was never changed reads as 0.
        const auto found = amounts.find(static_cast<std::uint16_t>(sku));
        return found == amounts.end() ? 0 : found->second;
    }
    Tillora::SkuDuration GetTimer(Tillora::SkuId sku) const override {
        // Reads the same balance as minutes: an amount of 90 is a timer of an hour and a half.
        return std::chrono::duration_cast<Tillora::SkuDuration>(std::chrono::minutes(GetAmount(sku)));
    }
    // Counts the SKUs that have an entry, including those whose balance has gone back to 0.
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    std::vector<Tillora::SkuItem> SkuItems() const override { return {}; }
    // Lets callers subscribe, but Add and Consume do not raise it, so commands are tested without
    // change notifications.
    Event<>& Changed() override { return changed_; }

    std::map<std::uint16_t, std::int64_t> amounts;

private:
    CallLog& log_;
    Event<> changed_;
};

// An in-game tutorial that logs its start and ends when told.
class LoggedInGameTutorial final : public AInGameTutorialStrategy {
public:
    explicit LoggedInGameTutorial(CallLog& log) : log_(log) {}
    void StartTutorial() override {
        // The base start runs first, so the log line is written once the tutorial has been
        // started.
        AInGameTutorialStrategy::StartTutorial();
        log_.Add("tutorials.StartInGameTutorial(" + InGameTutorialName() + ")");
    }
    void NextStep(std::int32_t) override {}
    // Any action reported to it ends the tutorial at once; there are no steps to go through.
    void TutorialActionDoneHandler() override { EndTutorial(); }

private:
    CallLog& log_;
};

class FakeTutorials final : public ITutorialController {
public:
    explicit FakeTutorials(CallLog& log) : log_(log) {}
    // A tutorial is required only if the test put its name in required, and asking leaves no log
    // line.
    bool IsTutorialRequired(const std::string& name) override { return required.count(name) > 0; }
    bool RunTutorial(const std::string&, const StoryScriptRef&, bool, Completion, bool) override { return false; }
    void MarkTutorialCompleted(const std::string&, bool) override {}

    // The farm's in-game controller, with a logged strategy for each name of `known`.
    std::shared_ptr<InGameTutorialController> InGameController() {
        // Built on the first call and then reused. The names in known are read only at that
        // moment, so they must be set before a command first asks for the controller.
        if (!controller_) {
            controller_ = std::make_shared<InGameTutorialController>();
            for (const std::string& name : known) {
                auto strategy = std::make_shared<LoggedInGameTutorial>(log_);
                // Done before Register, so the strategy already carries its name when the
                // controller receives it.
                TutorialNames::TryParse(name, strategy->inGameTutorialName);
                controller_->Register(strategy);
            }
            // Follows the loop, so the controller starts with all its strategies in place.
            controller_->Init();
        }
        return controller_;
    }
    // Lets go of the controller and the completion it holds.
    void Reset() { controller_.reset(); }
    // Tells the running in-game tutorial that its action was done (the logged ones end then).
    void FinishInGame(const std::string& name) {
        // Without a controller no in-game tutorial can be running, so the call does nothing before
        // the first use and after Reset.
        if (controller_) {
            controller_->TutorialTriggerActionHandler(name);
        }
    }

    std::set<std::string> required;
    std::set<std::string> known;
    std::vector<Completion> completions;

private:
    CallLog& log_;
    std::shared_ptr<InGameTutorialController> controller_;
};

// Which services the environment links; each can be taken away.
class CommandSceneLinks final : public INLangSceneLinks {
public:
    // The flag is read at each call, so a test can take the service away or bring it back between
    // frames. The fake itself stays, and what it recorded can still be read.
    SceneLink<IStoryPopupManager> Popups() override {
        return withPopups ? SceneLink<IStoryPopupManager>(popups) : nullptr;
    }
    SceneLink<INovelController> Novel() override { return novel; }
    SceneLink<INLCharacterController> Characters() override {
        return withCharacters ? SceneLink<INLCharacterController>(characters) : nullptr;
    }
    SceneLink<IFarmController> ActiveFarm() override { return withFarm ? SceneLink<IFarmController>(farm) : nullptr; }
    SceneLink<ILocationManager> LocationManager() override { return locations; }
    SceneLink<IPinchZoom> PinchZoom() override { return withCamera ? SceneLink<IPinchZoom>(camera) : nullptr; }
    // The link points at a player owned by the world's profile and does not keep it alive. The
    // pointer is null until CommandWorld's constructor sets it.
    SceneLink<Tillora::Player> Player() override { return SceneLink<Tillora::Player>::Unowned(player); }
    SceneLink<Tillora::IPlayerInventory> Inventory() override { return inventory; }

    // Must stay above the fakes: members are initialised in order and the fakes take a reference
    // to it. For the same reason a fake held elsewhere must not log after these links are gone.
    CallLog log;
    std::shared_ptr<FakeNovel> novel = std::make_shared<FakeNovel>(log);
    std::shared_ptr<FakeCharacters> characters = std::make_shared<FakeCharacters>(log);
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>(log);
    std::shared_ptr<FakeFarm> farm = std::make_shared<FakeFarm>(log);
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>(log);
    std::shared_ptr<FakeLocations> locations = std::make_shared<FakeLocations>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>(log);
    Tillora::Player* player = nullptr;
    bool withPopups = true;
    bool withCharacters = true;
    bool withFarm = true;
    bool withCamera = true;
};

// An input popup ("choose_name", "two_choice", "single_choice") that records what the commands set.
class FakeInputPopup final : public Popups::GenericPopup<Popups::PopupData, Popups::PopupData>, public IUserInputPopup {
public:
    // The texts are kept by key, so a missing key means that the command never set that part,
    // while an empty value means it set an empty text.
    void SetHeaderText(std::string text) override { fields["header"] = text; }
    void SetButtonText(std::string text) override { fields["button"] = text; }
    void SetButtonText2(std::string text) override { fields["button2"] = text; }
    void SetButtonParam(std::string value) override { fields["param"] = value; }
    void SetButtonParam2(std::string value) override { fields["param2"] = value; }
    void SetParamName(std::string name) override { paramName = std::move(name); }
    const std::string& ParamName() const override { return paramName; }
    // Kept under "input", as this is the text in the field and not the choice returned by
    // UserSelectedParamValue.
    void SetParamValue(std::string text) override { fields["input"] = std::move(text); }
    const std::string& UserSelectedParamValue() const override { return selected; }

    std::map<std::string, std::string> fields;
    std::string paramName;
    std::string selected;
};

// The close callback takes it as plain popup data, and a command reaches the answer by casting
// across to the second interface. Both bases are therefore needed.
class FakeInputOutData final : public Popups::IPopupData, public IUserInputOutData {
public:
    FakeInputOutData(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    const std::string& AnswerParamName() const override { return name_; }
    const std::string& AnswerParamValue() const override { return value_; }

private:
    std::string name_;
    std::string value_;
};

// Adds nothing to its base; it exists because a coroutine has to be started on a behaviour.
class RoutineHost final : public Engine::Behaviour {};

// A fresh folder under the system's temporary folder for one world, removed with it (the fuzz targets have no
// test to name it after).
struct ScratchPath {
    std::filesystem::path path;
    ScratchPath();
    ~ScratchPath();
    // A copy would delete the same folder a second time, while the first owner may still be using
    // it.
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    const std::filesystem::path& Path() const noexcept { return path; }
};

struct CommandWorld {
    // Member order matters in this struct. The folder comes before the runtime that is given its
    // path, and is removed only after the runtime has been destroyed.
    ScratchPath folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime{StoryRuntimeOptions(clock, folder.Path())};
    Tillora::Testing::ProfileFixture profile;
    // The first half creates loggers for the context and the second records what they write; logs
    // below is a shorter name for the second.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs = logging.second;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<CommandSceneLinks> links = std::make_shared<CommandSceneLinks>();
    std::shared_ptr<StoryCommandServices> services = std::make_shared<StoryCommandServices>();
    // Shares the log of links, which must therefore be declared above. Tutorial starts then appear
    // in order among the other calls.
    std::shared_ptr<FakeTutorials> tutorials = std::make_shared<FakeTutorials>(links->log);
    // Empty until the constructor's body fills it, since it needs the logger, clock, links and
    // analytics declared above.
    std::unique_ptr<NLangContext> context;
    // Created while the runtime above already exists. It serves both as the scene handed to
    // programs and as the object that carries the coroutine host.
    Engine::GameObject* scene = Engine::GameObject::Create("story");
    RoutineHost* host = scene->AddComponent<RoutineHost>();

    explicit CommandWorld(std::shared_ptr<const Engine::ResourceStore> resources = nullptr);
    // The fakes keep the completions and popup callbacks they were handed, which hold the commands: a command
    // waiting at the end would keep its program, its environment and the fakes alive in a cycle.
    ~CommandWorld();
    CommandWorld(const CommandWorld&) = delete;
    CommandWorld& operator=(const CommandWorld&) = delete;

    Tillora::Player& Player() { return *profile.profile; }
    // Gives the calls since the last take, across all fakes that log.
    Calls TakeCalls() { return links->log.Take(); }

    std::shared_ptr<NLangProgram> Compile(std::string_view text);
    // Compiles the text, starts it and steps `frames` frames; the program.
    std::shared_ptr<NLangProgram> Start(std::string_view text, int frames = 3);
    // Only advances time and answers nothing: a command that waits for a completion or a popup is
    // still waiting afterwards. Three frames at the default step make 0.3 s.
    void Frames(int count, float delta = 0.1f);
    // Steps frames until the program has finished, at most `limit`; whether it finished.
    bool RunToEnd(const std::shared_ptr<NLangProgram>& program, int limit = 200);
    // The first command of a compiled one-line script, executed once with a fresh environment.
    std::shared_ptr<ICommand> ExecuteLine(std::string_view line);
    std::shared_ptr<NLangEnv> Env();
    // Looks for part anywhere in a recorded message, so a short word may match a message that the
    // test did not mean.
    bool Logged(std::string_view part) const;
    // A message popup with header, message and button labels.
    Popups::MessagePopup* MakeMessagePopup();
    FakeInputPopup* MakeInputPopup();
    // One frame of a player who answers everything at once: every pending completion is told, and every popup
    // shown is answered with its first choice and closed.
    void AnswerEverything();

    // Index of the first request not yet answered. It only moves forward, so requests taken out of
    // the list during a run would make it skip later ones.
    std::size_t answeredPopups = 0;
};

} // namespace Corvella::Story::Testing
