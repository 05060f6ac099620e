#pragma once

// The application modes in which an offer's or a promotion's lobby entry shows. Level is WordGame | PvpGame.

#include "framework/core/FlagOperators.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class AppModes : std::int32_t { None = 0, Vistara = 1, SeasonalRoom = 2, WordGame = 4, PvpGame = 8, Level = 12 };
CORVELLA_FLAG_OPERATORS(AppModes)

} // namespace Corvella::Tillora
