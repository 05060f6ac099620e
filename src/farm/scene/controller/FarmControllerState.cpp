// The saved object states, the content limit and the fakes, late locations, progress and the farm-name sign.

#include "farm/scene/controller/FarmController.h"

#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "framework/core/AsciiText.h"
#include "tasks/rules/TaskRules.h"

#include <algorithm>
#include <unordered_set>

namespace Corvella::Tillora {

namespace {

// Brings the farm scene into line with the player's progress: saved object states are replayed,
// locations beyond the content limit are switched off, late locations are taken in, and progress
// and the farm's name are worked out. InitializeFakeLocations fills fakeLocationsDictionary_,
// which UpdateFake later reads, so it has to run first. Late locations are found by comparing a
// new load result with loadResult_, and then go through the same fake setup. SceneOf gives null
// for an empty location or one of another kind, which is why its callers test the result. Delayed
// work checks alive_ before it touches the controller.
LocationBehaviour* SceneOf(const LocationBehaviourPtr& location) {
    return dynamic_cast<LocationBehaviour*>(location.get());
}

} // namespace

// --- saved states ---

void FarmController::LoadVistaraState() {
    UpdateFarmNameText(false);
    const Player* player = CurrentPlayer();
    const auto* list = SceneLocations();
    if (player != nullptr && list != nullptr && services_->Rules != nullptr) {
        // The profile holds states of other farms too; the rules pick out those of this one. They
        // are set without animation or completion, as the scene is being restored and no script
        // waits. An index outside the list is skipped without a message.
        for (const auto& [objId, state] : player->VistaraState()) {
            std::int32_t index = -1;
            if (Rules().IsVistaraStateForCurrentFarm(farmType, state.objId, index, *taskGroupsC_) && index >= 0 &&
                static_cast<std::size_t>(index) < list->size() && (*list)[static_cast<std::size_t>(index)]) {
                (*list)[static_cast<std::size_t>(index)]->SetState(state, false, false, nullptr, -1.0f);
            }
        }
    }
    // Comes after the replay, so the fake tasks are updated with the saved states already in
    // place. It also runs when there is no player.
    if (list != nullptr) {
        for (const auto& location : *list) {
            if (LocationBehaviour* scene = SceneOf(location)) {
                scene->UpdateFakeTasksState();
            }
        }
    }
}

void FarmController::UpdateLocationsAutoFade() {
    if (const auto* list = SceneLocations()) {
        for (const auto& location : *list) {
            if (LocationBehaviour* scene = SceneOf(location)) {
                scene->UpdateLocationFadeDueToProgression();
            }
        }
    }
}

// --- content limit and fakes ---

bool FarmController::IsUserCanContinueVistara(const std::string& locationId, bool considerComplexLocations) const {
    // Without the hook the default content limit applies, not an unlimited one.
    const VistaraContentAvailabilityInfo state =
        services_ && services_->ContentState ? services_->ContentState() : VistaraContentAvailabilityInfo::Default();
    const LocationDataPtr data = LocationDataOf(locationId);
    const IFarmDataSet* farms = services_ && services_->FarmData ? services_->FarmData() : nullptr;
    // The namespace is needed: inside the class the bare name finds this method and hides the free
    // function. A location without data is passed on with an empty farm type.
    return Tillora::IsUserCanContinueVistara(state, farms, data ? data->FarmType() : std::string(), locationId,
                                             considerComplexLocations, CurrentPlayer(),
                                             services_ ? services_->Logger.get() : nullptr);
}

// Takes either all scene locations or just newly added ones. The dictionary of fakes is rebuilt
// from the full fake list in both cases, so a partial call doesn't lose the fakes of other
// locations.
void FarmController::InitializeFakeLocations(const std::vector<LocationBehaviourPtr>* locations) {
    if (!services_ || InSeasonRoom()) {
        return;
    }
    fakeLocationsDictionary_.clear();
    for (const auto& fake : fakeLocationsList) {
        if (LocationFakeComponent* component = fake.Get()) {
            // Keeps the first fake when two share an id; later ones are ignored.
            fakeLocationsDictionary_.try_emplace(component->FakeId(), fake);
        }
    }
    // Checked after the dictionary is filled, so fakes can be looked up even when there are no
    // locations yet.
    if (locations == nullptr) {
        return;
    }
    for (const auto& location : *locations) {
        if (!location || !location->LocationData()) {
            continue;
        }
        const std::string id = location->Id();
        LocationBehaviour* scene = SceneOf(location);
        // Decides between the two looks of a location. Within the limit its object is active and a
        // required fake is told that the location has loaded; beyond it the object is switched
        // off, which is the state UpdateFake looks for.
        if (IsUserCanContinueVistara(id, false)) {
            if (scene != nullptr) {
                scene->GetGameObject()->SetActive(true);
            }
            if (location->LocationData()->RequiresFake()) {
                const auto it = fakeLocationsDictionary_.find(id);
                if (it != fakeLocationsDictionary_.end() && it->second) {
                    it->second->OnLocationLoaded();
                } else {
                    Warn("<b><color=red>[LOCATION SETUP]</color></b> There is no <b><color=yellow>" + id +
                         "</color></b> location in fake id's!");
                }
            }
        } else {
            Info("location " + id + " is disabled due to config availability");
            if (scene != nullptr) {
                scene->GetGameObject()->SetActive(false);
            }
        }
    }
}

void FarmController::UpdateAllFakeLocations() {
    InitializeFakeLocations(SceneLocations());
}

void FarmController::UpdateFake(const std::string& locationId) {
    const auto* list = SceneLocations();
    if (list == nullptr) {
        return;
    }
    for (const auto& location : *list) {
        if (location && location->Id() == locationId) {
            const LocationBehaviour* scene = SceneOf(location);
            if (scene == nullptr || scene->GetGameObject()->ActiveSelf()) {
                return;
            }
            break;
        }
    }
    const auto it = fakeLocationsDictionary_.find(locationId);
    if (it != fakeLocationsDictionary_.end() && it->second) {
        it->second->InitializeFake();
    } else {
        Warn("No location  " + locationId + "  fake found on the scene");
    }
}

bool FarmController::InitializeFakeFolder() {
    if (isSeasonal) {
        return true;
    }
    // Searches breadth first, so the folder nearest the root wins. With children A and B, and
    // "Fakes" under A, the order is A, B, then "Fakes". The root's own name is not checked.
    std::vector<Engine::GameObject*> pending;
    if (Engine::GameObject* root = GetGameObject()) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            pending.push_back(root->GetChild(i));
        }
    }
    // Goes by index because the loop appends to the vector it walks; an iterator could be
    // invalidated when the vector grows.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Engine::GameObject* node = pending[i];
        // Matches part of the name, case-sensitive: "FarmFakes" counts, "fakes" doesn't.
        if (node->Name().find("Fakes") != std::string::npos) {
            fakesFolder_.Reset(node);
            return true;
        }
        for (std::size_t c = 0; c < node->ChildCount(); ++c) {
            pending.push_back(node->GetChild(c));
        }
    }
    Error("[FAKES ERROR] The template of farm " + farmType + " has no \"Fakes\" folder");
    return false;
}

