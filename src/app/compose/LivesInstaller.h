#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The lives (LivesInstaller.cpp): the lives logic on its object under the scene, following the inventory's awards of
// lives (the unlimited lives of every start among them), registered with the root (AM::LivesManagerLogic) and
// initialised as it registers.
std::unique_ptr<GameInstaller> MakeLivesInstaller();

} // namespace Corvella::App
