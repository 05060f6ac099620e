// Buying, running and completing a task, and the choices of a task.

#include "farm/scene/controller/FarmController.h"

#include "farm/scene/choices/ChoicePopupAction.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "placements/PlacementCollection.h"

#include "farm/scene/GenericICompletion.h"
#include "tasks/model/TasksUtility.h"
#include "tasks/rules/ChoiceActionAnalytics.h"
#include "tasks/rules/TaskRules.h"

#include "features/framework/product/FlowMessages.h"
#include "player/profile/Player.h"
#include "player/skus/SkuId.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>
#include <cstdio>

namespace Corvella::Tillora {

namespace {

// Tells the farm controller of the run when the task's scripts end, while it exists.
class RunningTaskCompletion final : public ICompletionAware {
public:
    // The controller is held as a raw pointer, so it keeps nothing alive. The weak flag beside it
    // is what tells whether the pointer may still be used.
    RunningTaskCompletion(FarmController* controller, std::weak_ptr<bool> alive)
        : controller_(controller), alive_(std::move(alive)) {}
    void SetCompleted() override {
        // Both checks matter: the flag may have been released, or it may still be held by someone
        // but already be false. In either case the completion ends here without touching
        // controller_.
        if (const auto living = alive_.lock(); living && *living) {
            controller_->SetCompleted();
        }
    }

private:
    FarmController* controller_;
    std::weak_ptr<bool> alive_;
};

// Accepts an empty completion, so callers can pass on whatever they were given without checking it
// first.
void Notify(const FarmController::Completion& completion) {
    if (completion) {
        completion->SetCompleted();
    }
}

// Fills the placeholders {0} to {3} of a log pattern, replacing every occurrence of each. With
// pattern "index: {3}" and d = "7" the result is "index: 7"; when d is left out, {3} becomes empty
// text.
std::string Format(const char* pattern, const std::string& a, const std::string& b, const std::string& c,
                   const std::string& d = {}) {
    std::string text = pattern;
    const std::string* values[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, not at its start. A value that contains its
        // own token, such as "{0}" passed as a, would otherwise be found again and replaced
        // without end.
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + values[i]->size())) {
            text.replace(at, token.size(), *values[i]);
        }
    }
    return text;
}

} // namespace

// Each call makes a new completion that shares this controller's alive_ flag, so a script that
// outlives the controller can still report its end harmlessly.
FarmController::Completion FarmController::AsCompletion() {
    return std::make_shared<RunningTaskCompletion>(this, alive_);
}

// --- buying ---

void FarmController::UserSelectedCompleteTaskInExchangeForShovels(const TaskPtr& task, const std::string& sender) {
    UserSelectedTask(task, sender, false);
}

void FarmController::UserSelectedCompleteTaskForWatchingVideo(const TaskPtr& task, const std::string& sender) {
    UserSelectedTask(task, sender, true);
}

