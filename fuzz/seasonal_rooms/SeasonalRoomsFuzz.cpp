// The seasonal rooms record read as the game reads it. For any input: no failure escapes the feature (bad
// text is logged), every room it keeps has a farm id and can be found by it, and the active room is one of
// the configured rooms.

#include "FuzzSupport.h"

#include "rewards/BuiltInSeasonalRoomsFeature.h"

#include "framework/core/Clock.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <chrono>
#include <memory>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BuiltInSeasonalRoomsDependencies deps;
    deps.Clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
    deps.Logger = Logging::NullLogger::Instance();
    deps.VersionCode = 120;
    BuiltInSeasonalRoomsFeature feature(std::string(Fuzz::AsText(data, size)), std::move(deps));
    const auto rooms = feature.SeasonalRooms();
    for (const auto& room : rooms) {
        Fuzz::Check(room && !room->FarmId().empty(), "a room without a farm was kept");
        Fuzz::Check(feature.GetSeasonalRoomItemByFarmId(room->FarmId()) != nullptr, "a room cannot be found");
        (void)room->IsActive();
        (void)feature.RemainingTime(*room);
    }
    if (const auto active = feature.ActiveSeasonalRoom()) {
        Fuzz::Check(std::find(rooms.begin(), rooms.end(), active) != rooms.end(), "the active room is not configured");
    }
    return 0;
}
