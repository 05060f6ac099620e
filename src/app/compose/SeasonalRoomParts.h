#pragma once

// The seasonal rooms' one object behind ISeasonalRooms (SeasonalRoomsInstaller.cpp: the rooms, the way in, the room's
// entry on a farm, the screens and the room's lines on the UI; SeasonalRoomScene.cpp: the room scene's set-up and what
// it reaches of the game's screens). Every hook holds it and the game weakly.
//
// Main thread only.

#include "app/compose/ISeasonalRooms.h"

#include "app/GameContext.h"
#include "app/PopupTemplates.h"
#include "app/SeasonalRoomView.h"

#include "framework/logging/ILogger.h"
#include "platform/engine/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class UILayoutLoader;
}

namespace Corvella::Tillora {
class FeatureContext;
class LiveSeasonalRoomsFeature;
class EnterSeasonalRoomController;
class VistaraSwitchController;
struct SeasonRoomServices;
} // namespace Corvella::Tillora

namespace Corvella::App {

class PlayGame;

class GameSeasonalRooms final : public ISeasonalRooms, public std::enable_shared_from_this<GameSeasonalRooms> {
public:
    GameSeasonalRooms(GameContext facts, std::weak_ptr<PlayGame> game);

    // The rooms' feature over the "seasonal_rooms" record (the feature collection initializes it) and the
    // placements their rooms raise.
    std::shared_ptr<Tillora::SeasonalRoomsFeature> CreateFeature(std::shared_ptr<Tillora::FeatureContext> context);
    // The room screens under the UI root, with the map's tab on the lobby's farm map.
    void BuildScreens(Engine::GameObject& uiRoot);
    // The seasonal popups joined to the popup manager's chain.
    void ListPopups(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>& listed);
    // The room's lines on the UI, once the farm is made.
    void BuildView();

    std::shared_ptr<Tillora::SeasonalRoomsFeature> Feature() const override;
    std::optional<std::string> ActiveRoomFarm() const override;
    Tillora::SeasonRoomController* CurrentRoom() const override;
    Task<bool> EnterRoomAsync(std::string farmId) override;
    bool InitializeRoom(Engine::GameObject& room) override;
    SeasonalScreens* Screens() const override { return screens_.get(); }

private:
    static Task<bool> EnterRoomAsync(std::shared_ptr<GameSeasonalRooms> self, std::string farmId);
    Tillora::EnterSeasonalRoomController* CurrentRoomEntry();
    // The farm's switch (compose/IGameFarm.h), held weakly once found: the view asks for the room every frame.
    std::shared_ptr<Tillora::VistaraSwitchController> FarmSwitch() const;
    void FillRoomScreens(Tillora::SeasonRoomServices& services, Engine::GameObject& room);

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    // The game's log ("Game"), where the room's entry and reward are told.
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Tillora::LiveSeasonalRoomsFeature> rooms_;
    std::shared_ptr<SeasonalScreens> screens_;
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    Engine::ObjectPtr<SeasonalRoomView> view_;
    Engine::ObjectPtr<Engine::GameObject> roomEntry_;
    std::string roomEntryFarm_;
    mutable std::weak_ptr<Tillora::VistaraSwitchController> farmSwitch_;
};

} // namespace Corvella::App
