#pragma once

// The challenge-button tutorial (`challenge_center_tutorial_popup`, no in-data) as a placement action, never
// needing a connection: it points the player at the challenge-center button for the completed challenge it
// holds. The player's tutorial name is "challenge_button_tutorial"; whoever queues the action marks it watched.
//
// RegisterPlacements gives "BackToLobby" its listener; that route's rules come with the challenge center's own
// work: until then it queues nothing.

#include "ui/popups/actions/PopupAction.h"

#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "placements/PlacementStandIn.h"

#include <memory>
#include <utility>

namespace Corvella::Tillora {

struct ChallengeButtonTutorialRows {
    static constexpr bool RequiresFeature = false;
    static constexpr std::array Placements{"BackToLobby"};
};

class ChallengeButtonTutorialAction final : public Popups::PopupAction {
public:
    static constexpr const char* TutorialName = "challenge_button_tutorial";

    ChallengeButtonTutorialAction(std::shared_ptr<Features::ChallengeCenterChallenge> challenge, FunnelPtr funnel)
        : PopupAction(Popups::PopupID::challenge_center_tutorial_popup, nullptr, std::move(funnel), false),
          challenge_(std::move(challenge)) {}

    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }

    template <typename... Args> static void RegisterPlacements(PlacementCollection& placements, const Args&... args) {
        PlacementStandIn<ChallengeButtonTutorialRows>::RegisterPlacements(placements, args...);
    }

private:
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
};

} // namespace Corvella::Tillora
