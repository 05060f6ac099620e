#pragma once

// What the challenge center's call-to-action links do in the game: the store (by the store screen, its source set
// first), the daily puzzle and its calendar by their placements, the popups that need in-data of their own by the
// actions their owners make (MakeChallengePopupAction), any other allowed popup as a plain popup action, each on
// a queue of its own, the next main level from the lobby as the play button starts it (the loading-error message and
// a new download when it is not on the device), the daily chase while its campaign runs unfinished, the seasonal room
// while one is current, the farm, a rewarded video at "ChallengeCenter", the system browser for links, the share
// service and the invite links of the gifts feature for the shares (each with 30 s of focused time), the player's last
// share time per channel. A sign-in runs through the root's cloud sign-in service (Google or Apple, its answer
// reaching the game through the service's own event); without one, as on the desktop, it is logged and does
// nothing. Every game part is looked up when a link runs and held weakly, so the actions may outlive the game; a
// part that has gone makes its action do nothing.
//
//   resolver->SetActions(MakeChallengeCtaActions(install));
//
// Main thread only.

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

#include "placements/IUiActionQueue.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::App {

class GameInstall;

std::shared_ptr<Tillora::IChallengeCtaActions> MakeChallengeCtaActions(GameInstall& install);

// What the popups with in-data of their own are opened with, each asked when a link opens its popup.
struct ChallengePopupSources {
    // The number of friends the player invited (none: 0).
    std::function<std::int32_t()> InvitedFriends;
    // The piggy bank's popup of the current piggy, none without one (none: PiggyBank2PopupAction::Create).
    std::function<Tillora::UiActionPtr(std::shared_ptr<const Funnel>)> PiggyPopup;
};

// The action that opens an allowed popup other than the store and the daily puzzle's two: the invite popup (51)
// with the number of invited friends, the current piggy's popup (179), the VIP offer outside its trial's end (197),
// any other id as a plain popup action. None, with `why` set, where there is nothing to open: no current piggy,
// or the tournaments' popup (158), which the game does not have.
Tillora::UiActionPtr MakeChallengePopupAction(std::int32_t popupId, const ChallengePopupSources& sources,
                                              std::shared_ptr<const Funnel> funnel, std::string& why);

} // namespace Corvella::App
