// The seasonal rooms in the game: the rooms of the built-in "seasonal_rooms" record on the game's clock, the
// game manager's way into a room and back, the room scene set on the room farm's object when the switch
// controller has shown it, the room's entry on a farm whose location names the room, and their lines on the UI.

#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"

#include "app/FarmScene.h"
#include "app/SeasonalRoomView.h"
#include "app/SeasonalScreens.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"

#include "farm/camera/LocationCameraSettings.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/seasonal/EnterSeasonalRoomController.h"
#include "farm/scene/seasonal/FarmControllerRoomFarm.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "farm/scene/switching/VistaraSwitchServices.h"
#include "rewards/BuiltInSeasonalRoomsFeature.h"
#include "tasks/model/TasksUtility.h"

#include "player/skus/SkuBundle.h"

#include "platform/engine/KindCast.h"
#include "platform/engine/Transform.h"

#include "framework/common/Funnel.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::App {

using namespace Tillora;

// Builds the rooms feature from the record and hands it the clock, logger and version code. The
// segment getter keeps a weak pointer to the collection that segments_ holds at this moment, so
// segments_ has to be set before this call: a collection assigned later is not seen, and the
// getter then answers null. The same goes for placements_, since the two room placements are added
// only if the collection already exists.
void PlayGame::CreateSeasonalRooms(const std::optional<std::string>& record) {
    BuiltInSeasonalRoomsDependencies deps;
    deps.Clock = context_.Clock;
    deps.Logger = context_.LoggerFactory->CreateLogger("SeasonalRooms");
    deps.VersionCode = context_.VersionCode;
    const std::weak_ptr<Segments::SegmentCollection> segments = segments_;
    deps.Segments = [segments]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        const auto collection = segments.lock();
        return collection ? collection->Query() : nullptr;
    };
    seasonalRooms_ = std::make_shared<BuiltInSeasonalRoomsFeature>(record, std::move(deps));
    if (placements_) {
        for (const char* placement :
             {SeasonRoomController::TaskCompletedPlacement, Modes::GameManager::EnteredSeasonalPlacement}) {
            placements_->AddPlacement(placement);
        }
    }
    // The game manager reaches the rooms through GameModeFarms.
}

// Gives no farm until CreateSeasonalRooms has run, which callers can't tell apart from a feature
// that has no active room.
std::optional<std::string> PlayGame::ActiveSeasonalRoomFarm() const {
    return seasonalRooms_ ? seasonalRooms_->ActiveSeasonalRoomFarm() : std::nullopt;
}

// Switches to the room's farm and reports whether it is shown. Both parameters are taken by value
// because the coroutine outlives the caller's statement: the shared pointer keeps the game alive
// across the await, and the copied id is still needed for the log lines afterwards. False means no
// switch controller, a cancelled switch or no room returned. Exceptions other than the
// cancellation pass on to whoever awaits the task.
Task<bool> PlayGame::EnterSeasonRoomAsync(std::shared_ptr<PlayGame> self, std::string farmId) {
    if (!self || !self->switchController_) {
        co_return false;
    }
    IFarmController* room = nullptr;
    try {
        auto enter = self->switchController_->SwitchToSeasonRoomFarmAsync(farmId);
        room = co_await enter;
    } catch (const OperationCanceledException&) {
        self->logger_->LogWarning("The switch to the seasonal room {Farm} timed out", farmId);
        co_return false;
    }
    if (!room) {
        co_return false;
    }
    // Reached only once the room has been returned, so a failed switch leaves the farm scene
    // untouched.
    if (self->farmScene_) {
        self->farmScene_->ShowFarm(self->farmScene_->Farm());
    }
    self->logger_->LogInformation("The seasonal room {Farm} is shown", farmId);
    co_return true;
}

// Gives the switch controller its callback into InitializeSeasonRoom. It holds the game weakly and
// answers false once the game is gone. As in the other methods here, weak_from_this needs a
// PlayGame already owned by a shared pointer; called earlier, it yields an empty pointer and the
// callback could never reach the game.
void PlayGame::FillSeasonalRoomServices(VistaraSwitchServices& services) {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    services.InitializeSeasonRoom = [weak](Engine::GameObject& room) {
        const auto self = weak.lock();
        return self && self->InitializeSeasonRoom(room);
    };
}

