#pragma once

// The challenge-button tutorial (`challenge_center_tutorial_popup`, no in-data) as a placement action, never
// needing a connection: it points the player at the challenge-center button for the completed challenge it
// holds, and once that popup closes (cancelled or not) the challenge center opens on the default queue in
// tutorial mode with that challenge's row highlighted. The player's tutorial name is
// "challenge_button_tutorial"; whoever queues the action marks it watched right after.
//
// Two routes queue it, each at most once per player: the receiver of a completed challenge's progress message
// while the farm's HUD shows, and the "BackToLobby" listener that RegisterPlacements adds. The listener takes the
// first completed daily challenge, else the first completed general one, of the current campaign, and queues
// nothing when the tutorial was watched, without a campaign, without a general challenge and with no daily one
// completed, without a daily list, without a completed challenge, or away from the farm's shown HUD.
//
//   ChallengeButtonTutorialAction::RegisterPlacements(placements, services);
//
// Main thread only.

#include "challenges/ChallengeCenterPopupAction.h"

#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/actions/PopupAction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

// The current campaign's lists as the tutorial reads them.
struct ChallengeTutorialLists {
    using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;

    // None: the campaign has no daily list.
    std::optional<std::vector<ChallengePtr>> Daily;
    std::vector<ChallengePtr> General;
    std::int32_t CompletedDailyCount = 0;
};

struct ChallengeButtonTutorialServices {
    // The current campaign's lists; none without a current campaign.
    std::function<std::optional<ChallengeTutorialLists>()> Lists;
    std::function<bool(const std::string&)> DidUserWatchTutorial;
    std::function<void(const std::string&)> SetUserWatchedTutorial;
    // A game manager exists, its mode is the farm, the farm's HUD is not hidden and the tutorial can show.
    std::function<bool()> IsFarmHudShown;
    // The placement collection's default queue (the challenge center after the tutorial).
    std::function<void(UiActionPtr, std::int32_t)> InvokeAction;
};

class ChallengeButtonTutorialAction final : public Popups::PopupAction {
public:
    static constexpr const char* TutorialName = "challenge_button_tutorial";
    static constexpr const char* Placement = "BackToLobby";

    using ChallengePtr = ChallengeTutorialLists::ChallengePtr;
    using InvokeAction = std::function<void(UiActionPtr, std::int32_t)>;

    // `invoke` runs the challenge center once the tutorial closes (empty: nothing follows).
    ChallengeButtonTutorialAction(ChallengePtr challenge, FunnelPtr funnel, InvokeAction invoke = {})
        : PopupAction(Popups::PopupID::challenge_center_tutorial_popup, nullptr, std::move(funnel), false),
          challenge_(std::move(challenge)), invoke_(std::move(invoke)) {}

    const ChallengePtr& Challenge() const noexcept { return challenge_; }

    // "BackToLobby"'s listener over the services (empty services: it queues nothing).
    static void RegisterPlacements(PlacementCollection& placements, ChallengeButtonTutorialServices services = {});

    // The lobby route's choice: the challenge to highlight, none when the route stops.
    static ChallengePtr ChooseChallenge(const ChallengeTutorialLists& lists);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    ChallengePtr challenge_;
    InvokeAction invoke_;
};

} // namespace Corvella::Tillora
