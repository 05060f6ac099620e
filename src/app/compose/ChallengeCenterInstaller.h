#pragma once

#include "ui/popups/PopupID.h"

#include <memory>

namespace Corvella::App {

class GameInstaller;
class PlayGame;

// The challenge center (ChallengeCenterInstaller.cpp): its popup (`challenge_center_popup`, ChallengeMainPopup)
// listed with the game's popups; once the game's screens are presented, the feature the feature composition built
// is registered with the root as Tillora::ChallengeCenterFeature, the root's link resolver gets the game's actions
// (ChallengeCtaActions), and the lobby's "Challenges" button in its bottom bar (ChallengesLobbyButton) opens the
// popup through the default queue. The note of a completed challenge (`challenge_center_notification_popup`,
// ChallengeNotificationPopup) and the challenge-button tutorial (`challenge_center_tutorial_popup`,
// ChallengeTutorialPopup) are listed too. The lobby route of the challenge-button tutorial is registered with the
// game's services. The player is saved at once after each payment; the payments are the campaign's.
std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller();

// The game can show the popup now: its popups list it and, for the popups of a completed challenge (its note and
// the challenge-button tutorial), the configuration's "challenge_center_completion_popups_enabled" is on (the
// built-in configuration has it off, so a new player's first levels meet neither).
bool CanShowChallengeCenterPopup(const std::shared_ptr<PlayGame>& game, Popups::PopupID id);

} // namespace Corvella::App
