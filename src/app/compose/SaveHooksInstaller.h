#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The save hooks (SaveHooksInstaller.cpp): the save at once on a pause and when a look is chosen or changed on the
// farm, the root's hooks into the save (its late frame's save under its cool-down, the last-run time, the request's
// user id and language), a failed push retried in the root's round of lazy updates, the application information's
// save and push, and what the root's farm reload resets of the game. Registers GameSaveHooks.
std::unique_ptr<GameInstaller> MakeSaveHooksInstaller();

} // namespace Corvella::App
