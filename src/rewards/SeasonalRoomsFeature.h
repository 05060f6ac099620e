#pragma once

// The seasonal-rooms feature as the rest of the game reads it: whether it runs, the level a player must have
// passed, whether the seasonal tab of the new map is on for the player, the configured rooms with their time
// windows, icons and rewards, and the active room. The game holds rewards/features' LiveSeasonalRoomsFeature over
// the "seasonal_rooms" record; StandInSeasonalRoomsFeature has no room.
//
// Members added after the first ones have defaults (the answers of a room or feature without that data), so
// that a fake only overrides what it shows.

#include "framework/core/Event.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Logging {
class ILogger;
}

namespace Corvella::Tillora {

class SkuBundle;

class SeasonalRoom {
public:
    virtual ~SeasonalRoom() = default;
    // The farm string type of the room.
    virtual std::string FarmId() const = 0;
    // Running now, for this app version and this player's segments.
    virtual bool IsActive() const = 0;

    // The campaign id of the room's configuration entry.
    virtual std::int32_t Id() const { return 0; }
    // The room's display name (the entry's name; the farm id when it has none).
    virtual std::string Name() const { return FarmId(); }
    // Icon URLs; empty when the entry has none (the views then show their coloured shapes).
    virtual std::string SmallIconUrl() const { return {}; }
    virtual std::string SmallIconCompleteUrl() const { return {}; }
    virtual std::string LargeIconUrl() const { return {}; }
    virtual std::string BackgroundUrl() const { return {}; }
    virtual std::string VistaraTaskButtonIconUrl() const { return {}; }
    virtual std::string VistaraTaskButtonBackgroundUrl() const { return {}; }
    // The award for completing the room while it is active, and the one after its end; null or empty for none.
    virtual std::shared_ptr<const SkuBundle> Reward() const { return nullptr; }
    virtual std::shared_ptr<const SkuBundle> PostReward() const { return nullptr; }
    // The information in-app message of the room's info button; 0 for none.
    virtual std::int32_t InfoInappId() const { return 0; }
    // The glow colour in HTML notation ("#RRGGBB"); empty for none.
    virtual std::string GlowColor() const { return {}; }
    // The glow colour as RGBA in [0, 1]: white when the text is empty or no colour.
    virtual std::array<float, 4> GlowColour() const { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    // Unix seconds of the start and of the end; 0 for none (no end: the room runs on).
    virtual std::int64_t StartTime() const { return 0; }
    virtual std::int64_t EndTime() const { return 0; }
    virtual bool ShowOptionalSeasonalPopup() const { return false; }
    // Now (UTC) at or after the start, and the app version at least the room's minimum.
    virtual bool IsAvailable() const { return IsActive(); }
};

using SeasonalRoomPtr = std::shared_ptr<const SeasonalRoom>;

class SeasonalRoomsFeature {
public:
    virtual ~SeasonalRoomsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The player's last won level must exceed it.
    virtual std::int32_t MinLevel() const = 0;
    // The player is in one of the segments of the new seasonal map.
    virtual bool SeasonalTabEnabled() const = 0;
    // All configured rooms in configuration order (an entry repeating a farm id is left out).
    virtual std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const = 0;

    // The configuration is read.
    virtual bool IsInitialized() const { return IsInitializedAndEnabled(); }
    // The first active room in configuration order; none while no room is active.
    virtual SeasonalRoomPtr ActiveSeasonalRoom() const {
        for (const auto& room : SeasonalRooms()) {
            if (room && room->IsActive()) {
                return room;
            }
        }
        return nullptr;
    }
    // The first configured room of that farm id; none for an empty or unknown id.
    virtual SeasonalRoomPtr GetSeasonalRoomItemByFarmId(const std::string& farmId) const {
        if (farmId.empty()) {
            return nullptr;
        }
        for (const auto& room : SeasonalRooms()) {
            if (room && room->FarmId() == farmId) {
                return room;
            }
        }
        return nullptr;
    }
    // Now (UTC, Unix seconds) on the feature's clock; 0 without one.
    virtual std::int64_t NowUtc() const { return 0; }
    // The room's end minus now; zero for a room without an end or past its end.
    virtual std::chrono::seconds RemainingTime(const SeasonalRoom& room) const {
        const std::int64_t end = room.EndTime();
        const std::int64_t now = NowUtc();
        return std::chrono::seconds(end > now ? end - now : 0);
    }
    // The feature's logger (for icon loads); null without one.
    virtual std::shared_ptr<Logging::ILogger> Logger() const { return nullptr; }
    // Raised when the configuration or the active room changed; null when the feature never changes.
    virtual Event<>* ChangedEvent() { return nullptr; }
};

class StandInSeasonalRoomsFeature final : public SeasonalRoomsFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return false; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return {}; }
};

} // namespace Corvella::Tillora
