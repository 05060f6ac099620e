#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The challenge center (ChallengeCenterInstaller.cpp): once the game's screens are presented, the feature the
// feature composition built is registered with the root as Tillora::ChallengeCenterFeature (the screens reach it
// there), and the lobby gets its "Challenges" button with the window of the campaign's challenges, their progress
// bars and their Collect buttons (ChallengeCenterScreen), the player saved at once after each collection. Its
// state is the feature's, in the player's feature states under "ChallengeCenter", saved with the player.
std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller();

} // namespace Corvella::App
