#pragma once

// A saga level tapped on the map that the saga bank does not hold yet: the bank is asked to make it up to date and
// the map waits for that or for five seconds, whichever ends first (the timer queue's time). True when the bank then
// holds the level; false otherwise, when the map shows the message popup of LevelDownloadFailedMessage. The task
// holds the bank, never the map. A failed update or a cancellation ends the wait early and the bank is asked again.

#include "puzzle/levelbank/ILevelBank.h"
#include "ui/popups/actions/PopupAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

inline constexpr std::chrono::seconds SagaLevelPreloadTimeout{5};

Task<bool> EnsureSagaLevelAsync(std::shared_ptr<LevelBank::ILevelBank> bank, std::string language, std::int32_t level,
                                CancellationToken cancellationToken);

// The message popup "level download failed".
std::shared_ptr<Popups::MessageAction> LevelDownloadFailedMessage(std::shared_ptr<Placement> placement,
                                                                  FunnelPtr funnel);

} // namespace Corvella::Tillora
