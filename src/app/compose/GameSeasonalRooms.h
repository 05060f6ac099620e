#pragma once

// The seasonal rooms as the parts reach them (SeasonalRoomsInstaller): the rooms of the "seasonal_rooms" record, the
// room scene set on a room farm once shown, the room the game is in, and the way into a room.

#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class GameObject;
}
namespace Corvella::Tillora {
class BuiltInSeasonalRoomsFeature;
class SeasonRoomController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameSeasonalRooms {
public:
    virtual ~GameSeasonalRooms() = default;

    // Null before the features step read the record.
    virtual std::shared_ptr<Tillora::BuiltInSeasonalRoomsFeature> Feature() const = 0;
    // The farm of the player's active room, or none.
    virtual std::optional<std::string> ActiveRoomFarm() const = 0;
    // The room scene on the room farm's object once the switch controller has shown it; false without its farm.
    virtual bool InitializeSeasonRoom(Engine::GameObject& room) = 0;
    // The room the game is in, or null.
    virtual Tillora::SeasonRoomController* CurrentRoom() const = 0;
    // Into the room of that farm through the switch controller; true once it is shown.
    virtual Task<bool> EnterRoomAsync(std::string farmId) = 0;
};

} // namespace Corvella::App
