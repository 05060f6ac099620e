// The seasonal room's pieces beyond its scene: the seasonal popups listed on the game's popup manager (the one
// popup actions show through), and what the room scene reaches of the game's screens: the room's HUD controls,
// the room tasks popup queued as an action after a completed task, the room camera's flight to a task, the
// reward popup of the room's end and the choose-task popup once back on the farm.

#include "app/PlayGame.h"
#include "app/compose/ILobbyTasks.h"

#include "app/SeasonalScreens.h"

#include "farm/camera/PinchZoom.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "tasks/lobby/ChooseTaskAction.h"
#include "tasks/seasonal/SeasonalRoomTaskPopupAction.h"

#include "placements/PlacementCollection.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/common/Funnel.h"

namespace Corvella::App {

using namespace Tillora;

std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::WithSeasonalPopups(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)> more) {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    return [weak, more = std::move(more)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        if (more) {
            more(loader, listed);
        }
        // The popups read the seasonal screens' services when they are built (the screens come after the
        // popup manager).
        SeasonalScreens::RegisterPopups(loader, listed, [weak]() -> std::shared_ptr<const SeasonalServices> {
            const auto self = weak.lock();
            return self && self->seasonalScreens_ ? self->seasonalScreens_->Services() : nullptr;
        });
    };
}

void PlayGame::FillSeasonRoomScreens(SeasonRoomServices& services, Engine::GameObject& room) {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    services.Hud = [weak]() -> SeasonRoomHud* {
        const auto self = weak.lock();
        return self && self->seasonalRoomView_ ? self->seasonalRoomView_->Hud() : nullptr;
    };
    services.OpenTasksPopup = [weak](SeasonalRoomTaskPopupRequest request) {
        const auto self = weak.lock();
        if (!self || !self->placements_) {
            return;
        }
        auto inData = std::make_shared<SeasonalRoomTaskPopupInData>(std::move(request.Action), request.Progress);
        const std::shared_ptr<const SeasonalServices> seasonal =
            self->seasonalScreens_ ? self->seasonalScreens_->Services() : nullptr;
        self->placements_->InvokeImmediate(std::make_shared<SeasonalRoomTaskPopupAction>(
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
    services.ShowReward = [weak](const std::shared_ptr<const SkuBundle>& bundle, std::function<void()> closed) {
        const auto self = weak.lock();
        if (self) {
            self->logger_->LogInformation("The seasonal room's reward of {Count} items is awarded",
                                          bundle ? bundle->Count() : 0);
        }
        if (!self || !self->placements_ || !bundle || bundle->IsEmpty()) {
            if (closed) {
                closed();
            }
            return;
        }
        auto action = std::make_shared<Presentation::SkuBundleRewardAction>(
            *bundle, nullptr, Funnel::Create("SeasonRoomController", std::nullopt, std::nullopt),
            "Seasonal room completed", "", false, 0.0f, 0.0f);
        self->placements_->InvokeImmediate(std::move(action), [closed = std::move(closed)](bool) {
            if (closed) {
                closed();
            }
        });
    };
    services.QueueChooseTask = [weak] {
        const auto self = weak.lock();
        if (!self || !self->placements_) {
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
        self->placements_->InvokeImmediate(std::make_shared<ChooseTaskAction>(
            nullptr, nullptr, funnel, std::make_shared<ChooseTaskInData>(funnel, true, false, nullptr)));
    };
}

} // namespace Corvella::App