// Checks the request, closes the popups, compares the balance with the price, highlights the
// object, takes the shovels and only then starts the scripts. Each refusal returns before
// runningTask_ is set, so a refused task never reaches SetCompleted from here.
void FarmController::UserSelectedTask(const TaskPtr& task, const std::string& sender, bool videoWatched) {
    if (!services_ || !services_->Rules) {
        return;
    }
    // Remembered for SetCompleted, which reports it as is_rv when the scripts end. By then the
    // videoWatched argument is long gone.
    didWatchRVForLastTask_ = videoWatched;
    Player* player = CurrentPlayer();
    // The task refers to its group weakly, so the lock can fail even for a valid task. A task
    // whose group is gone is refused below like a missing one.
    const GroupPtr group = task ? task->taskGroup.lock() : nullptr;
    const auto closeAll = [this] {
        if (services_ && services_->Popups.CloseAll) {
            services_->Popups.CloseAll();
        }
    };
    if (player == nullptr || !task || !group) {
        Error(Format("Failed to run UserSelectedTask. Source:{0}. Reason: Player==null:{1}, task={2} , "
                     "taskInfo.taskGroup == null{3}",
                     sender, player == nullptr ? "True" : "False", task ? task->name : std::string(),
                     !task || !group ? "True" : "False"));
        closeAll();
        return;
    }
    closeAll();
    // The Costs service decides the cost when there is one; otherwise the task's own shovels value
    // counts. SetCompleted works out the reported cost the same way, so the two should change
    // together.
    const std::int32_t shovelCost = S().Costs ? S().Costs->ShovelCost(task.get()) : task->shovels;
    // A watched video makes the price 0, which also skips the payment further down. The full cost
    // is kept in its own variable for the shortfall.
    const std::int32_t price = videoWatched ? 0 : shovelCost;
    const std::int64_t balance = player->Shovels();
    if (balance < price) {
        // The shortfall is what the player still lacks, not the whole cost: with a cost of 5 and a
        // balance of 2 it is 3. It is stored before the popup opens, so it is already current when
        // the popup appears.
        shovelsNeed_ = shovelCost - balance;
        if (services_->Popups.Open) {
            services_->Popups.Open(OutOfShovelsPopupId, "out_of_shovels", "UserSelectedTask::UserSelectedTask");
        }
        LogEvent("no_shovels_dialog", {{"task_info", task->name}});
        return;
    }
    currentTaskGroup_ = group;
    std::int32_t index = -1;
    if (Rules().IsVistaraStateForCurrentFarm(farmType, task->name, index, *taskGroupsC_)) {
        const auto* list = SceneLocations();
        // The index is tested for being negative before the cast, because -1 cast to size_t would
        // become a huge number. A bad index is only logged: the highlight is a visual extra, and
        // the purchase goes on without it.
        if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
            Error("No LocationBehaviour found for task \"" + task->name + "\" ");
        } else if (ILocationBehaviour* location = SceneLocationAt(index)) {
            // HighlightItem belongs to LocationBehaviour and not to the interface, so a location
            // of another type is passed over silently.
            if (LocationBehaviour* scene = dynamic_cast<LocationBehaviour*>(location)) {
                scene->HighlightItem(task->name, true);
            }
        } else {
            Error("UserSelectedTask Location index = " + std::to_string(index) +
                  " is null in \"LocationsBehavioursList\" ");
        }
    }
    // The task runs only once its shovels are spent: an inventory that refuses the payment leaves the task
    // unbought.
    if (price > 0 && !player->UserInventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), price),
                                                      "UsageInVistaraTasks", "VistaraController", nullptr,
                                                      SkuTransactionFlags::None)) {
        // The object was highlighted before the payment was tried, so a refused payment has to
        // take the highlight off again.
        Error("The shovels of task " + task->name + " could not be spent: the task is not run");
        if (LocationBehaviour* scene = dynamic_cast<LocationBehaviour*>(SceneLocationAt(index))) {
            scene->HighlightItem(task->name, false);
        }
        return;
    }
    player->SetLastCompletedBatchIndex(task->batch);
    UpdateStarsText();
    // Set before the scripts start, because SetCompleted takes the task from this field. If it
    // were set after the call, a completion that arrives during RunTask would find the previous
    // task or none.
    runningTask_ = task;
    isScriptRunning_ = Rules().RunTask(task, AsCompletion(), sender);
    UpdateTasksButtonIndicator();
    TaskSelectedEvent.Raise();
}

// Starts a task's scripts with no price, popup or highlight. The end still arrives through
// SetCompleted, so the whole completion sequence follows as it does for a bought task.
void FarmController::RunTask(const TaskPtr& task, const std::string& sender) {
    runningTask_ = task;
    isScriptRunning_ = Rules().RunTask(task, AsCompletion(), sender);
}

// --- the completion sequence ---

