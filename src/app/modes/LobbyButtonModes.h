#pragma once

// The game manager's answer to the lobby buttons: the current game mode (none once the game manager is gone).

#include "app/modes/GameManager.h"

#include "ui/widgets/LobbyButtonGameModes.h"

#include <memory>

namespace Corvella::App::Modes {

class LobbyButtonModes final : public Widgets::ILobbyButtonGameModes {
public:
    explicit LobbyButtonModes(std::weak_ptr<const GameManager> gameManager) : gameManager_(std::move(gameManager)) {}

    Widgets::LobbyButtonMode CurrentMode() const override {
        const auto manager = gameManager_.lock();
        if (!manager) {
            return Widgets::LobbyButtonMode::Other;
        }
        switch (manager->CurrentGameMode()) {
        case GameMode::Vistara:
            return Widgets::LobbyButtonMode::Vistara;
        case GameMode::Word:
            return Widgets::LobbyButtonMode::Word;
        case GameMode::SeasonRoom:
            return Widgets::LobbyButtonMode::SeasonRoom;
        default:
            return Widgets::LobbyButtonMode::Other;
        }
    }

private:
    std::weak_ptr<const GameManager> gameManager_;
};

} // namespace Corvella::App::Modes
