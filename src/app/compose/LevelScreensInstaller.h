#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level screen (LevelScreensInstaller.cpp): its layouts read as the screens are made (a damaged one fails
// them, as it did the game's), then one screen loaded under the UI root for each level and released when the
// level gives way, registered with the root as ILevelScreens. A screen is built over what a level is played with
// (the game's level services, each installer's share of them: AddLevelServices) with the pre-game boosters' HUD
// and the gameplay HUD around the level's, the in-level boosters and their hint controller, the booster bar (a
// damaged bar layout is logged and the level is played without it), the shared board popups and tile styles,
// the lobby's shovel counter looked up on each refresh, the coming level's background colour and the level's
// state machine with its in-app badge (`ScreenStatesHost`); then every installer's AttachLevelScreen runs on it,
// then their LevelScreenAttached (the level's tutorials).
std::unique_ptr<GameInstaller> MakeLevelScreensInstaller();

} // namespace Corvella::App
