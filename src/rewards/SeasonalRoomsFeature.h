#pragma once

// The seasonal-rooms feature as the rest of the game reads it: whether it runs, the level a player must have
// passed, whether the seasonal tab of the new map is on for the player, and the configured rooms. The feature
// itself comes with the seasonal rooms; until then the game holds StandInSeasonalRoomsFeature, which has no
// room.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class SeasonalRoom {
public:
    virtual ~SeasonalRoom() = default;
    // The farm string type of the room.
    virtual std::string FarmId() const = 0;
    // Running now, for this app version and this player's segments.
    virtual bool IsActive() const = 0;
};

class SeasonalRoomsFeature {
public:
    virtual ~SeasonalRoomsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The player's last won level must exceed it.
    virtual std::int32_t MinLevel() const = 0;
    // The player is in one of the segments of the new seasonal map.
    virtual bool SeasonalTabEnabled() const = 0;
    // All configured rooms in configuration order.
    virtual std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const = 0;
};

class StandInSeasonalRoomsFeature final : public SeasonalRoomsFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return false; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return {}; }
};

} // namespace Corvella::Tillora
