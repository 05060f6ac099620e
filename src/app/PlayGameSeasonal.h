#pragma once

// What PlayGame's seasonal room part (PlayGameSeasonal.cpp) names in its members: the rooms feature of the
// built-in record, the room scene and the room's entry on the farm, and their view.

#include "app/SeasonalRoomView.h"

namespace Corvella::Tillora {
class BuiltInSeasonalRoomsFeature;
class EnterSeasonalRoomController;
class SeasonRoomController;
struct VistaraSwitchServices;
} // namespace Corvella::Tillora
