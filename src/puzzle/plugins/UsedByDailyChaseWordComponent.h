#pragma once

namespace Corvella::Tillora {

// Marks a board word that has carried the chasing daily-chase bee; it is never chosen again.
struct UsedByDailyChaseWordComponent {};

} // namespace Corvella::Tillora
