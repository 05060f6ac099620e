#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The farm's task services (FarmTasksInstaller.cpp), registered with the root as IGameFarmTasks as the services step
// ends (after the level services and the coin prices): the task rules, the content limit of the configuration's
// "vistara_content_availability" and the story characters' downloads, over the game's farm data, player, save, game
// manager and farm switch and the story layer's scene links. Last in the table: they go after every other part has
// released (detached from the farm first).
std::unique_ptr<GameInstaller> MakeFarmTasksInstaller();

} // namespace Corvella::App
