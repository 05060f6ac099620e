#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The save hooks (SaveHooksInstaller.cpp), once the presentation has built the game's screens: the moments whose
// save does not wait for the late frame's cool-down, a look chosen or changed on the farm
// (VistaraChoiceSelectedMessage, VistaraRechoiceMessage, sent once the farm has applied it to the player) written at
// once, as a won level, a bought task, a pause and the quit are where they happen, so that a game killed right after it
// keeps it; and the application information's save (the save manager's save and push). Both reach the game weakly;
// registers nothing with the root.
std::unique_ptr<GameInstaller> MakeSaveHooksInstaller();

} // namespace Corvella::App
