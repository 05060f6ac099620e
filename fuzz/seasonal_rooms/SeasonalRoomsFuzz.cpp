// The seasonal rooms record read as the game reads it: the record, then the feature over a player in the built-in
// segment and the rooms' one (40) on a fixed clock. A text that is no record is refused; for any record: every room
// kept has a farm id, can be found by it and is kept once, the glow colour is a colour in [0, 1], and the active
// room is one of the configured rooms and stays the same after a change notice.

#include "FuzzSupport.h"

#include "tests/features/framework/product/ProductFeatureTestSupport.h"

#include "rewards/features/LiveSeasonalRoomsFeature.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SeasonalRoomConfig config;
    try {
        config = Json::FieldBased::FromJson<SeasonalRoomConfig>(std::string(Fuzz::AsText(data, size)));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Testing::FeatureTestWorld world;
    auto records = std::make_shared<Testing::TaggedRecords<SeasonalRoomConfig>>(
        "seasonal_rooms", std::make_shared<SeasonalRoomConfig>(std::move(config)));
    world.Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 40}), records);
    auto feature = std::make_shared<LiveSeasonalRoomsFeature>(std::make_shared<FeatureContext>(world.services));
    world.Pump(feature->InitializeAsync({}));
    const auto rooms = feature->SeasonalRooms();
    std::set<std::string> farms;
    for (const auto& room : rooms) {
        Fuzz::Check(room && !room->FarmId().empty(), "a room without a farm was kept");
        Fuzz::Check(farms.insert(room->FarmId()).second, "a farm was kept twice");
        Fuzz::Check(feature->GetSeasonalRoomItemByFarmId(room->FarmId()) == room, "a room cannot be found");
        for (const float channel : room->GlowColour()) {
            Fuzz::Check(channel >= 0.0f && channel <= 1.0f, "a glow colour outside [0, 1]");
        }
        (void)room->IsActive();
        (void)room->IsAvailable();
        (void)feature->RemainingTime(*room);
    }
    const auto active = feature->ActiveSeasonalRoom();
    if (active) {
        Fuzz::Check(std::find(rooms.begin(), rooms.end(), active) != rooms.end(), "the active room is not configured");
    }
    feature->RaiseChanged();
    Fuzz::Check(active == nullptr || feature->ActiveSeasonalRoom() == active, "the active room changed");
    return 0;
}
