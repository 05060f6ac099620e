#pragma once

// The challenge center's popups as a placement action, never needing a connection: the main popup
// (`challenge_center_popup`, in-data ChallengeMainPopupInData or none) and the notification of a completed challenge
// (`challenge_center_notification_popup`, in-data ChallengeNotificationPopupInData), each with its in-data
// (may be none), placement (may be none) and funnel.

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

class ChallengeNotificationPopupInData : public Popups::IPopupData {
public:
    ChallengeNotificationPopupInData() = default;
    explicit ChallengeNotificationPopupInData(std::shared_ptr<Features::ChallengeCenterChallenge> challenge)
        : Challenge(std::move(challenge)) {}

    // The completed challenge the popup names.
    std::shared_ptr<Features::ChallengeCenterChallenge> Challenge;
};

class ChallengeMainPopupInData : public Popups::IPopupData {
public:
    ChallengeMainPopupInData() = default;
    ChallengeMainPopupInData(bool isTutorial, std::int32_t challengeIndex)
        : IsTutorial(isTutorial), ChallengeIndex(challengeIndex) {}

    // Opened by the challenge-button tutorial: the row of the challenge with `ChallengeIndex` is highlighted.
    bool IsTutorial = false;
    std::int32_t ChallengeIndex = 0;
};

class ChallengeCenterPopupAction final : public Popups::PopupAction {
public:
    ChallengeCenterPopupAction(Popups::PopupID popupId, Popups::PopupDataPtr inData,
                               std::shared_ptr<Placement> placement = nullptr, FunnelPtr funnel = nullptr)
        : PopupAction(popupId, std::move(inData), std::move(placement), std::move(funnel), false) {}
};

} // namespace Corvella::Tillora
