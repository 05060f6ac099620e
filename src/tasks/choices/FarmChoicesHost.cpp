/*
 * Adapts the farm controller and its services to the interface the choices popup uses. Choice
 * calls are forwarded to the controller, while state queries combine the player's saved objects,
 * the task rules and the loaded locations. The controller is held through an object pointer and
 * the services may be absent, so each call checks what it needs and otherwise does nothing or
 * returns a neutral answer such as None, false, 0 or an empty list.
 */
#include "tasks/choices/FarmChoicesHost.h"

#include "farm/data/ContentController.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "player/profile/Player.h"
#include "tasks/rules/TaskRules.h"

#include <utility>

namespace Corvella::Tillora {

FarmChoicesHost::FarmChoicesHost(FarmController& controller, std::shared_ptr<const FarmControllerServices> services)
    : controller_(&controller), services_(std::move(services)) {}

// Asks the services anew on each call instead of keeping the pointer, so a changed profile is
// picked up.
Player* FarmChoicesHost::CurrentPlayer() const {
    return services_ && services_->PlayerProfile ? services_->PlayerProfile() : nullptr;
}

// Negative indexes are refused before the cast, since -1 as an unsigned size would become a huge
// number. The list keeps ownership of the returned location.
ILocationBehaviour* FarmChoicesHost::LocationAt(std::int32_t index) const {
    if (!services_ || services_->Content == nullptr || index < 0) {
        return nullptr;
    }
    const auto& list = services_->Content->LocationsBehavioursList();
    return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

ChoiceSelectionMode FarmChoicesHost::CurrentChoiceSelectionMode() const {
    const FarmController* controller = controller_.Get();
    return controller != nullptr ? controller->CurrentChoiceSelectionMode : ChoiceSelectionMode::None;
}

void FarmChoicesHost::ShowChoicePreview(const ChoiceInfo& choice) {
    if (FarmController* controller = controller_.Get()) {
        controller->ShowChoicePreview(choice);
    }
}

void FarmChoicesHost::ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) {
    if (FarmController* controller = controller_.Get()) {
        controller->ShowChoicePreviewForLocation(choice, locationId);
    }
}

void FarmChoicesHost::CancelChoiceSelection(const ChoiceInfo* choice) {
    if (FarmController* controller = controller_.Get()) {
        controller->CancelChoiceSelection(choice);
    }
}

// False covers both a commit the controller turned down and a controller that is gone; callers
// cannot tell the two apart.
bool FarmChoicesHost::CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous,
                                            bool rewardedVideoMode) {
    FarmController* controller = controller_.Get();
    return controller != nullptr && controller->CommitChoiceSelection(choice, previous, rewardedVideoMode);
}

bool FarmChoicesHost::IsEnoughCoinsForChoice(const ChoiceInfo& choice, bool rewardedVideoMode) const {
    const FarmController* controller = controller_.Get();
    return controller != nullptr && controller->IsEnoughCoinsForChoice(choice, rewardedVideoMode);
}

bool FarmChoicesHost::TryGetLocationStates(const TaskInfo& task, std::int32_t& locationIndex,
                                           std::vector<TilloraShared::Objects::StateData>& states) const {
    FarmController* controller = controller_.Get();
    const Player* player = CurrentPlayer();
    // These checks come before the rules call because it dereferences the task data.
    if (controller == nullptr || player == nullptr || !services_ || services_->Rules == nullptr ||
        !controller->TaskData()) {
        return false;
    }
    // The rules write the index here; should it stay at -1, LocationAt rejects it.
    std::int32_t index = -1;
    if (!services_->Rules->IsVistaraStateForCurrentFarm(controller->FarmType(), task.name, index,
                                                        *controller->TaskData()) ||
        LocationAt(index) == nullptr) {
        return false;
    }
    // The outputs are written only from here on, so a false return leaves the caller's values
    // untouched.
    locationIndex = index;
    // Drops whatever the caller's list held. True with an empty list is a valid result: the
    // location is loaded but no saved state belongs to the task's group.
    states.clear();
    for (const auto& [objId, state] : player->VistaraState()) {
        if (services_->Rules->IsTaskNameContainedInALocation(state.objId, task.groupName)) {
            states.push_back(state);
        }
    }
    return true;
}

// An index with no loaded location is ignored silently.
void FarmChoicesHost::SetLocationState(std::int32_t locationIndex, const TilloraShared::Objects::StateData& state) {
    if (ILocationBehaviour* location = LocationAt(locationIndex)) {
        location->SetState(state, false, false, nullptr, -1.0f);
    }
}

void FarmChoicesHost::UpdateFakeTasksState() {
    if (!services_ || services_->Content == nullptr) {
        return;
    }
    for (const auto& location : services_->Content->LocationsBehavioursList()) {
        // The list holds the interface type, so entries of another kind, and empty ones, are
        // skipped by the cast.
        if (auto* scene = dynamic_cast<LocationBehaviour*>(location.get())) {
            scene->UpdateFakeTasksState();
        }
    }
}

void FarmChoicesHost::SetPinchOn(bool on) {
    // The pinch callback is optional, and calling an empty std::function would throw.
    if (services_ && services_->SetPinchOn) {
        services_->SetPinchOn(on);
    }
}

// Returns copies of all the saved states, without the task filter of TryGetLocationStates; no
// player gives an empty list.
std::vector<TilloraShared::Objects::StateData> FarmChoicesHost::SavedStates() const {
    std::vector<TilloraShared::Objects::StateData> states;
    if (const Player* player = CurrentPlayer()) {
        for (const auto& [objId, state] : player->VistaraState()) {
            states.push_back(state);
        }
    }
    return states;
}

std::int32_t FarmChoicesHost::CompletedTasks() const {
    const Player* player = CurrentPlayer();
    return player != nullptr ? player->CompletedTasks() : 0;
}

// Only flags the profile as changed; the caller makes the change itself.
void FarmChoicesHost::MarkPlayerChanged() {
    if (Player* player = CurrentPlayer()) {
        player->SetChanged();
    }
}

} // namespace Corvella::Tillora