void FarmController::TransferFromOldFakeSystem() {
    for (const auto& fake : fakeLocationsList) {
        if (LocationFakeComponent* component = fake.Get()) {
            component->TransferFromOldFakeSystem();
        }
    }
}

// --- late locations ---

void FarmController::UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& result) {
    try {
        if (!result) {
            return;
        }
        // Locations are compared by address, not by id. If the last result held A and B and the
        // new one holds A, B and C, then C alone is reset and faded; A and B keep their current
        // state.
        std::unordered_set<const ILocationBehaviour*> known;
        if (loadResult_) {
            for (const auto& location : loadResult_->Locations()) {
                known.insert(location.get());
            }
        }
        std::vector<LocationBehaviourPtr> added;
        for (const auto& location : result->Locations()) {
            if (location && !known.contains(location.get())) {
                added.push_back(location);
                location->ResetAllStatesUnsafe();
                if (LocationBehaviour* scene = SceneOf(location)) {
                    scene->UpdateLocationFadeDueToProgression();
                }
            }
        }
        // Becomes the basis for the next comparison, so a location counted as new here isn't reset
        // again by a later result that still holds it.
        loadResult_ = result;
        InitializeFakeLocations(&added);
        const std::weak_ptr<bool> alive = alive_;
        // The checks are inside the lambda because it may run much later: by then the controller
        // can be gone or a script can have started, and in either case the farm must not continue.
        const auto proceed = [this, alive] {
            if (const auto living = alive.lock(); living && *living && !isScriptRunning_) {
                ContinueVistara();
            }
        };
        // While placements are busy the continuation is queued instead of running in the middle of
        // them.
        if (PlacementsBusy()) {
            QueueLowest(proceed);
        } else {
            proceed();
        }
    } catch (const std::exception& error) {
        if (services_ && services_->Logger) {
            services_->Logger->LogError("Taking in the new locations failed: {Error}", std::string(error.what()));
        }
    }
}

// --- progress ---

