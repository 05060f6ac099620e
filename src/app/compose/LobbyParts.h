#pragma once

// The lobby's own objects (LobbyInstaller.cpp), shared by the files that build its parts: the lobby's services over
// the game (LobbyServicesOfGame.cpp) and its play and daily puzzle buttons (LobbyPlayButton.cpp).
//
// Main thread only.

#include "app/GameContext.h"
#include "app/compose/ILobby.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace Corvella::Tillora {
class ISettingsScreen;
class UISkuCounter;
class FarmChangableText;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GamePlacementRegistrations;
class PlayGame;

class GameLobby final : public ILobby, public std::enable_shared_from_this<GameLobby> {
public:
    GameLobby(GameContext facts, std::weak_ptr<PlayGame> game, std::shared_ptr<Logging::ILogger> logger);

    // Builds the lobby layout under the UI root and puts the lobby's parts on it; `registrations`: where the play
    // button's placement rows go (null: none).
    void Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations);
    // Lets go of what the lobby follows (the game manager's switches, the farm's loads).
    void Release();

    LobbyScreen* Screen() const override { return screen_.Get(); }
    Tillora::LobbyServices Services() override;
    Tillora::UIVistaraHUD* Hud() const override { return hud_.Get(); }
    Tillora::VistaraUIController* FarmUi() const override { return farmUi_.Get(); }
    void Refresh(bool afterLevel) override;
    void ApplyBottomBarRule() override;
    bool OpenFarmMap(Popups::PopupEventDataPtr eventData = nullptr) override;
    void CloseFarmMap() override;
    bool IsFarmMapOpen() const override;
    void ConnectTasks(LobbyTasksView& tasks) override;

    // The settings popup the lobby opens (the account's logging stand-in).
    const std::shared_ptr<Tillora::ISettingsScreen>& Settings() const { return settings_; }
    const std::shared_ptr<Logging::ILogger>& Logger() const { return logger_; }

private:
    void BuildParts(LobbyScreen& screen, const Tillora::LobbyServices& services);
    void BuildPlayButton(LobbyScreen& screen, GamePlacementRegistrations* registrations);
    void BuildDailyWordButton(LobbyScreen& screen);
    void BuildOpeningScreen(Engine::GameObject& lobbyGo);
    // The farm's idle hint hand over the lobby (LobbyIdleHint.cpp).
    void AttachIdleHint(Engine::GameObject& lobbyGo);

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::filesystem::path layouts_;
    nlohmann::json layout_;
    Engine::ObjectPtr<LobbyScreen> screen_;
    Engine::ObjectPtr<Tillora::UIVistaraHUD> hud_;
    Engine::ObjectPtr<Tillora::VistaraUIController> farmUi_;
    Engine::ObjectPtr<Tillora::UISkuCounter> coins_;
    // The farm's name on the lobby's sign, written by the farm on screen.
    Engine::ObjectPtr<Tillora::FarmChangableText> farmName_;
    EventSubscription farmLoaded_;
    EventSubscription playButtonModeChanged_;
    std::shared_ptr<Tillora::ISettingsScreen> settings_;
};

} // namespace Corvella::App
