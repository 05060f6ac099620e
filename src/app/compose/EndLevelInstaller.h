#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The end of a won main level (EndLevelInstaller.cpp). Once the farm is made: the celebration action registered on
// "LevelCompleted" ("EndLevelCelebrationPopupAction") over the game's services (`IEndLevelGame`: the player, the
// word-game feature's return rules, the task rules, the level screen, the lives, the farm and the lobby's shovel
// counter, shown at the balance once the reward stand-in closes), the wait after a skipped celebration on game time,
// the presentation of a tile style won in a level, the level-completed interstitial over the composed ads and the
// brilliance gained (`IBrillianceProgress`), the quit and level-failed popups' lose-progress badge set up each time
// one shows. With the popups: the level-completed popup (the next level's download with error 14, the loading error
// popup and a new download when it is missing; its task area over the farm's content, the task rules, the lobby's
// tasks and `out_of_shovels`) and the celebration popup. Registers nothing; its services are let go at the game's
// end (they hold the game manager).
std::unique_ptr<GameInstaller> MakeEndLevelInstaller();

} // namespace Corvella::App