namespace {

// The player's segments among those that change a task's price.
std::vector<std::int32_t> PriceSegments(const std::shared_ptr<Segments::SegmentCollection>& segments) {
    std::vector<std::int32_t> ids;
    const auto query = segments ? segments->Query() : nullptr;
    if (query) {
        // Both ends of the range are included and the ids come out in ascending order: a player in
        // segments 71 and 73 gets {71, 73}. Without a collection or a query the list stays empty.
        for (std::int32_t id = 71; id <= 73; ++id) {
            if (query->Contains(id)) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

} // namespace

// Prepares the object of a room farm: finds or adds its room controller, fills the services, sets
// the controller up and starts its tasks. It returns false, with nothing changed, if the object
// has no FarmController or the game has no farm scene. It can run again on the same object,
// reusing the controller and its hint objects while building new services. The callbacks hold the
// game weakly, so a room that outlives it gets null, false or empty answers.
bool PlayGame::InitializeSeasonRoom(Engine::GameObject& room) {
    auto* farm = room.GetComponent<FarmController>();
    if (!farm || !farmScene_) {
        return false;
    }
    auto* controller = room.GetComponent<SeasonRoomController>();
    // Remembered for the end of the method: only a controller added here went through its enabling
    // without services.
    const bool added = controller == nullptr;
    if (added) {
        controller = room.AddComponent<SeasonRoomController>();
    }
    const std::shared_ptr<const FarmControllerServices> farmServices = farm->ControllerServices();
    auto services = std::make_shared<SeasonRoomServices>();
    services->Logger = context_.LoggerFactory->CreateLogger("SeasonRoom");
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    services->PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        return self ? self->player_.get() : nullptr;
    };
    services->Rooms = seasonalRooms_;
    services->InSeasonRoom = [weak] {
        const auto self = weak.lock();
        return self && self->gameManager_ && self->gameManager_->CurrentGameMode() == GameMode::SeasonRoom;
    };
    // True when the farm the player came from has no location that names this room, so the room is
    // being viewed from a farm it doesn't belong to. If one of that farm's locations names
    // "room_a", asking for "room_a" gives false and "room_b" gives true. With no data for the
    // previous farm the answer is false too.
    services->IsSeasonalView = [weak](const std::string& roomFarm) {
        const auto self = weak.lock();
        if (!self || !self->switchController_) {
            return false;
        }
        const FarmDataPtr previous = self->switchController_->GetFarmData(self->switchController_->PreviousFarmType());
        if (!previous) {
            return false;
        }
        for (const auto& location : previous->LocationsDataList()) {
            if (location && location->SeasonalViewName() == roomFarm) {
                return false;
            }
        }
        return true;
    };
    // The progress of the farm location the room belongs to, as it stood when the room was entered (the room's
    // own completed tasks are counted on top of it).
    std::optional<IntProgress> entryProgress;
    // Read once, while the switch controller still knows the farm that was left, and then captured
    // by value below, so later progress on that farm does not alter it. It stays empty if there is
    // no previous farm controller or no location names the room. If several locations do, the last
    // one counts.
    if (auto* previous =
            switchController_ ? dynamic_cast<FarmController*>(switchController_->PreviousFarmController()) : nullptr) {
        const FarmDataPtr data = switchController_->GetFarmData(previous->FarmType());
        for (const auto& location : data ? data->LocationsDataList() : std::vector<LocationDataPtr>{}) {
            if (location && location->SeasonalViewName() == farm->FarmType()) {
                entryProgress = previous->GetLocationProgress(location->LocationId(), true, true);
            }
        }
    }
    services->PreviousFarmProgress = [entryProgress] { return entryProgress; };
    services->Segments = [weak] {
        const auto self = weak.lock();
        return self ? PriceSegments(self->segments_) : std::vector<std::int32_t>{};
    };
    const TasksUtility* costs = farmServices ? farmServices->Costs : nullptr;
    // Falls back to the task's own shovel count when the farm has no cost calculator. The closure
    // keeps a plain pointer, so the Costs object has to outlive these services.
    services->ShovelCost = [costs](const TaskInfo& task) { return costs ? costs->ShovelCost(&task) : task.shovels; };
    services->TriggerPlacement = [weak](const std::string& placement) {
        if (const auto self = weak.lock(); self && self->placements_) {
            self->placements_->Invoke(placement);
        }
    };
    services->LogEvent = [weak](const std::string& name, const std::string& key, const std::string& value) {
        if (const auto self = weak.lock(); self && self->analytics_) {
            self->analytics_->LogEvent(name, {Analytics::AnalyticsParameter{key, value}});
        }
    };
    // Without farm services CallAfter keeps its default value.
    if (farmServices) {
        services->CallAfter = farmServices->CallAfter;
    }
    const Engine::ObjectPtr<Engine::GameObject> roomObject(&room);
    // Looks the task's spot up under the room at each call, inactive children included. The two
    // output arguments are written only when it returns true, so a caller must not read them after
    // false. The z coordinate is dropped, and moveCamera is false for a spot that carries no
    // HintTaskLocationObject.
    services->HintSpot = [roomObject](const std::string& taskId, Engine::Vector2& position, bool& moveCamera) {
        auto* holder = roomObject ? roomObject->GetComponentInChildren<HintTaskLocationsHolder>(true) : nullptr;
        Engine::Transform* spot = holder ? holder->GetHintTaskPosition(taskId) : nullptr;
        if (!spot) {
            return false;
        }
        const Engine::Vector3 at = spot->Position();
        position = {at.x, at.y};
        const auto* object = spot->GetGameObject()->GetComponent<HintTaskLocationObject>();
        moveCamera = object && object->MoveCameraToTask;
        return true;
    };
    services->AwardBundle = [weak](const std::shared_ptr<const SkuBundle>& bundle) {
        const auto self = weak.lock();
        if (self && self->player_ && bundle) {
            self->player_->UserInventory().Add(
                *bundle, "SeasonalRoom", "seasonal_room_end",
                Funnel::Create("SeasonalRoomFinished::AwardSkuReward", std::nullopt, std::nullopt),
                SkuTransactionFlags::None, 0);
        }
    };
    // Adds the HUD, popup, camera and reward callbacks to the same services, and so has to come
    // before Setup hands them to the controller.
    FillSeasonRoomScreens(*services, room);
    if (!controller->_hintItemsParent) {
        // The hint button over the task: the room places, shows and hides it; the room's "Hint" line on the UI
        // follows it.
        Engine::GameObject* items = Engine::GameObject::Create("HintItems", &room);
        controller->_hintItemsParent.Reset(items);
        controller->_hintTaskButtonGO.Reset(Engine::GameObject::Create("HintTaskButton", items));
    }
    services->SwitchToVistara = [weak](bool runInApps) {
        if (const auto self = weak.lock(); self && self->gameManager_) {
            self->gameManager_->GameModeTransition(GameMode::Vistara, true, {}, runInApps);
        }
    };
    // The room's camera takes the setting of the location it shows (the room scene's LocationCameraSettings).
    const auto* locationCameras = room.GetComponentInChildren<LocationCameraSettings>(true);
    // Wraps the farm for the room controller. A room without camera settings passes an empty list,
    // and one without a PinchZoom ignores the settings it is given.
    auto roomFarm = std::make_shared<FarmControllerRoomFarm>(
        *farm, farmScene_->SharedContent().get(), farmServices ? farmServices->Rules : nullptr,
        locationCameras ? locationCameras->locations : std::vector<std::shared_ptr<FarmCameraSettings>>{},
        [roomObject](std::shared_ptr<FarmCameraSettings> settings) {
            if (auto* zoom = roomObject ? roomObject->GetComponentInChildren<PinchZoom>(true) : nullptr) {
                zoom->SetCameraSettings(std::move(settings));
            }
        });
    // Setup comes before everything below that makes the controller work: ContinueVistara may
    // bring up tasks it should hear of, and InitSeasonRoomTasks needs the farm and services given
    // here.
    controller->Setup(roomFarm, services);
    // Both conditions are needed: a room with open tasks must not be advanced again, and a
    // completed one has no tasks left to bring up.
    if (player_ && !player_->HasAvailableTasks(farm->FarmType()) && !player_->IsFarmCompleted(farm->FarmType())) {
        // The room's first tasks, when its opening came and went before the room scene listened.
        farm->ContinueVistara();
    }
    controller->InitSeasonRoomTasks();
    if (added && controller->IsActiveAndEnabled()) {
        // The component was enabled as it was added, before it had its services: enabled again now, it takes
        // the HUD's task button presses, shows its info button and sets the play button.
        controller->SetEnabled(false);
        controller->SetEnabled(true);
    }
    return true;
}

// Returns the room's controller only when the game mode is SeasonRoom and the seasonal room is
// also the switch controller's current farm. Checking both keeps callers from getting a room that
// is loaded but not shown, for example while a switch is under way and only one of the two has
// changed.
SeasonRoomController* PlayGame::CurrentSeasonRoom() const {
    if (!gameManager_ || gameManager_->CurrentGameMode() != GameMode::SeasonRoom || !switchController_) {
        return nullptr;
    }
    auto* room = Engine::KindCast<FarmController>(switchController_->SeasonalRoom());
    if (!room || switchController_->CurrentFarmController() != switchController_->SeasonalRoom()) {
        return nullptr;
    }
    return room->GetGameObject()->GetComponent<SeasonRoomController>();
}

// Finds or creates the entry object for the farm on show, and returns null in any mode but
// Vistara, on a seasonal farm, or on a farm whose locations name no room. The view's source calls
// it whenever it wants the entry, so the object is created on first demand and then reused.
EnterSeasonalRoomController* PlayGame::CurrentRoomEntry() {
    if (!switchController_ || !gameManager_ || gameManager_->CurrentGameMode() != GameMode::Vistara) {
        return nullptr;
    }
    auto* farm = Engine::KindCast<FarmController>(switchController_->CurrentFarmController());
    if (!farm || farm->isSeasonal) {
        return nullptr;
    }
    // As every way into a room, the entry waits for the rooms' level (the entry ties the room to the farm as its
    // active room, which changes the lobby's task button).
    if (!player_ || (seasonalRooms_ && player_->LastLevelWon() < seasonalRooms_->MinLevel())) {
        return nullptr;
    }
    Engine::GameObject* farmObject = farm->GetGameObject();
    // The farm type alone is not enough to reuse the entry: if the same farm has been built again
    // on another object, the parent differs and a new entry is made there.
    if (roomEntry_ && roomEntryFarm_ == farm->FarmType() && roomEntry_->Parent() == farmObject) {
        return roomEntry_->GetComponent<EnterSeasonalRoomController>();
    }
    roomEntry_.Reset(nullptr);
    roomEntryFarm_ = farm->FarmType();
    const FarmDataPtr data = switchController_->GetFarmData(farm->FarmType());
    std::string room;
    // If several locations name a room, the last one in the list is used.
    for (const auto& location : data ? data->LocationsDataList() : std::vector<LocationDataPtr>{}) {
        if (location && !location->SeasonalViewName().empty()) {
            room = location->SeasonalViewName();
        }
    }
    if (room.empty()) {
        return nullptr;
    }
    // The room is over from the batch after the farm's last one (or once the farm is completed).
    std::int32_t lastBatch = 0;
    if (TasksInfoData* tasks = farm->TaskGroupsC()) {
        if (const auto batches = tasks->GetAllBatchIdsSorted(); batches && !batches->empty()) {
            lastBatch = batches->back();
        }
    }
    Engine::GameObject* go = Engine::GameObject::Create("SeasonalRoomEntry", farmObject);
    // Kept inactive until the room id, batch id and services are set, so that the component is not
    // enabled before it has what it works with.
    go->SetActive(false);
    auto* entry = go->AddComponent<EnterSeasonalRoomController>();
    entry->_roomIdToEnter = room;
    // With sorted batches 1 to 12 this gives 13. A farm without batches gives 1, as lastBatch
    // stays 0.
    entry->_nextAfterSeasonalTaskBatchId = lastBatch + 1;
    auto services = std::make_shared<EnterSeasonalRoomServices>();
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    services->PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        return self ? self->player_.get() : nullptr;
    };
    services->Rooms = seasonalRooms_;
    services->Placements = placements_.get();
    // The parameters are optional here but not in the game manager's call, so null becomes an
    // empty list.
    services->MoveToSeasonalRoom = [weak](const std::string& farmId, bool navigation,
                                          const std::vector<Analytics::AnalyticsParameter>* parameters) {
        if (const auto self = weak.lock(); self && self->gameManager_) {
            self->gameManager_->MoveToSeasonalRoom(
                farmId, navigation, parameters ? *parameters : std::vector<Analytics::AnalyticsParameter>{});
        }
    };
    entry->SetServices(std::move(services));
    go->SetActive(true);
    roomEntry_.Reset(go);
    return entry;
}

// Builds the view that shows the entry's and the room's lines, and does nothing without a UI root.
// The view gets getters instead of pointers, so it follows changes of farm and mode. The screens'
// services, however, are passed once, as they are now: CreateSeasonalScreens has to run first for
// the view to receive them.
void PlayGame::CreateSeasonalRoomView() {
    if (!uiRoot_) {
        return;
    }
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    SeasonalRoomViewSource source;
    source.Entry = [weak]() -> EnterSeasonalRoomController* {
        const auto self = weak.lock();
        return self ? self->CurrentRoomEntry() : nullptr;
    };
    source.Room = [weak]() -> SeasonRoomController* {
        const auto self = weak.lock();
        return self ? self->CurrentSeasonRoom() : nullptr;
    };
    source.BackToFarm = [weak] {
        const auto self = weak.lock();
        if (!self || !self->gameManager_) {
            return;
        }
        // Read before the transition, because CurrentSeasonRoom answers only while the mode is
        // still SeasonRoom. The last argument is then true only for a room seen in seasonal view.
        SeasonRoomController* room = self->CurrentSeasonRoom();
        self->gameManager_->GameModeTransition(GameMode::Vistara, true, {}, room && room->IsSeasonalView());
    };
    seasonalRoomView_.Reset(SeasonalRoomView::Build(uiRoot_.Get(), std::move(source),
                                                    seasonalScreens_ ? seasonalScreens_->Services() : nullptr));
}

} // namespace Corvella::App
