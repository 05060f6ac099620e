#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The in-level boosters (BoostersInstaller.cpp): the in-game boosters campaign of the configuration
// ("inGameBoosters", handed to the feature composition), the five boosters the level screens share (hammer, magic
// wand, fireworks, woodpecker, bomb) with the game manager they and the hint controller ask, the booster bar from
// resources/layouts/booster_bar.json on each level screen, and the booster buy popup's services. Registers
// GameBoosters.
std::unique_ptr<GameInstaller> MakeBoostersInstaller();

} // namespace Corvella::App
