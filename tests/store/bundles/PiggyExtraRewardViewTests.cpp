// The personal offer's piggy card: the piggy (or the first item) as the main item and the rest of the bundle
// beside it, as one item or behind a chest, by the size of the option's bundle.

#include "ui/items/bundles/BundleItemTestSupport.h"

#include "store/bundles/PiggyExtraRewardView.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// The card is built by hand, not loaded from a layout: the constructor gives it a base item, a
// chest container with its button and a secondary container with one item, and puts them straight
// into the card's fields. Tests run SetupItem() on it and read back the two items and the active
// flags of the two containers.
class PiggyExtraRewardViewTest : public BundleItemTest {
protected:
    PiggyExtraRewardViewTest() {
        card = MakeCard<PiggyExtraRewardView>("PiggyCard");
        Engine::GameObject* root = card->GetGameObject();
        card->_baseSkuItem.Reset(MakeGeneric(Child(root, "Base")));
        chestContainer = Child(root, "ChestContainer");
        card->_chestButton.Reset(Child(chestContainer, "Chest")->AddComponent<Engine::UI::Button>());
        secondaryContainer = Child(root, "SecondaryContainer");
        card->_secondarySkuItem.Reset(MakeGeneric(secondaryContainer));
    }

    PiggyExtraRewardView* card = nullptr;
    Engine::GameObject* chestContainer = nullptr;
    Engine::GameObject* secondaryContainer = nullptr;
};

TEST_F(PiggyExtraRewardViewTest, ThePiggyLeadsAndTheRestShowsBesideItOrBehindTheChest) {
    struct Case {
        const char* name;
        const char* skus;
        SkuId base;
        std::int32_t baseAmount;
        // Containers after the setup: "chest", "secondary", or both as they were ("both").
        const char* shown;
        // None when the set-up is expected to leave the secondary item alone.
        SkuId secondary;
    };
    // The skus string is a flat list of SKU and amount pairs: "1,300,21,2" is 300 coins and 2
    // piggies. The piggy leads although it comes second, and the coins go beside it. Without a
    // piggy, "1,300,6,1" puts the coins in both places and SKU 6 is not shown.
    const Case cases[] = {
        {"three items", "21,1,1,100,6,1", SkuId::Piggy, 1, "chest", SkuId::None},
        {"two items", "1,300,21,2", SkuId::Piggy, 2, "secondary", SkuId::Coins},
        {"two without a piggy: the first item twice", "1,300,6,1", SkuId::Coins, 300, "secondary", SkuId::Coins},
        {"one item", "21,1", SkuId::Piggy, 1, "both", SkuId::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One card serves every case, so what the last case left is undone first. With both
        // containers on and the secondary item at None, "both" proves that a one-item bundle
        // switches neither container.
        chestContainer->SetActive(true);
        secondaryContainer->SetActive(true);
        card->_secondarySkuItem->SetFromSkuAssets(SkuId::None, 0, nullptr);
        card->SetupItem(
            Option(std::string(R"({"id":10203,"gid":3,"pandroid":"po.three","b":{"skus":[)") + c.skus + "]}}"), nullptr,
            false, std::any(std::string("OutOfCoins")));
        EXPECT_EQ(card->_baseSkuItem->Sku(), c.base);
        EXPECT_EQ(card->_baseSkuItem->Amount(), c.baseAmount);
        const std::string shown = c.shown;
        EXPECT_EQ(chestContainer->ActiveSelf(), shown == "chest" || shown == "both");
        EXPECT_EQ(secondaryContainer->ActiveSelf(), shown == "secondary" || shown == "both");
        EXPECT_EQ(card->_secondarySkuItem->Sku(), c.secondary);
    }
}

TEST(PiggyExtraRewardViewItems, TheExtraItemsAreTheBundleWithoutItsPiggy) {
    const auto item = [](SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); };
    const SkuBundle bundle{item(SkuId::Piggy, 1), item(SkuId::Coins, 100), item(SkuId::Hammer, 2)};
    // From three items two stay: the piggy goes and the hammers keep their amount of 2.
    const SkuBundle extra = PiggyExtraRewardView::ExtraItems(bundle);
    EXPECT_EQ(extra.Count(), 2);
    EXPECT_FALSE(extra.Contains(static_cast<std::uint16_t>(SkuId::Piggy)));
    EXPECT_EQ(extra.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 2);
}

} // namespace
} // namespace Corvella::Tillora::Testing
