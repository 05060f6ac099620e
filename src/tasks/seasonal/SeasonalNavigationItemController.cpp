/*
 * Connects one tile view to its room, farm and services. Initialize stores the data, subscribes to
 * the view's events, hands the data on, starts the icon load and refreshes; later UpdateState
 * calls only repeat the refresh. A press goes from the view's event to a handler here, which logs
 * it and, for enter, closes the popups and starts the move. SetServices has to come before
 * Initialize, because the view and the icon loader receive the services there.
 */
#include "tasks/seasonal/SeasonalNavigationItemController.h"

namespace Corvella::Tillora {

// Only the base and the services are copied. Room, farm, sprite and subscriptions start empty, so
// a copy needs its own Initialize.
SeasonalNavigationItemController::SeasonalNavigationItemController(const SeasonalNavigationItemController& other)
    : FeatureController(other), services_(other.services_) {}

std::shared_ptr<SeasonalRoomsFeature> SeasonalNavigationItemController::InitFeature() {
    SetUpdateInterval(5.0f);
    return services_ ? services_->FeatureOrNull() : nullptr;
}

void SeasonalNavigationItemController::Initialize(FarmDataPtr seasonalRoomFarmData,
                                                  std::shared_ptr<const SeasonalRoom> seasonalRoom) {
    // Stored before the view check, so the getters and the completion queries work even when there
    // is no view.
    _seasonalRoomItem = std::move(seasonalRoom);
    _seasonalRoomFarmData = std::move(seasonalRoomFarmData);
    Seasonal::SeasonalNavigationItemUI* view = View();
    if (view == nullptr) {
        return;
    }
    // The callbacks hold an ObjectPtr and test it on each call, so a press that arrives after this
    // controller is gone does nothing.
    const Engine::ObjectPtr<SeasonalNavigationItemController> self(this);
    pressed_ = view->Pressed.Subscribe([self](const std::string& id) {
        if (SeasonalNavigationItemController* tile = self.Get()) {
            tile->OnClickEnterSeasonalRoom(id);
        }
    });
    giftClicked_ = view->GiftTooltipClicked.Subscribe([self](const std::string& id) {
        if (SeasonalNavigationItemController* tile = self.Get()) {
            tile->OnClickGiftTooltip(id);
        }
    });
    // The view needs its room before UpdateState, since its refresh returns at once without one.
    view->Initialize(services_, _seasonalRoomFarmData, _seasonalRoomItem);
    PreloadIcon();
    UpdateState();
}

bool SeasonalNavigationItemController::IsCurrentSeasonalCompleted() const {
    return services_ && _seasonalRoomFarmData && services_->IsFarmCompleted(_seasonalRoomFarmData->FarmStringType());
}

// A missing service, farm or callback also reads as 0, so callers cannot tell it from a farm with
// no completed task.
std::int32_t SeasonalNavigationItemController::GetCurrentFarmCompletedTasksCount() const {
    if (!services_ || !_seasonalRoomFarmData || !services_->Lobby.Farms.CompletedTasksCount) {
        return 0;
    }
    return services_->Lobby.Farms.CompletedTasksCount(_seasonalRoomFarmData->FarmStringType());
}

void SeasonalNavigationItemController::UpdateState() {
    if (Seasonal::SeasonalNavigationItemUI* view = View()) {
        view->UpdateSeasonalItemView();
    }
}

void SeasonalNavigationItemController::PreloadIcon() {
    if (!_seasonalRoomItem) {
        return;
    }
    const Engine::ObjectPtr<SeasonalNavigationItemController> self(this);
    _seasonalRoomSprite.Load(services_, "seasonal_sprite", _seasonalRoomItem->LargeIconUrl(),
                             [self](const std::string& sprite) {
                                 SeasonalNavigationItemController* tile = self.Get();
                                 if (tile == nullptr || tile->View() == nullptr) {
                                     return false;
                                 }
                                 // This only stores the sprite name. The image changes on the next
                                 // UpdateSeasonalItemView, so a late icon appears with the next
                                 // refresh.
                                 tile->View()->SetupIcon(sprite);
                                 return true;
                             },
                             {});
}

void SeasonalNavigationItemController::OnClickEnterSeasonalRoom(const std::string& seasonalRoomId) {
    if (!services_) {
        return;
    }
    // The stored room's farm id is used for the event only; the move below takes the id that came
    // with the press.
    const std::string farm = _seasonalRoomItem ? _seasonalRoomItem->FarmId() : seasonalRoomId;
    services_->LogEvent("map_enter_clicked", {{"type", std::string("seasonals")},
                                              {"farm_name_entered", std::string("null")},
                                              {"seasonal_name", farm},
                                              {"is_completed", services_->IsFarmCompleted(farm)}});
    if (services_->Lobby.Popups.ForceCloseAll) {
        services_->Lobby.Popups.ForceCloseAll();
    }
    if (services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(seasonalRoomId, true, {});
    }
}

void SeasonalNavigationItemController::OnClickGiftTooltip(const std::string&) {
    if (services_) {
        services_->LogEvent("map_tooltip_shown",
                            {{"type", std::string("seasonals")},
                             {"seasonal_name", _seasonalRoomItem ? _seasonalRoomItem->FarmId() : std::string()}});
    }
}

void SeasonalNavigationItemController::OnDestroy() {
    FeatureController::OnDestroy();
    pressed_.Dispose();
    giftClicked_.Dispose();
    _seasonalRoomSprite.Release();
}

} // namespace Corvella::Tillora