IntProgress FarmController::GetLocationProgress(const std::string& group, bool clearIfSubLocationCompleted,
                                                bool showNextSubTaskIfCompleted) {
    // Adds the tasks of the location's seasonal view to its own. With 3 of 5 own tasks done, 4
    // seasonal tasks and 2 of those completed, the total goes from 5 to 9 and the completed count
    // from 3 to 5, giving 5 of 9.
    TaskRules& rules = Rules();
    std::int32_t completed = rules.GetCompletedTasksCountInLocation(group, *taskGroupsC_, clearIfSubLocationCompleted);
    std::int32_t total = rules.GetTasksCountInLocation(group, *taskGroupsC_, showNextSubTaskIfCompleted);
    if (const LocationDataPtr data = LocationDataOf(group)) {
        total += data->SeasonalViewTasksCount();
        if (!data->SeasonalViewName().empty()) {
            if (Player* player = CurrentPlayer()) {
                if (const auto* statuses = player->GetAllTaskStatusesForFarm(data->SeasonalViewName())) {
                    completed += static_cast<std::int32_t>(
                        std::count_if(statuses->begin(), statuses->end(),
                                      [](const TaskStatus& status) { return status.isCompleted; }));
                }
            }
        }
    }
    // One field for all groups: it holds the result of the latest call, whichever group that was
    // for.
    tasksCompletedProgress_ = IntProgress(completed, total);
    return tasksCompletedProgress_;
}

float FarmController::TrackProgress(bool& startTutorial) {
    startTutorial = false;
    TaskRules& rules = Rules();
    const FarmDataPtr farm = OwnFarmData();
    // A farm that is developed, or has no data, is measured by its loaded task groups; otherwise
    // the total comes from the farm data. With 6 tasks done out of 8 the fraction is 0.75.
    const std::int32_t total =
        !farm || farm->IsFarmDeveloped() ? TaskRules::GetTasksCountForFarm(*taskGroupsC_) : farm->FarmTasks();
    const std::int32_t completed = rules.GetCompletedTasksCountForFarm(farmType, taskGroupsC_.get());
    // A farm without tasks has no progress.
    const float fraction = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f;
    const auto switcher = Switch();
    const Player* player = CurrentPlayer();
    // Needs a next farm in the configuration, plus either all tasks done or the player's record
    // that the farm is completed. That record is the one way through for a farm with no tasks,
    // whose fraction stays 0. The farm is marked before the handler runs, and startTutorial takes
    // the handler's answer.
    if (switcher && switcher->IsNextFarmAvailableInConfig(farmType) &&
        ((total > 0 && fraction >= 1.0f) || (player != nullptr && player->IsFarmCompleted(farmType)))) {
        rules.MarkFarmAsCompleted(*taskGroupsC_, farmType);
        startTutorial = switcher->FarmCompleteHandler(farmType);
    }
    return fraction;
}

// --- the farm-name sign ---

void FarmController::SetFarmTextProp(Engine::UI::TextLabel* label) {
    farmText.Reset(label);
    UpdateFarmNameText(false);
}

void FarmController::UpdateFarmNameText(bool animate) {
    Engine::UI::TextLabel* sign = farmText.Get();
    if (sign == nullptr) {
        return;
    }
    std::string text = services_ && services_->Rules ? services_->Rules->GetUserFarmName(farmType) : std::string();
    if (text.empty()) {
        text = defaultFarmName;
    }
    if (farmNameCapitalOnly) {
        text = AsciiText::ToUpper(text);
    }
    // Stored in a member so that a delayed write uses the newest name: if the name changes during
    // the wait, the timer sets the later one.
    finalFarmNameToSet_ = text;
    const std::string lowered = AsciiText::ToLower(text);
    // The delay is for a real change to a name of the player's own. Case is ignored, so a sign
    // reading "SUNNY" and the name "Sunny" count as equal and the text is set at once, as it is
    // for the default name.
    if (animate && lowered != AsciiText::ToLower(defaultFarmName) && lowered != AsciiText::ToLower(sign->Text()) &&
        services_ && services_->CallAfter) {
        const std::weak_ptr<bool> alive = alive_;
        services_->CallAfter(0.1f, [this, alive] {
            if (const auto living = alive.lock(); living && *living) {
                ChangeTextNow();
            }
        });
        return;
    }
    ChangeTextNow();
}

void FarmController::ChangeTextNow() {
    // Fetched again here, since the label may have gone during the delay.
    if (Engine::UI::TextLabel* sign = farmText.Get()) {
        sign->SetText(finalFarmNameToSet_);
    }
}

} // namespace Corvella::Tillora