void FarmController::SetCompleted() {
    // Without services or rules the sequence cannot run, but the run state is still cleared, so
    // the controller does not go on believing that a script is running.
    if (!services_ || !services_->Rules) {
        isScriptRunning_ = false;
        runningTask_.reset();
        return;
    }
    isScriptRunning_ = false;
    // The task moves into a local before the rest of the sequence. Later steps work on this copy,
    // so a new run started by one of them can fill runningTask_ without disturbing the task being
    // completed.
    const TaskPtr task = std::move(runningTask_);
    runningTask_.reset();
    const auto funnel = CreateFunnel();
    // This is the task's cost, not what was paid: a task bought with a video reports its full
    // shovel cost here, with is_rv set to true. Without a task it is 0.
    const std::int32_t shovelCost = task ? (S().Costs ? S().Costs->ShovelCost(task.get()) : task->shovels) : 0;
    if (task) {
        std::vector<Analytics::AnalyticsParameter> parameters = {
            {"task_info", task->name},         {"task_ordinal", std::int64_t{task->orderNumber}},
            {"location", task->groupName},     {"shovels_cost", std::int64_t{shovelCost}},
            {"is_rv", didWatchRVForLastTask_},
        };
        // The farm name is added only in the season room. It comes from the farm switcher, or from
        // this controller's own farmType when there is no switcher.
        if (InSeasonRoom()) {
            const auto switcher = Switch();
            parameters.push_back({"seasonal_name", switcher ? switcher->CurrentFarmType() : farmType});
        }
        LogEvent("task_ended", std::move(parameters));
    }
    // The callback is optional, and without it the content counts as not finished.
    const bool outOfContent = services_->IsOutOfContent && services_->IsOutOfContent();
    if (outOfContent) {
        Info("The player has reached the end of the released content with task " + (task ? task->name : std::string()));
        std::vector<Analytics::AnalyticsParameter> parameters = {{"task_info", task ? task->name : std::string()}};
        if (task) {
            parameters.push_back({"task_ordinal", std::int64_t{task->orderNumber}});
        }
        parameters.push_back({"location", task ? task->groupName : std::string()});
        LogEvent("end_of_content", std::move(parameters));
    }
    Player* player = CurrentPlayer();
    if (task && player != nullptr) {
        if (const FarmDataPtr farm = OwnFarmData()) {
            std::optional<std::string> seasonal;
            // Two conditions have to hold: the farm data knows a seasonal view for this task, and
            // that view has a value. A lookup that succeeds with an empty value leaves the
            // player's active view as it was.
            if (farm->TryGetSeasonalViewAfterTask(task->name, seasonal) && seasonal) {
                player->SetActiveSeasonalInVistara(seasonal);
            }
        }
    }
    // Saving comes after the seasonal view is set, so the save sees it, and before the placement
    // below, whose callback may run much later. The cloud push follows the save for the same
    // reason of order.
    Save(true);
    if (services_->PushCloud) {
        services_->PushCloud();
    }
    const std::weak_ptr<bool> alive = alive_;
    // The placement may finish after the controller is gone, so the continuation checks the alive
    // flag before it uses this. Task and funnel are captured by value to last until then, and the
    // placement's result is ignored.
    auto next = [this, alive, task, funnel](bool) {
        if (const auto living = alive.lock(); living && *living) {
            AfterTaskCompletedPlacement(task, funnel);
        }
    };
    if (PlacementCollection* placements = services_->Placements) {
        (*placements)["TaskCompleted"];
        placements->Invoke("TaskCompleted", std::make_shared<PlacementArgs>(task ? task->name : std::string()),
                           std::move(next));
    } else {
        // With no placements there is nothing to wait for, so the sequence continues at once
        // within this call.
        next(false);
    }
}

void FarmController::SendTaskCompletedMessage(const TaskPtr& task,
                                              const std::shared_ptr<const Corvella::Funnel>& funnel) {
    // services_ is used without a check, so callers must have made sure it exists. A run without a
    // task, or a game without a messenger, sends nothing.
    if (!task || !services_->Messenger) {
        return;
    }
    MessengerExtensions::Send(*services_->Messenger, VistaraTaskCompletedMessage(task->farm, task->groupName,
                                                                                 task->name, InSeasonRoom(), funnel));
}

