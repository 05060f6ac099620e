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

#include "framework/core/Event.h"
#include "framework/json/JsonFields.h"

#include <memory>

namespace Corvella::Tillora {

class PlayerInventory;

struct BramwellsPassFeatureState {
    bool active = false;
};
CORVELLA_JSON_FIELDS(BramwellsPassFeatureState, active)

class BramwellsPassFeature final : public AbstractFeatureOf<NoRecord, BramwellsPassFeatureState>,
                                   public IPurchaseConsumer {
public:
    static constexpr const char* FeatureTag = "BramwellsPass";
    static constexpr const char* BonusType = "PassPurchase";
    static constexpr std::int32_t PopupId = 58;

    // Subscribes to the inventory's awards (a PlayerInventory; another inventory turns the pass on only through
    // Consume).
    explicit BramwellsPassFeature(std::shared_ptr<FeatureContext> context);
    ~BramwellsPassFeature() override;

    bool IsPass() const noexcept { return active_; }
    // Clears the pass and saves the state (a new quest starts).
    void Reset();
    // Awards the purchase's reward ("PassPurchase", flags Purchase) and turns the pass on; false, with nothing
    // changed, when the inventory refuses.
    bool Consume(const PurchaseResult& result) override;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<NoRecord>, CancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<BramwellsPassFeatureState> state, CancellationToken) override;
    const BramwellsPassFeatureState* GetFeatureState(BramwellsPassFeatureState& reusable) override;

private:
    void TurnOn();

    bool active_ = false;
    EventSubscription awarded_;
};

} // namespace Corvella::Tillora
