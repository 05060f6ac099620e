#pragma once

// The reward presentation's tests: a popup scene on a manual tween clock (frames the test runs), the SKU
// pictures of a few SKUs, the trigger messages the popups send to the HUD counters (SKU, sender, time), and fly
// targets made on the canvas. The bodies are in RewardPopupsTestSupport.cpp.

#include "ui/popups/framework/PopupTestSupport.h"

#include "rewards/popups/SimpleSKUGridItem.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuId.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/rewards/IRewardBalance.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Balances the test sets, as the fly targets and the collect popup read them.
class TestBalances final : public IRewardBalance, public IPlayerInventory {
public:
    bool Add(const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Add(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Consume(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Contains(SkuId sku) const override { return Balance(sku) != 0; }
    std::int64_t GetAmount(SkuId sku) const override { return Balance(sku); }
    SkuDuration GetTimer(SkuId) const override { return SkuDuration::zero(); }
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }
    Event<> changed;

    std::int64_t Balance(SkuId sku) const override {
        const auto found = amounts.find(sku);
        return found == amounts.end() ? 0 : found->second;
    }
    Event<SkuId, std::int64_t>& ItemAwarded() override { return awarded; }

    std::map<SkuId, std::int64_t> amounts;
    Event<SkuId, std::int64_t> awarded;
};

struct CounterTrigger {
    SkuId sku = SkuId::None;
    std::string sender;
    double at = 0;
    friend bool operator==(const CounterTrigger& a, const CounterTrigger& b) {
        return a.sku == b.sku && a.sender == b.sender;
    }
};

class RewardPopupsTest : public Popups::Testing::PopupTest {
protected:
    RewardPopupsTest();
    ~RewardPopupsTest() override;

    // Pictures of Coins, Shovel, Lives, LivesUnlimited, Hammer, BombH and Fireworks (no other SKU).
    static std::shared_ptr<const SkuAssetData_SO> TestAssets();
    static SkuItem Item(SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); }
    // A target on the canvas at `x`, for the SKUs, over the test's balances (enabled, so registered).
    SKUFlyTargetUI* AddTarget(const std::string& name, std::vector<SkuId> skus, float x = 0);
    // An item template (inactive) with an amount label formatting every SKU as "+{0}".
    Presentation::SimpleSKUGridItem* AddItemTemplate(const std::string& name);
    // The SKUs of the triggers sent so far.
    std::vector<SkuId> TriggeredSkus() const;

    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<TestBalances> balances = std::make_shared<TestBalances>();
    std::vector<CounterTrigger> triggers;

private:
    struct Recorder {};
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

} // namespace Corvella::Tillora::Testing
