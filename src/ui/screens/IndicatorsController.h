#pragma once

// Decides per badge type whether a new-content badge shows, and remembers in the stored preferences that
// the player has seen the new thing (the key named after the type; only its presence counts, forever).
// One object for the whole presentation; its services may be missing, which reads as "not available".
// Main thread only.

#include "framework/core/Event.h"
#include "ui/screens/IPlayer.h"
#include "ui/screens/ISeasonalRoomsFeature.h"
#include "ui/screens/IndicatorType.h"

#include <memory>
#include <string>

namespace Corvella::Screens {

class IndicatorsController {
public:
    IndicatorsController(std::shared_ptr<IPlayer> player, std::shared_ptr<Tillora::SeasonalRoomsFeature> seasonalRooms,
                         std::shared_ptr<IFarmDataSet> farms);

    // Raised when an indicator is completed.
    Event<>& Changed() noexcept { return changed_; }

    // Whether the badge's feature is ready to be asked (NewMapSeasonal: the seasonal rooms are initialised
    // and enabled); false for any other type.
    bool IsInited(IndicatorType type) const;
    bool IsEnabled(IndicatorType type) const;
    // The player has won past the feature's minimum level, has not seen the badge, has the seasonal tab, and
    // some seasonal room is available.
    bool IsSeasonalIndicatorAvailable() const;
    // Some seasonal room of a seasonal farm was played already or is active now.
    bool IsAnySeasonalRoomAvailable() const;
    bool IsSeasonalRoomAlreadyPlayed(const std::string& farm) const;
    // Stores 0 under the type's name, then raises Changed.
    void CompleteIndicator(IndicatorType type);

private:
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<Tillora::SeasonalRoomsFeature> seasonalRooms_;
    std::shared_ptr<IFarmDataSet> farms_;
    Event<> changed_;
};

} // namespace Corvella::Screens
