#pragma once

// What the new-content badges read of the seasonal-rooms feature and of the farm data set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Screens {

class ISeasonalRoom {
public:
    virtual ~ISeasonalRoom() = default;
    // The farm string type of the room.
    virtual std::string farmId() const = 0;
    // Running now, for this app version and this player's segments.
    virtual bool IsActive() const = 0;
};

class ISeasonalRoomsFeature {
public:
    virtual ~ISeasonalRoomsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The player's last won level must exceed it.
    virtual std::int32_t MinLevel() const = 0;
    // The player is in one of the segments of the new seasonal map.
    virtual bool SeasonalTabEnabled() const = 0;
    virtual std::vector<std::shared_ptr<const ISeasonalRoom>> SeasonalRooms() const = 0;
};

class IFarmDataSet {
public:
    virtual ~IFarmDataSet() = default;
    // The farm string types of the seasonal farms, in order.
    virtual std::vector<std::string> SeasonalFarmTypes() const = 0;
};

} // namespace Corvella::Screens
