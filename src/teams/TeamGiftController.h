#pragma once

// The teammates' gift of a team-gift purchase. The client asks the team service to create it from the grant of
// the purchase, once per store transaction; the transaction id goes with the request so that the service can
// check the purchase and drop a repeat (a grant handed over again after a kill before the save sends the same
// request again). While the game has no team server the controller sends nothing: it logs "no team" and
// completes. Main thread only.

#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// What the team service is told of the purchase behind a gift.
struct TeamGiftPurchaseInfo {
    // The selling feature's short name ("3PO" for the three-parted promotion).
    std::string Source;
    std::int32_t PaymentOptionId = 0;
    std::string FunnelId;
    // The store's transaction id: one gift per transaction.
    std::string TransactionId;

    bool operator==(const TeamGiftPurchaseInfo&) const = default;
};

// The offer whose teammates' reward is given.
struct TeamGiftOffer {
    std::int32_t CampaignId = 0;
    std::int32_t OfferId = 0;

    bool operator==(const TeamGiftOffer&) const = default;
};

class ITeamGiftController {
public:
    virtual ~ITeamGiftController() = default;
    // Completes once the service answered; a failure is the caller's to log.
    virtual Task<> CreateTeamGiftAsync(TeamGiftOffer offer, TeamGiftPurchaseInfo purchase) = 0;
};

class TeamGiftController final : public ITeamGiftController {
public:
    // No logger: nothing is logged.
    explicit TeamGiftController(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}

    // The player is in no team: logs "[TeamGift] no team" with the offer and the transaction, and completes.
    Task<> CreateTeamGiftAsync(TeamGiftOffer offer, TeamGiftPurchaseInfo purchase) override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