// Second half of the completion, entered once the TaskCompleted placement is over. It handles
// three cases: the end of a sub-location, the end of a whole location, and an ordinary task. They
// differ in which placements run and in when the task message is sent relative to them.
void FarmController::AfterTaskCompletedPlacement(const TaskPtr& task, std::shared_ptr<const Corvella::Funnel> funnel) {
    PlacementCollection* placements = services_->Placements;
    const auto invoke = [placements](const std::string& id, std::shared_ptr<PlacementArgs> args,
                                     PlacementCollection::CompletionCallback done) {
        // Keeps the sequence moving without placements: the continuation is called at once with
        // false. The location branch depends on this, since its remaining steps live inside that
        // continuation.
        if (placements == nullptr) {
            if (done) {
                done(false);
            }
            return;
        }
        (*placements)[id];
        placements->Invoke(id, std::move(args), std::move(done));
    };
    if (task && !task->choicesList.empty()) {
        invoke("ChoiceSelected", nullptr, nullptr);
    }
    bool subLocationCompleted = false;
    bool locationCompleted = false;
    if (task) {
        if (const LocationDataPtr data = LocationDataOf(task->groupName); data && data->IsComplex()) {
            const auto& lasts = data->LastTasksIDsOfSubLocation();
            // The last entry is left out on purpose by i + 1 < size. With last tasks A, B and C,
            // finishing A or B completes a sub-location, while C is left to the location check
            // below. Writing it as a sum also keeps an empty list from wrapping around, as size -
            // 1 would.
            for (std::size_t i = 0; i + 1 < lasts.size(); ++i) {
                if (lasts[i] == task->name) {
                    // Records that the task message is sent in this branch, so the final check of
                    // the method does not send it again.
                    subLocationCompleted = true;
                    invoke("SubLocationCompleted", std::make_shared<PlacementArgs>(task->groupName), nullptr);
                    SendTaskCompletedMessage(task, funnel);
                    break;
                }
            }
        }
    }
    const bool outOfContent = services_->IsOutOfContent && services_->IsOutOfContent();
    const std::weak_ptr<bool> alive = alive_;
    // For a location's last task the location message goes out before the placement, and the task
    // message only after it. EndOfCompletion also waits inside the callback, so the farm does not
    // continue while the placement is still running.
    if (task && Rules().IsLastLocationTask(task.get())) {
        locationCompleted = true;
        if (services_->Messenger) {
            MessengerExtensions::Send(*services_->Messenger,
                                      VistaraLocationCompletedMessage(task->farm, task->groupName, funnel));
        }
        // The callback may outlive this call, so it captures everything by value, including the
        // invoke helper that it needs for a further placement.
        invoke("LocationCompleted", std::make_shared<PlacementArgs>(task->groupName),
               [this, alive, task, funnel, outOfContent, invoke](bool) {
                   const auto living = alive.lock();
                   if (!living || !*living) {
                       return;
                   }
                   SendTaskCompletedMessage(task, funnel);
                   // At the end of the content one more placement is put in between: the
                   // sequence-ended message, then OutOfContent, and EndOfCompletion only when that
                   // is over. Otherwise EndOfCompletion follows directly.
                   if (outOfContent) {
                       if (services_->Messenger) {
                           MessengerExtensions::Send(*services_->Messenger,
                                                     VistaraLocationCompleteSequenceEndedMessage(funnel));
                       }
                       invoke("OutOfContent", nullptr, [this, alive, task](bool) {
                           // The alive flag is tested again, because the controller may have gone
                           // away between the two placements.
                           if (const auto still = alive.lock(); still && *still) {
                               EndOfCompletion(task);
                           }
                       });
                   } else {
                       EndOfCompletion(task);
                   }
               });
    } else {
        // No placement has to be waited for here, so the farm continues first and SetCompletedEnd
        // is invoked afterwards, with no callback.
        EndOfCompletion(task);
        invoke("SetCompletedEnd", nullptr, nullptr);
    }
    // Covers the ordinary task. The sub-location branch has already sent its message, and the
    // location branch sends it from its callback, so sending it here as well would repeat it.
    if (!subLocationCompleted && !locationCompleted) {
        SendTaskCompletedMessage(task, funnel);
    }
}

// The common end of all completion paths. Listeners of TaskCompletedEvent are called after
// ContinueVistara has returned, and they must accept an empty task, because a run can end without
// one.
void FarmController::EndOfCompletion(const TaskPtr& task) {
    ContinueVistara();
    TaskCompletedEvent.Raise(task);
}

// --- running a prepared task ---

void FarmController::RunPreparedTask(const std::string& taskId, Completion completion, bool waitForAnimation) {
    // Even when nothing can be run the completion is told, since a script may be waiting for it.
    if (!services_ || !services_->Rules) {
        Notify(completion);
        return;
    }
    // Kept in a field because a task with choices is applied only later, when ApplyFirstChoice
    // reads it back.
    waitForAnimComplete_ = waitForAnimation;
    TaskPtr task;
    if (taskGroupsC_) {
        for (const GroupPtr& group : taskGroupsC_->groups) {
            if (!group) {
                continue;
            }
            // The first task with a matching name wins, in group order. The inner break leaves
            // only the current group, so the check after this loop is needed to end the whole
            // search.
            for (const TaskPtr& candidate : group->tasks) {
                if (candidate && candidate->name == taskId) {
                    task = candidate;
                    break;
                }
            }
            if (task) {
                break;
            }
        }
    }
    if (!task) {
        Error("Task with id " + taskId + " was not found");
        // The waiting script goes on.
        Notify(completion);
        return;
    }
    if (!task->choicesList.empty()) {
        // The completion is parked before the popup is queued, because QueueChoicePopup itself
        // releases the parked one when it has no way to show the choices. From here either the
        // commit or the popup's closing takes it.
        postChoiceICompletionAwareAnim_ = std::move(completion);
        // The mode is set before the popup is queued, since GetCoinCost picks the price by it:
        // initialCoinCost now, changeCoinCost in other modes.
        CurrentChoiceSelectionMode = ChoiceSelectionMode::Initial;
        QueueChoicePopup(task, ChoiceSelectionMode::Initial);
        return;
    }
    // A task without choices has a single finished look, state 1. For a task with choices,
    // ApplyFirstChoice passes the chosen choiceID in the same place.
    RunPreparedTaskInternal(task, std::move(completion), 1, waitForAnimation);
}

