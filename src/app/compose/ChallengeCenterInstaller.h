#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The challenge center (ChallengeCenterInstaller.cpp): its popup (`challenge_center_popup`, ChallengeMainPopup)
// listed with the game's popups; once the game's screens are presented, the feature the feature composition built
// is registered with the root as Tillora::ChallengeCenterFeature, the root's link resolver gets the game's actions
// (ChallengeCtaActions), and the lobby's "Challenges" button in its bottom bar (ChallengesLobbyButton) opens the
// popup through the default queue. The lobby route of the challenge-button tutorial is registered with the game's
// services. The player is saved at once after each payment; the payments are the campaign's.
std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller();

} // namespace Corvella::App
