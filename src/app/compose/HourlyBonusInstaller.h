#pragma once

// The hourly bonus's part of the game: the placement "HourlyBonus" and, once the screens are presented, the
// lobby's button (resources/layouts/lobby.json "HourlyBonusButton") over the feature the composition made.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeHourlyBonusInstaller();

} // namespace Corvella::App
