/*
 * Builds the text form of the saga messages from the campaign each one points to. The pointer does
 * not own the campaign, which must therefore still be alive when ToString runs.
 */
#include "events/saga/SagaMessages.h"

#include "events/saga/SagaCampaign.h"
#include "events/saga/SagaLevelRewardCampaign.h"

namespace Corvella::Tillora {

std::string SagaCampaignStartedMessage::ToString() const {
    return "SagaCampaignStartedMessage(Campaign=" + campaign_->ToString() + ")";
}

std::string SagaTrialReadyMessage::ToString() const {
    return "SagaTrialReadyMessage(Campaign=" + campaign_->ToString() + ")";
}

std::string SagaLevelRewardCollectedMessage::ToString() const {
    return "SagaLevelRewardCollectedMessage(Campaign=" + campaign_->ToString() + ", Reward=" + reward_.ToString() + ")";
}

} // namespace Corvella::Tillora
