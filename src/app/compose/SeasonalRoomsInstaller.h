#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The seasonal rooms (SeasonalRoomsInstaller.cpp, SeasonalRoomScene.cpp), registered with the root as
// ISeasonalRooms from the player step on: the rooms of the built-in "seasonal_rooms" record (read after the other
// parts' feature data, handed to the feature composition), the way into a room and the room scene set up once the
// farm switch has loaded it, the room's entry on a farm; with the popups: the seasonal popups listed with the game's
// popup manager; above the popups: the room screens (the room's buttons, the farm map's seasonal tab); over the farm:
// the room's lines on the UI.
std::unique_ptr<GameInstaller> MakeSeasonalRoomsInstaller();

} // namespace Corvella::App
