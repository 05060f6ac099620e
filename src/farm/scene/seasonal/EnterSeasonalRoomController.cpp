/*
 * Ties a seasonal room to the farm object that leads into it. Waking settles whether the room is
 * over and then listens for finished seasonal tasks; enabling picks the icon and makes an
 * unfinished room the player's active seasonal. The wake has to come first, because it may mark
 * the room completed and enabling reads that mark. An empty room id turns waking, enabling and
 * pressing into steps that leave the player's record alone.
 */
#include "farm/scene/seasonal/EnterSeasonalRoomController.h"

#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"

#include <limits>

namespace Corvella::Tillora {

// A copy takes the editor values and the services but not the listener: with a shared listener,
// the copy's destructor would remove the original's registration.
EnterSeasonalRoomController::EnterSeasonalRoomController(const EnterSeasonalRoomController& other)
    : Engine::Behaviour(other), _roomIdToEnter(other._roomIdToEnter),
      _nextAfterSeasonalTaskBatchId(other._nextAfterSeasonalTaskBatchId), services_(other.services_) {}

// The listener captures this object and must not outlive it. After OnDestroy both pointers are
// null and nothing is left to do here.
EnterSeasonalRoomController::~EnterSeasonalRoomController() {
    if (placement_ && listener_) {
        placement_->RemoveListener(listener_);
    }
}

Player* EnterSeasonalRoomController::CurrentPlayer() const {
    return services_ && services_->PlayerProfile ? services_->PlayerProfile() : nullptr;
}

bool EnterSeasonalRoomController::RoomCompleted() const {
    Player* player = CurrentPlayer();
    return player && !_roomIdToEnter.empty() && player->IsFarmCompleted(_roomIdToEnter);
}

void EnterSeasonalRoomController::Awake() {
    SetSeasonalCompleted();
    // A second wake keeps the first registration, so one notice is handled once.
    if (!placement_ && services_ && services_->Placements) {
        std::shared_ptr<Placement> placement;
        if (services_->Placements->TryGetPlacement(TaskCompletedPlacement, placement) && placement) {
            placement_ = placement;
            listener_ = placement_->AddListener([this](IUiActionQueue&, PlacementArgs&) { OnSeasonalTaskComplete(); });
        }
    }
}

void EnterSeasonalRoomController::SetSeasonalCompleted() {
    Player* player = CurrentPlayer();
    if (!player || _roomIdToEnter.empty()) {
        return;
    }
    const std::int32_t batch =
        player->CalcMaxCompletedBatch(player->CurrentFarm(), std::numeric_limits<std::int32_t>::max());
    const bool activeRoomCompleted =
        _roomIdToEnter == player->ActiveSeasonalInVistaraId() && player->IsFarmCompleted(_roomIdToEnter);
    // With _nextAfterSeasonalTaskBatchId at 5, a completed batch of 4 keeps the room open unless
    // it is the active one and already completed; a batch of 5 ends it.
    if (batch < _nextAfterSeasonalTaskBatchId && !activeRoomCompleted) {
        return;
    }
    player->SetActiveSeasonalInVistara(std::string());
    // Marked once: marking again would send the farm-completed message and event at every wake.
    if (!player->IsFarmCompleted(_roomIdToEnter)) {
        player->SetFarmCompleted(_roomIdToEnter);
    }
}

void EnterSeasonalRoomController::OnEnable() {
    if (_roomIdToEnter.empty()) {
        return;
    }
    PreloadSeasonRoomImage(GetSeasonRoomImageUrl());
    if (Player* player = CurrentPlayer(); player && !RoomCompleted()) {
        player->SetActiveSeasonalInVistara(_roomIdToEnter);
    }
}

std::string EnterSeasonalRoomController::GetSeasonRoomImageUrl() {
    const SeasonalRoomPtr room =
        services_ && services_->Rooms ? services_->Rooms->GetSeasonalRoomItemByFarmId(_roomIdToEnter) : nullptr;
    if (!room) {
        return {};
    }
    // Remembered together with the icon it selects, so OnSeasonalTaskComplete can tell when that
    // icon is out of date.
    lastCompletionState_ = RoomCompleted();
    return lastCompletionState_ ? room->SmallIconCompleteUrl() : room->SmallIconUrl();
}

void EnterSeasonalRoomController::PreloadSeasonRoomImage(const std::string& url) {
    // Recorded before the checks, so IconUrl reports the choice even when there is no loader, and
    // becomes empty when no room was found.
    iconUrl_ = url;
    if (url.empty() || !services_ || !services_->PreloadIcon) {
        return;
    }
    services_->PreloadIcon(IconImageId, url);
}

void EnterSeasonalRoomController::OnSeasonalTaskComplete() {
    const bool completed = RoomCompleted();
    if (completed != lastCompletionState_) {
        lastCompletionState_ = completed;
        PreloadSeasonRoomImage(GetSeasonRoomImageUrl());
    }
}

void EnterSeasonalRoomController::OnClickEnterSeasonalRoom() {
    if (_roomIdToEnter.empty()) {
        return;
    }
    // A player with no progress in the room gets its tutorial marked as watched before the move
    // starts.
    if (Player* player = CurrentPlayer(); player && !player->DidUserWatchTutorial(_roomIdToEnter) &&
                                          !player->DidCompleteOrHasTasksForFarm(_roomIdToEnter)) {
        player->SetTutorialWatched(_roomIdToEnter, true);
    }
    if (services_ && services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(_roomIdToEnter, false, nullptr);
    }
}

std::string EnterSeasonalRoomController::DisplayText() const {
    const SeasonalRoomPtr room =
        services_ && services_->Rooms ? services_->Rooms->GetSeasonalRoomItemByFarmId(_roomIdToEnter) : nullptr;
    // Without a room record the room's id stands in for its name.
    std::string text = "Enter " + (room ? room->Name() : _roomIdToEnter);
    if (RoomCompleted()) {
        text += " (completed)";
    }
    return text;
}

void EnterSeasonalRoomController::OnDestroy() {
    if (placement_ && listener_) {
        placement_->RemoveListener(listener_);
    }
    placement_.reset();
    listener_.reset();
}

} // namespace Corvella::Tillora