// Shows the state in the scene and records it for the player. The completion has one route in each
// case: through the location when the animation is awaited, directly after SetState when it is
// not, or at the end when nothing could be shown.
void FarmController::RunPreparedTaskInternal(const TaskPtr& task, Completion completion, std::int32_t stateId,
                                             bool waitForAnimation) {
    if (!task) {
        Notify(completion);
        return;
    }
    const TilloraShared::Objects::StateData state(task->name, stateId);
    bool shown = false;
    std::int32_t index = -1;
    if (Rules().IsVistaraStateForCurrentFarm(farmType, task->name, index, *taskGroupsC_)) {
        const auto* list = SceneLocations();
        if (list != nullptr && !list->empty() && index >= 0 && static_cast<std::size_t>(index) < list->size() &&
            (*list)[static_cast<std::size_t>(index)]) {
            ILocationBehaviour* location = (*list)[static_cast<std::size_t>(index)].get();
            if (LocationBehaviour* scene = dynamic_cast<LocationBehaviour*>(location)) {
                // Takes off the highlight that UserSelectedTask put on when the task was bought.
                scene->HighlightItem(task->name, false);
            }
            if (waitForAnimation) {
                location->SetState(state, true, false, completion, -1.0f);
            } else {
                // The location gets no completion here because the next line tells it directly.
                // Passing it as well could report the end twice.
                location->SetState(state, true, false, nullptr, -1.0f);
                Notify(completion);
            }
            shown = true;
        } else {
            Warn(Format("Task <color=yellow><b> [{0}]: </b></color><color=red>locationIndex is out of range in "
                        "locationBehaviourList! </color><color=cyan><b>locationIndex: [{1}]</b></color>",
                        task->name, std::to_string(index), std::string()));
        }
    }
    // The state is recorded whether or not the scene could show it, so a missing location does not
    // lose the player's progress.
    if (Player* player = CurrentPlayer()) {
        player->AddVistaraSafe(state);
    }
    // Covers both a task that does not belong to the current farm and one whose location index is
    // out of range. Either way no animation will report the end, so the script is released here.
    if (!shown) {
        Warn("Task " + task->name + " is not present in the template of location " + task->groupName +
             " or has a wrong task id");
        Notify(completion);
    }
}

// --- choices ---

void FarmController::QueueChoicePopup(const TaskPtr& task, ChoiceSelectionMode mode) {
    const GroupPtr group = task->taskGroup.lock();
    // The related choice is looked up in the task's group. When the group is gone, the group name
    // stored in the task is used instead.
    const std::int32_t relatedChoiceId =
        Rules().GetRelatedChoiceId(task->relatedTask, group ? group->name : task->groupName, *taskGroupsC_);
    // When this callback is set it replaces the placement queue entirely, and none of the handling
    // below applies.
    if (services_->ShowChoicesPopup) {
        services_->ShowChoicesPopup(task, mode, relatedChoiceId);
        return;
    }
    if (services_->Placements == nullptr) {
        Warn("Task " + task->name + " has choices but there is no placement queue to show them");
        Notify(std::exchange(postChoiceICompletionAwareAnim_, nullptr));
        return;
    }
    // The story goes on when the choice is committed; a popup that closes without a commit (or never shows)
    // lets it go on as well, so that a task's story never waits for a choice that cannot come. The task then
    // has no look of its own until the next start's repair gives it its first option.
    const std::weak_ptr<bool> alive = alive_;
    // Only the task's name is captured, which is all the warning needs. After a commit the parked
    // completion has already been taken, so the test finds the field empty and an ordinary close
    // does nothing.
    auto closed = [this, alive, name = task->name] {
        const auto living = alive.lock();
        if (!living || !*living || !postChoiceICompletionAwareAnim_) {
            return;
        }
        Warn("The choices of " + name + " closed without a choice: the story goes on");
        // The field is emptied before the completion runs. A script that continues straight into
        // another choice can then park its own completion without having it overwritten or told
        // twice.
        Notify(std::exchange(postChoiceICompletionAwareAnim_, nullptr));
    };
    services_->Placements->Invoke(std::make_shared<ChoicePopupAction>(task, mode, relatedChoiceId, std::move(closed),
                                                                      false, services_->ChoicePopup),
                                  0);
}

void FarmController::ShowChoices(const TaskPtr& task, ChoiceSelectionMode mode) {
    if (!services_ || !services_->Rules) {
        return;
    }
    if (!task) {
        return;
    }
    // The HUD may be missing in two ways, with no callback at all or a callback that returns null,
    // and both simply skip the hiding.
    if (IUIVistaraHUD* hud = services_->Hud ? services_->Hud() : nullptr) {
        hud->HideBottom();
    }
    // Set before queuing for the sake of GetCoinCost. No completion is parked on this path.
    CurrentChoiceSelectionMode = mode;
    QueueChoicePopup(task, mode);
}

