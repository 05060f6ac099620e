#pragma once

// The season pass: it unlocks the pass box of every level of the running seasonal quest and lasts for one
// quest (starting a quest resets it). The pass comes with the SKU BramwellPass (32), from a purchase of the
// payment page type Pass or from any other award; its flag is saved as "BramwellsPass" in the player's feature
// states only while it is on.
//
// A purchase grants once: Consume runs inside the purchase manager's change of the player record, and writes the
// goods, the flag and the feature state there, so the save that holds the goods holds the pass. Main thread only.

#include "features/framework/product/AbstractFeature.h"
#include "store/IPurchasingApi.h"
#include "store/segments/SegmentFeatureSources.h"

#include "framework/core/Event.h"
#include "framework/json/JsonFields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerInventory;

struct BramwellsPassFeatureState {
    bool active = false;
    // The transactions whose team gift was created.
    std::optional<std::vector<std::string>> gifted;
};
CORVELLA_JSON_FIELDS(BramwellsPassFeatureState, active, gifted)

class BramwellsPassFeature final : public AbstractFeatureOf<NoRecord, BramwellsPassFeatureState>,
                                   public IPurchaseConsumer,
                                   public Store::ISegmentPassSource {
public:
    static constexpr const char* FeatureTag = "BramwellsPass";
    static constexpr const char* BonusType = "PassPurchase";
    static constexpr std::int32_t PopupId = 58;
    // The purchase payload of a pass bought with a gift for the player's team.
    static constexpr const char* TeamGiftPayload = "team_gift";
    // Creates the team gift of a pass bought with one; false when none was created (no team, no gift bundle).
    using TeamGiftGrant = std::function<bool(const PurchaseResult&)>;

    // Subscribes to the inventory's awards (a PlayerInventory; another inventory turns the pass on only through
    // Consume).
    explicit BramwellsPassFeature(std::shared_ptr<FeatureContext> context);
    ~BramwellsPassFeature() override;

    bool IsPass() const noexcept override { return active_; }
    // Clears the pass and saves the state (a new quest starts).
    void Reset();
    // Awards the purchase's reward ("PassPurchase", flags Purchase) and turns the pass on; false, with nothing
    // changed, when the inventory refuses.
    // A purchase with the team-gift payload also creates the team gift through the grant set here, once per
    // transaction: the transaction is kept in the feature state written in the same change as the goods.
    bool Consume(const PurchaseResult& result) override;
    void SetTeamGiftGrant(TeamGiftGrant grant) { teamGift_ = std::move(grant); }
    // The open seasonal room's farm type for the purchase event, asked only while the game shows a seasonal room
    // (none otherwise: the event has no "seasonal_name").
    struct SeasonRoom {
        bool Open = false;
        std::optional<std::string> FarmType;
    };
    void SetSeasonRoomSource(std::function<SeasonRoom()> source) { seasonRoom_ = std::move(source); }
    bool WasGifted(const std::string& transactionId) const;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<NoRecord>, CancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<BramwellsPassFeatureState> state, CancellationToken) override;
    const BramwellsPassFeatureState* GetFeatureState(BramwellsPassFeatureState& reusable) override;

private:
    void TurnOn();

    bool active_ = false;
    std::vector<std::string> gifted_;
    TeamGiftGrant teamGift_;
    std::function<SeasonRoom()> seasonRoom_;
    EventSubscription awarded_;
};

} // namespace Corvella::Tillora
