#pragma once

// What the challenge center's call-to-action links do in the game: the store (by the store screen, its source set
// first), the daily puzzle and its calendar by their placements, any other allowed popup as a plain popup action
// on a queue of its own, the next main level from the lobby as the play button starts it (the loading-error message and
// a new download when it is not on the device), the daily chase while its campaign runs unfinished, the seasonal room
// while one is current, the farm, a rewarded video at "ChallengeCenter", the system browser for links, the share
// service and the invite links of the gifts feature for the shares (each with 30 s of focused time), the player's last
// share time per channel. A sign-in is logged and does nothing: the game has no cloud sign-in. Every game part is
// looked up when a link runs and held weakly, so the actions may outlive the game; a part that has gone makes its
// action do nothing.
//
//   resolver->SetActions(MakeChallengeCtaActions(install));
//
// Main thread only.

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

#include <memory>

namespace Corvella::App {

class GameInstall;

std::shared_ptr<Tillora::IChallengeCtaActions> MakeChallengeCtaActions(GameInstall& install);

} // namespace Corvella::App
