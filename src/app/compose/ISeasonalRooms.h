#pragma once

// The seasonal rooms as the game's parts reach them (SeasonalRoomsInstaller): the rooms feature, the room now
// shown, the way into a room, the room scene's set-up once the farm switch has loaded it, and the room screens.
//
// Main thread only.

#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora {
class SeasonalRoomsFeature;
class SeasonRoomController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class SeasonalScreens;

class ISeasonalRooms {
public:
    virtual ~ISeasonalRooms() = default;

    // The rooms of the "seasonal_rooms" record (null before the features step read it).
    virtual std::shared_ptr<Tillora::SeasonalRoomsFeature> Feature() const = 0;
    // The farm of the room running for the player, or none.
    virtual std::optional<std::string> ActiveRoomFarm() const = 0;
    // The room shown while the game is in a seasonal room, or null.
    virtual Tillora::SeasonRoomController* CurrentRoom() const = 0;
    // Into the room of that farm through the farm switch; false when no room came (a time-out is logged).
    virtual Task<bool> EnterRoomAsync(std::string farmId) = 0;
    // The room scene set on the room farm's object the farm switch has loaded; false when it cannot be.
    virtual bool InitializeRoom(Engine::GameObject& room) = 0;
    // The room screens: popups, the room's buttons, the map's tab (null before the screens).
    virtual SeasonalScreens* Screens() const = 0;
};

// The seasonal rooms the living root holds, or null (also without a root).
std::shared_ptr<ISeasonalRooms> FindSeasonalRooms();

} // namespace Corvella::App
