#pragma once

// A reward as the calendar's screens write it: "+100 Coins", "+1500 Coins +1 Hammer".

#include "player/skus/SkuBundle.h"

#include <string>

namespace Corvella::Tillora::Presentation {

std::string DailyWordCalendarPrizeText(const SkuBundle& bundle);

} // namespace Corvella::Tillora::Presentation
