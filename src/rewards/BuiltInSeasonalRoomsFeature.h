#pragma once

// The seasonal rooms of the "seasonal_rooms" record (the built-in configuration or its downloaded
// replacement) on the game's clock. A room is available from its start time for app versions at or above its
// minimum, and active while available, before its end (0: no end) and with the player in its segments; the
// active room is the first active one in configuration order, chosen again at every Refresh (the feature's
// Changed event says when it changed). Text that is not such a record is logged and leaves the feature
// without rooms (not initialized); a room without a farm id is left out. Main thread only.

#include "rewards/SeasonalRoomsFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/segments/ISegmentQuery.h"

#include "framework/app/INotifyChanged.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct BuiltInSeasonalRoomsDependencies {
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<Logging::ILogger> Logger;
    // The app's version code.
    std::int32_t VersionCode = 0;
    // The player's segment memberships; without them the player is in segment 0 (every player) alone.
    std::function<std::shared_ptr<const Segments::ISegmentQuery>()> Segments;
};

class BuiltInSeasonalRoomsFeature final : public SeasonalRoomsFeature, public INotifyChanged {
public:
    // `recordText` none: no configuration (not initialized, no room).
    BuiltInSeasonalRoomsFeature(const std::optional<std::string>& recordText, BuiltInSeasonalRoomsDependencies deps);

    bool IsInitialized() const override { return config_.has_value(); }
    bool IsInitializedAndEnabled() const override;
    std::int32_t MinLevel() const override { return config_ ? config_->minLevel : 0; }
    bool SeasonalTabEnabled() const override;
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return rooms_; }
    SeasonalRoomPtr ActiveSeasonalRoom() const override;
    std::int64_t NowUtc() const override;
    std::shared_ptr<Logging::ILogger> Logger() const override { return deps_.Logger; }
    Event<>* ChangedEvent() override { return &changed_; }
    Event<>& Changed() override { return changed_; }

    // Chooses the active room again on the clock; raises Changed when it is another one.
    void Refresh();
    // The farm of the active room while there is one (the player profile's hook).
    std::optional<std::string> ActiveSeasonalRoomFarm() const;

private:
    class ConfiguredRoom;
    bool InSegments(Segments::LogicGate gate, const std::optional<std::vector<std::int32_t>>& ids) const;

    BuiltInSeasonalRoomsDependencies deps_;
    std::optional<SeasonalRoomConfig> config_;
    std::vector<std::shared_ptr<const SeasonalRoom>> rooms_;
    SeasonalRoomPtr lastActive_;
    Event<> changed_;
};

} // namespace Corvella::Tillora