void FarmController::ShowChoicePreview(const ChoiceInfo& choice) {
    if (!services_ || !services_->Rules) {
        return;
    }
    std::int32_t index = -1;
    if (Rules().IsVistaraStateForCurrentFarm(farmType, choice.taskName, index, *taskGroupsC_)) {
        // Through the location's interface: the scene's locations are not all LocationBehaviour objects.
        if (ILocationBehaviour* location = SceneLocationAt(index)) {
            // A preview changes only the scene and never the player's record. That is what lets a
            // commit or a cancel go back to the saved state.
            location->SetState(TilloraShared::Objects::StateData(choice.taskName, choice.choiceID), false, true,
                               nullptr, -1.0f);
        }
    }
}

void FarmController::ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) {
    if (const auto* list = SceneLocations()) {
        for (const auto& location : *list) {
            // Finds the location by its id instead of by the task rules, and does not stop at the
            // first hit: every location with that id shows the preview.
            if (location && location->Id() == locationId) {
                location->SetState(TilloraShared::Objects::StateData(choice.taskName, choice.choiceID), false, true,
                                   nullptr, -1.0f);
            }
        }
    }
}

// The price depends on the current mode, so the same choice can cost 100 the first time and 50
// when changed. Only the change price can be recalculated; the initial one is returned as it
// stands.
std::int32_t FarmController::GetCoinCost(const ChoiceInfo& choice) const {
    if (CurrentChoiceSelectionMode == ChoiceSelectionMode::Initial) {
        return choice.initialCoinCost;
    }
    if (S().Costs != nullptr && S().Costs->IsNeedToRecalculateChoiceCost()) {
        return TasksUtility::GetRecalculatedCost(choice.changeCoinCost);
    }
    return choice.changeCoinCost;
}

bool FarmController::IsEnoughCoinsForChoice(const ChoiceInfo& choice, bool rewardedVideoMode) const {
    const std::int32_t cost = GetCoinCost(choice);
    // A free choice is affordable even when there is no player. With a cost of 100, a balance of
    // exactly 100 is still enough.
    if (cost == 0) {
        return true;
    }
    const Player* player = CurrentPlayer();
    return !rewardedVideoMode && player != nullptr && player->Coins() >= cost;
}

// Returns null when the rules find no such task. The group found along with it is not needed. The
// rules and the task groups are used without a check, so both must be present.
TasksInfoData::TaskPtr FarmController::FindTask(const std::string& group, const std::string& task) const {
    TaskPtr found;
    GroupPtr owner;
    return Rules().GetTask(group, task, found, owner, *taskGroupsC_) ? found : nullptr;
}

// Works in a fixed order: validate, take the coins, apply the choice, send the messages. A result
// of false means that nothing was applied, so the caller can leave the choice open.
bool FarmController::CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous,
                                           bool rewardedVideoMode) {
    if (!services_ || !services_->Rules) {
        return false;
    }
    // The mode is copied at the start because applying a choice may let the story run on and open
    // another one, which would change the field while this commit is still in progress.
    const ChoiceSelectionMode mode = CurrentChoiceSelectionMode;
    const std::int32_t previousCost = previous != nullptr ? GetCoinCost(*previous) : 0;
    const std::int32_t newCost = GetCoinCost(choice);
    std::int32_t index = -1;
    if (mode == ChoiceSelectionMode::Change) {
        // A change applies only to a task of this farm: checked before anything is paid.
        if (!FindTask(choice.groupName, choice.taskName) ||
            !Rules().IsVistaraStateForCurrentFarm(farmType, choice.taskName, index, *taskGroupsC_)) {
            Warn("[FarmController.CommitChoiceSelection(" + choice.name + ")] ReChoice. The task " + choice.taskName +
                 " is not a task of farm " + farmType + "; nothing is charged");
            return false;
        }
    }
    Player* player = CurrentPlayer();
    if (!rewardedVideoMode && newCost > 0) {
        // A choice with a price but no player counts as unpaid. The inventory has the final word,
        // whatever IsEnoughCoinsForChoice answered earlier.
        const bool paid =
            player != nullptr &&
            player->UserInventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), newCost),
                                            mode == ChoiceSelectionMode::Initial ? "VistaraChoice" : "VistaraReChoice",
                                            "VistaraController", CreateFunnel(), SkuTransactionFlags::None);
        if (!paid) {
            return false;
        }
    }
    const auto funnel = CreateFunnel();
    switch (mode) {
    case ChoiceSelectionMode::CustomChange:
        if (player != nullptr) {
            // This mode only records the new state; the scene is not refreshed here and no message
            // is sent.
            player->AddVistaraSafe(TilloraShared::Objects::StateData(choice.taskName, choice.choiceID));
        }
        break;
    case ChoiceSelectionMode::Change:
        ApplyChange(choice, previous, newCost, rewardedVideoMode);
        // The general choice message is sent only for a change that was paid for with coins or a
        // video, while the re-choice message follows every change. A free change therefore sends
        // one message and a paid one sends two.
        if (newCost > 0 || rewardedVideoMode) {
            SendChoiceMessage(false, choice, true, previousCost, newCost, funnel);
        }
        SendChoiceMessage(true, choice, true, previousCost, newCost, funnel);
        break;
    case ChoiceSelectionMode::Initial:
        ApplyFirstChoice(choice, newCost, rewardedVideoMode);
        SendChoiceMessage(false, choice, false, previousCost, newCost, funnel);
        break;
    case ChoiceSelectionMode::None:
        break;
    }
    return true;
}

