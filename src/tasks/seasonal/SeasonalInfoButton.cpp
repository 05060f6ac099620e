/*
 * Handles taps on the info button and switches its content on and off. Awake connects the button
 * to OnClick, which asks for a connection first and then looks up the room whose message it runs.
 * OnEnable and outside callers both set the visibility through EnableContent.
 */
#include "tasks/seasonal/SeasonalInfoButton.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

SeasonalInfoButton::SeasonalInfoButton(const SeasonalInfoButton& other)
    : SeasonalLobbyButton(other), _seasonRoomInfoButton(other._seasonRoomInfoButton), _content(other._content) {}

// The copy constructor leaves both pointers on the source's objects; here they are moved to their
// counterparts in the clone.
void SeasonalInfoButton::OnCloned(const Engine::CloneMap& map) {
    SeasonalLobbyButton::OnCloned(map);
    _seasonRoomInfoButton.Reset(map.Remap(_seasonRoomInfoButton.Get()));
    _content.Reset(map.Remap(_content.Get()));
}

void SeasonalInfoButton::Awake() {
    // The listener holds an object pointer instead of a bare `this`, so a click after the button
    // is destroyed does nothing.
    const Engine::ObjectPtr<SeasonalInfoButton> self(this);
    Widgets::UISafeTool::AddListenerToButton(_seasonRoomInfoButton.Get(), [self] {
        if (SeasonalInfoButton* button = self.Get()) {
            button->OnClick();
        }
    });
}

void SeasonalInfoButton::OnEnable() {
    if (services_ && services_->Mode() == GameMode::Vistara) {
        EnableContent(false);
    }
}

void SeasonalInfoButton::EnableContent(bool enabled) {
    Widgets::UISafeTool::SetSceneItemActive(_content.Get(), enabled);
}

void SeasonalInfoButton::OnClick() {
    if (!services_) {
        return;
    }
    // A missing IsOnline function counts as being online.
    if (services_->Lobby.IsOnline && !services_->Lobby.IsOnline()) {
        if (services_->ShowNoInternet) {
            services_->ShowNoInternet();
        }
        return;
    }
    const auto feature = services_->FeatureOrNull();
    const SeasonalRoomPtr room = feature ? feature->GetSeasonalRoomItemByFarmId(services_->RoomFarmId()) : nullptr;
    // Without a feature, a room for the farm or a message runner the tap has no effect.
    if (room && services_->RunInAppMessage) {
        services_->RunInAppMessage(std::to_string(room->InfoInappId()));
    }
}

} // namespace Corvella::Tillora
