#pragma once

// A level bank of the game over a bank settings asset: its packs on the content server the game was started with
// (none: the loopback discard port, so every download is refused at once and the shipped pack serves the levels),
// its cache under the game's data folder and its shipped folder under the shipped files. The main bank and the
// saga's are built here.

#include "app/GameContext.h"

#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"

#include <memory>

namespace Corvella::App {

std::shared_ptr<LevelBank::ILevelBank> MakeGameLevelBank(const GameContext& facts,
                                                         const LevelBank::LevelBankOptionsScriptableObject& asset);

// Ends a bank at the game's end: a chunk download still retrying holds its bank and waits on the timers; cancelled
// here, it ends instead of staying suspended past the game (and keeping the bank). Nothing for a null bank or one
// that has nothing to end.
void EndGameLevelBank(const std::shared_ptr<LevelBank::ILevelBank>& bank);

} // namespace Corvella::App
