#pragma once

// The popup flow's wiring over a placement collection alone: no event manager, hooks or messenger steps, a
// manual clock, a logger that drops everything.

#include "app/root/AMPlacements.h"
#include "framework/logging/NullLogger.h"

#include <memory>

namespace Corvella::App::Testing {

inline std::shared_ptr<AMPlacements> QuietPlacementsWiring(std::shared_ptr<Tillora::PlacementCollection> placements) {
    return std::make_shared<AMPlacements>(Logging::NullLoggerFactory::Instance()->CreateLogger("App"),
                                          AMPlacementsInputs{.Placements = std::move(placements),
                                                             .EventManager = nullptr,
                                                             .Clock = std::make_shared<ManualClock>(),
                                                             .SubscribeOutOfCoins = nullptr,
                                                             .ShowLowDiskSpacePopup = nullptr,
                                                             .RegisterMessages = nullptr,
                                                             .RegisterMessageHandlers = nullptr});
}

} // namespace Corvella::App::Testing
