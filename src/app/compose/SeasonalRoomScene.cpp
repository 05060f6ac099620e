// The room scene set on the room farm's object once the farm switch has loaded it: its services over the game (the
// player, the rooms, the farm it was entered from, the task prices, the placements, the award), its camera, and what
// it reaches of the game's screens: the room's HUD controls, the room tasks popup queued as an action after a
// completed task, the room camera's flight to a task, the reward popup of the room's end and the choose-task popup
// once back on the farm.

#include "app/compose/SeasonalRoomParts.h"

#include "app/compose/ILobbyTasks.h"

#include "app/FarmScene.h"
#include "app/PlayGame.h"
#include "app/SeasonalScreens.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"

#include "analytics/IAnalyticsProvider.h"
#include "farm/camera/LocationCameraSettings.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/seasonal/FarmControllerRoomFarm.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "tasks/lobby/ChooseTaskAction.h"
#include "tasks/model/TasksUtility.h"
#include "tasks/seasonal/SeasonalRoomTaskPopupAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "player/skus/SkuBundle.h"

#include "platform/engine/Transform.h"

#include "framework/common/Funnel.h"

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The player's segments among those that change a task's price.
std::vector<std::int32_t> PriceSegments(const std::shared_ptr<Segments::SegmentCollection>& segments) {
    std::vector<std::int32_t> ids;
    const auto query = segments ? segments->Query() : nullptr;
    if (query) {
        for (std::int32_t id = 71; id <= 73; ++id) {
            if (query->Contains(id)) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

} // namespace

bool GameSeasonalRooms::InitializeRoom(Engine::GameObject& room) {
    const auto game = game_.lock();
    FarmScene* scene = game ? FoundFarmScene() : nullptr;
    auto* farm = room.GetComponent<FarmController>();
    if (!farm || !scene) {
        return false;
    }
    auto* controller = room.GetComponent<SeasonRoomController>();
    const bool added = controller == nullptr;
    if (added) {
        controller = room.AddComponent<SeasonRoomController>();
    }
    const std::shared_ptr<const FarmControllerServices> farmServices = farm->ControllerServices();
    auto services = std::make_shared<SeasonRoomServices>();
    services->Logger = facts_.LoggerFactory->CreateLogger("SeasonRoom");
    const std::weak_ptr<PlayGame> weak = game_;
    services->PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        return self ? self->Data()->Profile().get() : nullptr;
    };
    services->Rooms = rooms_;
    services->InSeasonRoom = [weak] {
        const auto self = weak.lock();
        return self && self->ManagerSide()->Manager() &&
               self->ManagerSide()->Manager()->CurrentGameMode() == GameMode::SeasonRoom;
    };
    services->IsSeasonalView = [weak](const std::string& roomFarm) {
        const auto self = weak.lock();
        const auto& switcher = self ? FoundFarmSwitch() : nullptr;
        if (!switcher) {
            return false;
        }
        const FarmDataPtr previous = switcher->GetFarmData(switcher->PreviousFarmType());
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
    const auto& switcher = FoundFarmSwitch();
    if (auto* previous = switcher ? dynamic_cast<FarmController*>(switcher->PreviousFarmController()) : nullptr) {
        const FarmDataPtr data = switcher->GetFarmData(previous->FarmType());
        for (const auto& location : data ? data->LocationsDataList() : std::vector<LocationDataPtr>{}) {
            if (location && location->SeasonalViewName() == farm->FarmType()) {
                entryProgress = previous->GetLocationProgress(location->LocationId(), true, true);
            }
        }
    }
    services->PreviousFarmProgress = [entryProgress] { return entryProgress; };
    services->Segments = [weak] {
        const auto self = weak.lock();
        return self ? PriceSegments(self->Data()->Segments()) : std::vector<std::int32_t>{};
    };
    const TasksUtility* costs = farmServices ? farmServices->Costs : nullptr;
    services->ShovelCost = [costs](const TaskInfo& task) { return costs ? costs->ShovelCost(&task) : task.shovels; };
    services->TriggerPlacement = [weak](const std::string& placement) {
        if (const auto self = weak.lock(); self && self->Data()->Placements()) {
            self->Data()->Placements()->Invoke(placement);
        }
    };
    services->LogEvent = [weak](const std::string& name, const std::string& key, const std::string& value) {
        if (const auto self = weak.lock(); self && self->Data()->Analytics()) {
            self->Data()->Analytics()->LogEvent(name, {Analytics::AnalyticsParameter{key, value}});
        }
    };
    if (farmServices) {
        services->CallAfter = farmServices->CallAfter;
    }
    const Engine::ObjectPtr<Engine::GameObject> roomObject(&room);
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
        if (self && self->Data()->Profile() && bundle) {
            self->Data()->Profile()->UserInventory().Add(
                *bundle, "SeasonalRoom", "seasonal_room_end",
                Funnel::Create("SeasonalRoomFinished::AwardSkuReward", std::nullopt, std::nullopt),
                SkuTransactionFlags::None, 0);
        }
    };
    FillRoomScreens(*services, room);
    if (!controller->_hintItemsParent) {
        // The hint button over the task: the room places, shows and hides it; the room's "Hint" line on the UI
        // follows it.
        Engine::GameObject* items = Engine::GameObject::Create("HintItems", &room);
        controller->_hintItemsParent.Reset(items);
        controller->_hintTaskButtonGO.Reset(Engine::GameObject::Create("HintTaskButton", items));
    }
    services->SwitchToVistara = [weak](bool runInApps) {
        if (const auto self = weak.lock(); self && self->ManagerSide()->Manager()) {
            self->ManagerSide()->Manager()->GameModeTransition(GameMode::Vistara, true, {}, runInApps);
        }
    };
    // The room's camera takes the setting of the location it shows (the room scene's LocationCameraSettings).
    const auto* locationCameras = room.GetComponentInChildren<LocationCameraSettings>(true);
    auto roomFarm = std::make_shared<FarmControllerRoomFarm>(
        *farm, scene->SharedContent().get(), farmServices ? farmServices->Rules : nullptr,
        locationCameras ? locationCameras->locations : std::vector<std::shared_ptr<FarmCameraSettings>>{},
        [roomObject](std::shared_ptr<FarmCameraSettings> settings) {
            if (auto* zoom = roomObject ? roomObject->GetComponentInChildren<PinchZoom>(true) : nullptr) {
                zoom->SetCameraSettings(std::move(settings));
            }
        });
    controller->Setup(roomFarm, services);
    const auto& player = game->Data()->Profile();
    if (player && !player->HasAvailableTasks(farm->FarmType()) && !player->IsFarmCompleted(farm->FarmType())) {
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

void GameSeasonalRooms::FillRoomScreens(SeasonRoomServices& services, Engine::GameObject& room) {
    const std::weak_ptr<GameSeasonalRooms> weak = weak_from_this();
    const std::weak_ptr<PlayGame> game = game_;
    services.Hud = [weak]() -> SeasonRoomHud* {
        const auto self = weak.lock();
        return self && self->view_ ? self->view_->Hud() : nullptr;
    };
    services.OpenTasksPopup = [weak, game](SeasonalRoomTaskPopupRequest request) {
        const auto self = weak.lock();
        const auto owner = game.lock();
        if (!self || !owner || !owner->Data()->Placements()) {
            return;
        }
        auto inData = std::make_shared<SeasonalRoomTaskPopupInData>(std::move(request.Action), request.Progress);
        const std::shared_ptr<const SeasonalServices> seasonal = self->screens_ ? self->screens_->Services() : nullptr;
        owner->Data()->Placements()->InvokeImmediate(std::make_shared<SeasonalRoomTaskPopupAction>(
            nullptr, Funnel::Create("SeasonRoomController", std::nullopt, std::nullopt), std::move(inData),
            seasonal ? seasonal->SetTaskTabLobbyIconsState : std::function<void(bool)>{}));
    };
    services.IsTasksPopupActive = [] {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->HasActivePopup(Popups::PopupID::seasonal_room_tasks_popup);
    };
    services.HideTasksPopup = [] {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->HidePopupByID(Popups::PopupID::seasonal_room_tasks_popup, true);
        }
    };

    // The room's own camera: a flight to the task, a jump, and its pan stopped.
    const Engine::ObjectPtr<Engine::GameObject> roomObject(&room);
    const auto camera = [roomObject]() -> PinchZoom* {
        return roomObject ? roomObject->GetComponentInChildren<PinchZoom>(true) : nullptr;
    };
    services.MoveCameraTo = [camera](Engine::Vector2 point, float seconds) {
        if (PinchZoom* zoom = camera()) {
            zoom->MoveCameraTo(point, seconds);
        }
    };
    services.SetCameraPosition = [camera](Engine::Vector2 point) {
        if (PinchZoom* zoom = camera()) {
            zoom->SetCameraPosition(point.x, point.y);
        }
    };
    services.StopCameraPan = [camera] {
        if (PinchZoom* zoom = camera()) {
            zoom->StopCameraPan();
        }
    };

    // The award (already added to the inventory) is shown in the game's reward popup with its follow-ups (a won
    // tile style, stamps); the room goes on once that queue has ended, or at once without a reward or a queue.
    services.ShowReward = [weak, game](const std::shared_ptr<const SkuBundle>& bundle, std::function<void()> closed) {
        const auto self = weak.lock();
        const auto owner = self ? game.lock() : nullptr;
        if (owner) {
            self->logger_->LogInformation("The seasonal room's reward of {Count} items is awarded",
                                          bundle ? bundle->Count() : 0);
        }
        if (!owner || !owner->Data()->Placements() || !bundle || bundle->IsEmpty()) {
            if (closed) {
                closed();
            }
            return;
        }
        auto action = std::make_shared<Presentation::SkuBundleRewardAction>(
            *bundle, nullptr, Funnel::Create("SeasonRoomController", std::nullopt, std::nullopt),
            "Seasonal room completed", "", false, 0.0f, 0.0f);
        owner->Data()->Placements()->InvokeImmediate(std::move(action), [closed = std::move(closed)](bool) {
            if (closed) {
                closed();
            }
        });
    };
    services.QueueChooseTask = [game] {
        const auto owner = game.lock();
        if (!owner || !owner->Data()->Placements()) {
            return;
        }
        // The lobby's task tab, when it may open now.
        bool showShovels = false;
        const auto lobbyTasks = FindLobbyTasks();
        const auto lobby = lobbyTasks ? lobbyTasks->Services() : nullptr;
        if (!lobby || !ChooseTaskAction::IsTaskAvailable(*lobby, showShovels)) {
            return;
        }
        const FunnelPtr funnel = Funnel::Create("SeasonalRoomFinished::MoveBackToFarm", std::nullopt, std::nullopt);
        owner->Data()->Placements()->InvokeImmediate(std::make_shared<ChooseTaskAction>(
            nullptr, nullptr, funnel, std::make_shared<ChooseTaskInData>(funnel, true, false, nullptr)));
    };
}

} // namespace Corvella::App