// Both messages carry the same values, and rechoiceMessage selects only the type. isReChoice is a
// separate value inside the message: a paid change sends the general type with isReChoice set to
// true.
void FarmController::SendChoiceMessage(bool rechoiceMessage, const ChoiceInfo& choice, bool isReChoice,
                                       std::int32_t previousCost, std::int32_t newCost,
                                       const std::shared_ptr<const Corvella::Funnel>& funnel) const {
    if (!services_->Messenger) {
        return;
    }
    const std::string farm = CurrentFarmType();
    if (rechoiceMessage) {
        MessengerExtensions::Send(*services_->Messenger,
                                  VistaraRechoiceMessage(farm, choice.groupName, choice.taskName, choice.choiceID,
                                                         choice.ordinal, isReChoice, previousCost, newCost, funnel));
    } else {
        MessengerExtensions::Send(*services_->Messenger,
                                  VistaraChoiceSelectedMessage(farm, choice.groupName, choice.taskName, choice.choiceID,
                                                               choice.ordinal, isReChoice, previousCost, newCost,
                                                               funnel));
    }
}

void FarmController::SendChoiceAnalytics(const ChoiceInfo& choice, const ChoiceInfo* previous, std::int32_t cost,
                                         bool video) const {
    ChoiceAnalyticsContext context;
    context.Analytics = services_->Analytics.get();
    // The mode is read from the controller at the moment of sending, not from the commit's copy.
    context.Mode = CurrentChoiceSelectionMode;
    context.InSeasonRoom = InSeasonRoom();
    // The seasonal farm is filled in only inside the season room, and stays empty there too when
    // no switcher exists.
    if (context.InSeasonRoom) {
        const auto switcher = Switch();
        context.SeasonalRoomFarm = switcher ? switcher->SeasonalRoomFarmType() : std::nullopt;
    }
    ChoiceActionAnalytics::Send(context, choice, previous, cost, video);
}

// Puts the scene back from the preview to the saved state first, then applies the choice through
// RunPreparedTaskInternal, so that its change starts from the old look and not from the previewed
// one.
void FarmController::ApplyFirstChoice(const ChoiceInfo& choice, std::int32_t cost, bool video) {
    std::int32_t index = -1;
    if (Rules().IsVistaraStateForCurrentFarm(farmType, choice.taskName, index, *taskGroupsC_)) {
        const auto* list = SceneLocations();
        const std::size_t count = list ? list->size() : 0;
        if (index >= 0 && static_cast<std::size_t>(index) < count) {
            // Undo the preview: the saved state again, at once.
            std::int32_t saved = 0;
            // A task with no recorded state goes back to state 0.
            if (const Player* player = CurrentPlayer()) {
                const auto& states = player->VistaraState();
                if (const auto it = states.find(choice.taskName); it != states.end()) {
                    saved = it->second.stateId;
                }
            }
            if (ILocationBehaviour* location = SceneLocationAt(index)) {
                location->SetState(TilloraShared::Objects::StateData(choice.taskName, saved), false, false, nullptr,
                                   -1.0f);
            }
        } else {
            ReportError(1, Format("mode:{0}, CommitChoiceSelection:{1}, LocationsBehavioursList:{2},index: {3}",
                                  ToString(CurrentChoiceSelectionMode), choice.name, std::to_string(count),
                                  std::to_string(index)));
            Warn(Format(
                "[FarmController.CommitChoiceSelection({0})] Choice. AM.ContentController.LocationsBehavioursList "
                " Count:{1},  trying to get index {2}",
                choice.name, std::to_string(count), std::to_string(index)));
        }
    }
    if (const TaskPtr task = FindTask(choice.groupName, choice.taskName)) {
        // The parked completion is taken out of the field as it is handed over, so the popup's
        // closing callback finds nothing left to release.
        RunPreparedTaskInternal(task, std::exchange(postChoiceICompletionAwareAnim_, nullptr), choice.choiceID,
                                waitForAnimComplete_);
        // This one task also changes a second object, FixInsideWalls, which has no choice of its
        // own here.
        if (task->name == "BarnFixWalls") {
            ChangeObjectState("FixInsideWalls", 2, 2.0f, nullptr, true);
        }
    } else {
        // The task could not be found, so no animation will report back and the waiting story is
        // released at once.
        Notify(std::exchange(postChoiceICompletionAwareAnim_, nullptr));
    }
    SendChoiceAnalytics(choice, nullptr, cost, video);
}

