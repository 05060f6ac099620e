/*
 * Gates and frames one showing of the task tab. The static check weighs the farm screen, the open
 * task, its price and the seasonal room without needing an instance. An instance switches the
 * lobby icons off when built and, once the popup has closed, may send the sequence-ended message.
 * The icons hook and the messenger are tested before use.
 */
#include "tasks/lobby/ChooseTaskAction.h"

#include "player/profile/Player.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

// The base is built first and gets a copy of the funnel, so the member can then take the parameter
// by move.
ChooseTaskAction::ChooseTaskAction(std::shared_ptr<const LobbyServices> services, std::shared_ptr<Placement> placement,
                                   FunnelPtr funnel, std::shared_ptr<ChooseTaskInData> inData)
    : PopupAction(Popups::PopupID::choose_tasks_popup, std::move(inData), std::move(placement), funnel, false),
      services_(std::move(services)), funnel_(std::move(funnel)) {
    if (services_ && services_->SetTaskTabLobbyIconsState) {
        services_->SetTaskTabLobbyIconsState(false);
    }
}

bool ChooseTaskAction::IsTaskAvailable(const LobbyServices& services, bool& showShovels) {
    showShovels = false;
    if (!services.FarmScreenFree()) {
        return false;
    }
    const LobbyServices::TaskPtr task = services.NextOpenTask();
    if (!task) {
        return false;
    }
    const Player* player = services.PlayerOrNull();
    const std::int64_t shovels = player != nullptr ? player->Shovels() : 0;
    // The price the purchase takes, so that the tab and the purchase agree when the cost table changes it.
    const std::int32_t cost = services.ShovelCost(task.get());
    // With 3 shovels against a cost of 5 the tab needs a video to open, and showShovels stays
    // false; with 5 shovels it is true.
    if (shovels < cost && !services.Has(services.CanShowVideoForTask, task->name)) {
        return false;
    }
    if (services.SeasonalRoomActive()) {
        return false;
    }
    showShovels = shovels >= cost;
    return true;
}

void ChooseTaskAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // Out-data of another type, or none, casts to null and sends nothing.
    const auto out = std::dynamic_pointer_cast<ChooseTaskOutData>(outData);
    if (out && out->ShowLocationCompleted && services_ && services_->Messenger) {
        MessengerExtensions::Send(*services_->Messenger, VistaraLocationCompleteSequenceEndedMessage(funnel_));
    }
}

} // namespace Corvella::Tillora
