#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The reward overlay (RewardOverlayInstaller.cpp): the one overlay the reward popups show above themselves, built
// from its layout under the UI root once the popups and the story layer stand there (so it draws above them),
// hidden, following the player's balances; added to the game's service registry (the level plugins' and the
// game's parts' provider) as the overlay object and as the reward presentation (IRewardPresentation) that awarded
// bundles are presented on. A damaged layout is logged and the game goes on without it.
std::unique_ptr<GameInstaller> MakeRewardOverlayInstaller();

} // namespace Corvella::App
