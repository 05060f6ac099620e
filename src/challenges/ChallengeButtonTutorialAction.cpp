/*
 * Turns the placement's firing into a queued tutorial and the tutorial's closing into a challenge
 * center action. The listener owns its copy of the services and returns at the first check that
 * fails. The queued action carries the chosen challenge and the invoke callback, so closing the
 * popup needs no second lookup.
 */
#include "challenges/ChallengeButtonTutorialAction.h"

#include "placements/IUiActionQueue.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

ChallengeButtonTutorialAction::ChallengePtr
FirstCompleted(const std::vector<ChallengeButtonTutorialAction::ChallengePtr>& list) {
    // Null entries are skipped; list order decides between several completed challenges.
    const auto found = std::find_if(list.begin(), list.end(), [](const auto& c) { return c && c->IsCompleted(); });
    return found == list.end() ? nullptr : *found;
}

} // namespace

ChallengeButtonTutorialAction::ChallengePtr
ChallengeButtonTutorialAction::ChooseChallenge(const ChallengeTutorialLists& lists) {
    // With General empty, a CompletedDailyCount of 0 stops here, while 1 goes on to the daily
    // list.
    if (lists.General.empty() && lists.CompletedDailyCount < 1) {
        return nullptr;
    }
    // A missing daily list ends the choice even when General holds a completed challenge; an empty
    // one falls through to General.
    if (!lists.Daily) {
        return nullptr;
    }
    if (auto daily = FirstCompleted(*lists.Daily)) {
        return daily;
    }
    return FirstCompleted(lists.General);
}

void ChallengeButtonTutorialAction::RegisterPlacements(PlacementCollection& placements,
                                                       ChallengeButtonTutorialServices services) {
    placements[Placement]->AddListener([services = std::move(services)](IUiActionQueue& queue, PlacementArgs&) {
        // Calling an empty std::function throws, so these tests precede every call. InvokeAction
        // may be empty, because OnPopupClosed tests it.
        if (!services.Lists || !services.DidUserWatchTutorial || !services.SetUserWatchedTutorial ||
            !services.IsFarmHudShown || services.DidUserWatchTutorial(TutorialName)) {
            return;
        }
        const std::optional<ChallengeTutorialLists> lists = services.Lists();
        if (!lists) {
            return;
        }
        ChallengePtr challenge = ChooseChallenge(*lists);
        if (!challenge || !services.IsFarmHudShown()) {
            return;
        }
        queue.Add(std::make_shared<ChallengeButtonTutorialAction>(std::move(challenge), Funnel::CreateDefault(),
                                                                  services.InvokeAction));
        // Reached only after queueing: an earlier return leaves the tutorial unmarked for a later
        // firing.
        services.SetUserWatchedTutorial(TutorialName);
    });
}

void ChallengeButtonTutorialAction::OnPopupClosed(bool, Popups::PopupDataPtr) {
    if (!invoke_ || !challenge_) {
        return;
    }
    auto inData = std::make_shared<ChallengeMainPopupInData>(true, challenge_->Index());
    invoke_(std::make_shared<ChallengeCenterPopupAction>(Popups::PopupID::challenge_center_popup, std::move(inData),
                                                         nullptr, Funnel()),
            0);
}

} // namespace Corvella::Tillora
