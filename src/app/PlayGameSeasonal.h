#pragma once

// What PlayGame's seasonal room part (PlayGameSeasonal.cpp) names in its members: the rooms feature of the
// built-in record, the room scene and the room's entry on the farm, and their view.

#include "app/SeasonalRoomView.h"

namespace Corvella::Engine {
class IFrameCapture;
} // namespace Corvella::Engine

namespace Corvella::Tillora {
class BuiltInSeasonalRoomsFeature;
class EnterSeasonalRoomController;
class SeasonRoomController;
struct SeasonRoomServices;
struct VistaraSwitchServices;
} // namespace Corvella::Tillora
