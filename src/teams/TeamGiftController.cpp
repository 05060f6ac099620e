/*
 * Answers a gift request on the spot: the ids go to the log if there is a logger, and the returned
 * task is already complete.
 */
#include "teams/TeamGiftController.h"

namespace Corvella::Tillora {

Task<> TeamGiftController::CreateTeamGiftAsync(TeamGiftOffer offer, TeamGiftPurchaseInfo purchase) {
    if (logger_) {
        logger_->LogInformation(
            "[TeamGift] no team: the gift of offer {0} of campaign {1} (transaction {2}) is not sent", offer.OfferId,
            offer.CampaignId, purchase.TransactionId);
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
