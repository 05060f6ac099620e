/*
 * Shows or hides a lobby button's content on enable, by matching the current game mode against the
 * button's flags. All buttons share one weakly held mode source, which has to be installed before
 * a button is enabled, because the answer is taken at that moment and a later mode change does not
 * refresh it here.
 */
#include "ui/widgets/BaseLobbyButtonController.h"

namespace Corvella::Widgets {

namespace {

std::weak_ptr<const ILobbyButtonGameModes>& InstalledModes() {
    static std::weak_ptr<const ILobbyButtonGameModes> modes;
    return modes;
}

} // namespace

void BaseLobbyButtonController::InstallGameModes(std::weak_ptr<const ILobbyButtonGameModes> modes) {
    InstalledModes() = std::move(modes);
}

bool BaseLobbyButtonController::IsEnabledInCurrentGameMode() const {
    // The lock keeps the source alive through the switch; an expired or never installed source
    // reads as disabled.
    const auto modes = InstalledModes().lock();
    if (!modes) {
        return false;
    }
    switch (modes->CurrentMode()) {
    case LobbyButtonMode::Vistara:
        return isEnabledInVistaraMode;
    case LobbyButtonMode::Word:
        return isEnabledInWordGame;
    case LobbyButtonMode::SeasonRoom:
        return isEnabledInSeasonRooms;
    default:
        return false;
    }
}

void BaseLobbyButtonController::EnableContent(bool state) {
    if (Engine::GameObject* shown = content.Get()) {
        shown->SetActive(state);
    }
}

void BaseLobbyButtonController::OnEnable() {
    if (content) {
        EnableContent(IsEnabledInCurrentGameMode());
    }
}

void BaseLobbyButtonController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    content.Reset(map.Remap(content.Get()));
}

} // namespace Corvella::Widgets
