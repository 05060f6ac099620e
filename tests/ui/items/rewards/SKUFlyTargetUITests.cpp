// The fly targets and their registry: the first enabled target keeps a SKU, a disabled or destroyed one gives its
// SKUs up, the counter counts from the balance before the arriving amount, and the lift above all UI.

#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

// A store the tests write straight into, with 0 for a SKU that has no entry. It never raises its
// event itself.
class TargetBalances final : public IRewardBalance {
public:
    std::map<SkuId, std::int64_t> held;
    Event<SkuId, std::int64_t> awarded;
    std::int64_t Balance(SkuId sku) const override {
        auto it = held.find(sku);
        return it == held.end() ? 0 : it->second;
    }
    Event<SkuId, std::int64_t>& ItemAwarded() override { return awarded; }
};

class SKUFlyTargetUITest : public Effects::Testing::EffectTest {
protected:
    SKUFlyTargetUI* Target(const std::string& name, std::vector<SkuId> skus, bool enabled = true) {
        GameObject* go = GameObject::Create(name, canvasObject);
        go->AddComponent<Engine::UI::RectTransform>();
        // The object is switched off before the component is added, so the target is not enabled
        // until its SKUs and balances are set. It claims its SKUs on being enabled; any earlier,
        // the list would still be empty.
        go->SetActive(false);
        auto* target = go->AddComponent<SKUFlyTargetUI>();
        target->_skuTypes = std::move(skus);
        target->balances = balances;
        go->SetActive(enabled);
        return target;
    }
    static SkuItem Item(SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); }

    std::shared_ptr<TargetBalances> balances = std::make_shared<TargetBalances>();
};

TEST_F(SKUFlyTargetUITest, TheFirstEnabledTargetKeepsASkuAndADisabledOneGivesUpOnlyItsOwnEntries) {
    SKUFlyTargetUI* first = Target("First", {SkuId::Coins, SkuId::Shovel});
    SKUFlyTargetUI* second = Target("Second", {SkuId::Coins, SkuId::Hammer});
    SKUFlyTargetUI* found = nullptr;
    ASSERT_TRUE(SKUFlyTargetUI::TryGetTarget(SkuId::Coins, found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Hammer), second);

    // Gives up Coins and Shovel. Coins then has no target, although the second one lists it too,
    // because a claim is made on enabling and Coins was taken when the second was enabled.
    first->GetGameObject()->SetActive(false);
    EXPECT_FALSE(SKUFlyTargetUI::TryGetTarget(SkuId::Coins, found)) << "emptied until a target is enabled again";
    // A failed lookup also clears the out value, which still held the first target.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Shovel), nullptr);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Hammer), second) << "another target's entry stays";

    // Off and on again makes a fresh claim, so the second target gets the free Coins. The first,
    // enabled after it, finds Coins taken and gets back Shovel alone.
    second->GetGameObject()->SetActive(false);
    second->GetGameObject()->SetActive(true);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Coins), second);
    first->GetGameObject()->SetActive(true);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Coins), second) << "a target enabled later does not take a SKU over";
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Shovel), first);

    Engine::Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Coins), nullptr);
    EXPECT_EQ(SKUFlyTargetUI::Find(SkuId::Hammer), nullptr);

    SKUFlyTargetUI* none = Target("None", {});
    EXPECT_EQ(none->TargetPoint(), none->GetGameObject()->GetTransform()) << "its own transform without a point";
}

TEST_F(SKUFlyTargetUITest, TheCounterCountsFromTheBalanceBeforeTheArrivingAmount) {
    balances->held[SkuId::Coins] = 1000;
    SKUFlyTargetUI* target = Target("Coins", {SkuId::Coins});
    GameObject* label = GameObject::Create("Label", target->GetGameObject());
    label->AddComponent<Engine::UI::RectTransform>();
    auto* counter = label->AddComponent<Effects::UITextCounterEffect>();
    counter->labelText.Reset(label->AddComponent<Engine::UI::TextLabel>());
    counter->duration = 0.5f;
    target->_targetCounter.Reset(counter);
    // Declared before the subscription whose handler writes to it, so it is destroyed later than
    // the subscription.
    std::vector<std::int64_t> reached;
    auto subscription = target->SkuReachedTarget.Subscribe(
        [&reached](SKUFlyTargetUI&, const SkuItem& item) { reached.push_back(item.Amount); });

    target->FlyStarted(Item(SkuId::Coins, 200));
    // The 1000 held already includes the 200 in flight, so the counter starts at 1000 - 200 = 800
    // and ends on the real balance.
    EXPECT_EQ(target->CounterStartValue(), 800);
    target->OnReached(Item(SkuId::Coins, 200));
    EXPECT_EQ(reached, std::vector<std::int64_t>{200});
    EXPECT_EQ(counter->labelText->Text(), "800");
    // Outlasts the counter's 0.5 seconds; right after OnReached the text is still at the start
    // value.
    RunFor(0.7);
    EXPECT_EQ(counter->labelText->Text(), "1000");
}

TEST_F(SKUFlyTargetUITest, ItIsLiftedAboveAllWhileItemsFlyOnlyBelowItsLevel) {
    struct Case {
        const char* name;
        bool asked;
        std::int32_t lastWon;
        bool lifted;
    };
    // Lifting needs both the flag and a last won level under 5: 2 is under it, 5 itself is not.
    for (const Case c : {Case{"below the level", true, 2, true}, Case{"at the level", true, 5, false},
                         Case{"not asked", false, 2, false}}) {
        SCOPED_TRACE(c.name);
        // With no SKUs, the targets of the three passes claim nothing and do not meet in the
        // registry; FlyStarted still takes the coin item.
        SKUFlyTargetUI* target = Target(c.name, {});
        auto* canvas = target->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        canvas->SetSortingOrder(7);
        target->_sortingChangeable.Reset(canvas);
        target->_moveAboveAllDuringSkuFly = c.asked;
        target->_changeSortingUntilLevel = 5;
        // Captured by copy, since the target holds the function and stays in the scene after the
        // loop variable is gone.
        target->lastWonLevel = [c] { return c.lastWon; };
        target->FlyStarted(Item(SkuId::Coins, 1));
        EXPECT_EQ(target->IsLifted(), c.lifted);
        EXPECT_EQ(canvas->SortingOrder(), c.lifted ? SKUFlyTargetUI::OverAllOrder : 7);
        if (c.lifted) {
            EXPECT_EQ(canvas->SortingLayerName(), "OverAll");
        }
        // The order must return to the 7 set above for the lifted canvas, and still be 7 for the
        // others.
        target->OnReached(Item(SkuId::Coins, 1));
        EXPECT_FALSE(target->IsLifted()) << "without a counter the sorting is restored at once";
        EXPECT_EQ(canvas->SortingOrder(), 7);
        EXPECT_FALSE(canvas->OverrideSorting() && !c.lifted);
    }
}

} // namespace
} // namespace Corvella::Tillora