// Shows again every recorded state that belongs to the location, not just that of one task.
// Because it reads the player's record, it makes a change visible after the record is updated and
// undoes a preview when the record is untouched.
void FarmController::ReapplyLocationStates(const std::string& location, std::int32_t index) {
    ILocationBehaviour* scene = SceneLocationAt(index);
    const Player* player = CurrentPlayer();
    if (scene == nullptr || player == nullptr) {
        return;
    }
    for (const auto& [objId, state] : player->VistaraState()) {
        if (Rules().IsTaskNameContainedInALocation(state.objId, location)) {
            scene->SetState(state, false, false, nullptr, -1.0f);
        }
    }
}

void FarmController::ApplyChange(const ChoiceInfo& choice, const ChoiceInfo* previous, std::int32_t cost, bool video) {
    std::int32_t index = -1;
    if (!FindTask(choice.groupName, choice.taskName) ||
        !Rules().IsVistaraStateForCurrentFarm(farmType, choice.taskName, index, *taskGroupsC_)) {
        return;
    }
    // Picking the option that was already active is not reported as a change: with choiceID 2 and
    // oldOrdinal 2 no analytics are sent. The state is still recorded and shown again below.
    if (choice.choiceID != choice.oldOrdinal) {
        SendChoiceAnalytics(choice, previous, cost, video);
    }
    // The record must be updated before ReapplyLocationStates runs, since that method reads the
    // states from the player. In the other order the scene would show the old choice again.
    if (Player* player = CurrentPlayer()) {
        player->AddVistaraSafe(TilloraShared::Objects::StateData(choice.taskName, choice.choiceID));
    }
    const auto* list = SceneLocations();
    const std::size_t count = list ? list->size() : 0;
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        ReapplyLocationStates(choice.groupName, index);
    } else {
        ReportError(2, Format("mode:{0}, CommitChoiceSelection:{1}, LocationsBehavioursList:{2},index: {3}",
                              ToString(CurrentChoiceSelectionMode), choice.name, std::to_string(count),
                              std::to_string(index)));
        Warn(
            Format("[FarmController.CommitChoiceSelection({0})] ReChoice. AM.ContentController.LocationsBehavioursList "
                   " Count:{1},  trying to get index {2}",
                   choice.name, std::to_string(count), std::to_string(index)));
    }
}

void FarmController::CancelChoiceSelection(const ChoiceInfo* choice) {
    if (!services_ || !services_->Rules) {
        return;
    }
    Info("Cancel re-choice");
    // Pinching is turned back on before the checks below, so it returns even when there is no
    // choice to undo.
    if (services_->SetPinchOn) {
        services_->SetPinchOn(true);
    }
    if (choice == nullptr || CurrentChoiceSelectionMode == ChoiceSelectionMode::None) {
        return;
    }
    std::int32_t index = -1;
    if (!Rules().IsVistaraStateForCurrentFarm(farmType, choice->taskName, index, *taskGroupsC_)) {
        return;
    }
    const auto* list = SceneLocations();
    const std::size_t count = list ? list->size() : 0;
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        // Nothing was written to the player during the preview, so showing the recorded states
        // again is enough to undo it.
        ReapplyLocationStates(choice->groupName, index);
    } else {
        ReportError(2, Format("mode:{0}, CancelChoiceSelection:{1}, LocationsBehavioursList:{2},index: {3}",
                              ToString(CurrentChoiceSelectionMode), choice->name, std::to_string(count),
                              std::to_string(index)));
        Warn(
            Format("[FarmController.CancelChoiceSelection({0})] ReChoice. AM.ContentController.LocationsBehavioursList "
                   " Count:{1},  trying to get index {2}",
                   choice->name, std::to_string(count), std::to_string(index)));
    }
}

} // namespace Corvella::Tillora
