// The small reward widgets the offer views share: a SKU with its award effect and a grid of SKU cells.

#include "ui/items/rewards/RewardChestGrid.h"
#include "ui/items/rewards/RewardSkuItem.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

class RewardWidgetsTest : public Effects::Testing::EffectTest {
protected:
    GenericUISkuItem* Cell(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, parent)->AddComponent<GenericUISkuItem>();
    }
    static bool Shown(const GenericUISkuItem* cell) { return cell->GetGameObject()->ActiveSelf(); }
};

TEST_F(RewardWidgetsTest, AGridShowsEachBundleItemInTheCellOfItsIndexAndHidesTheRest) {
    auto* grid = AddEffect<RewardChestGrid>("Grid");
    for (int i = 0; i < 5; ++i) {
        grid->_genericUISkuItems.emplace_back(Cell("Cell" + std::to_string(i), grid->GetGameObject()));
    }
    const SkuBundle five{{static_cast<std::uint16_t>(SkuId::Coins), 500}, {12, 2}, {13, 1}, {14, 1}, {15, 3}};
    grid->SetupSkus(five);
    const SkuBundle three{{static_cast<std::uint16_t>(SkuId::Coins), 1500}, {12, 2}, {13, 1}};
    // This bundle has two items fewer, so the cells at index 3 and 4, on since the first setup,
    // have to be switched off again, and the coin cell goes from 500 to 1500.
    grid->SetupSkus(three);

    std::vector<bool> shown;
    for (const auto& cell : grid->_genericUISkuItems) {
        shown.push_back(Shown(cell.Get()));
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false})) << "the earlier five items left no cell on";
    EXPECT_EQ(grid->_genericUISkuItems[0]->Sku(), SkuId::Coins);
    EXPECT_EQ(grid->_genericUISkuItems[0]->Amount(), 1500);
    EXPECT_EQ(static_cast<std::uint16_t>(grid->_genericUISkuItems[2]->Sku()), 13);

    // More items than cells: the cells it has, in order.
    grid->_genericUISkuItems.resize(2);
    // With two cells for five items, setup has to stop at the last cell instead of following the
    // bundle past the end of the list.
    grid->SetupSkus(five);
    EXPECT_EQ(grid->_genericUISkuItems[1]->Amount(), 2);
}

TEST_F(RewardWidgetsTest, TheAwardEffectsPlayOnlyWhenSetAndBothCellsOfARewardShowTheItem) {
    auto* item = AddEffect<RewardSkuItem>("Reward");
    // Neither the cells nor the effect are set yet, so these calls have nothing to write to or
    // play and must still return normally.
    item->SetFromSkuAssets(SkuId::Coins, 5, nullptr);
    item->PlayReward();
    EXPECT_EQ(item->SetBundleImage(), nullptr) << "a reward without cells or effect does nothing";

    item->_genericUISkuItemStatic.Reset(Cell("Static", item->GetGameObject()));
    item->_genericUISkuItemReward.Reset(Cell("Flying", item->GetGameObject()));
    item->_awardEffect.Reset(AddProbe("award", item->GetGameObject()));
    item->SetFromSkuAssets(SkuId::Coins, 1500, nullptr);
    for (const GenericUISkuItem* cell : {item->_genericUISkuItemStatic.Get(), item->_genericUISkuItemReward.Get()}) {
        EXPECT_EQ(cell->Sku(), SkuId::Coins);
        EXPECT_EQ(cell->Amount(), 1500);
    }
    item->PlayReward();
    EXPECT_EQ(CountOf("award", "Play"), 1u);

    auto* grid = AddEffect<RewardChestGrid>("Grid");
    // Plays nothing, as no effect is set; the probe attached next records the second call alone,
    // hence the count of 1.
    grid->PlayReward();
    grid->_awardingEffect.Reset(AddProbe("awarding", grid->GetGameObject()));
    grid->PlayReward();
    EXPECT_EQ(CountOf("awarding", "Play"), 1u);
}

TEST(RewardSkuItemAmounts, BundleAmountsBeyondTheCellsRangeAreClamped) {
    EXPECT_EQ(RewardSkuItem::CellAmount(1500), 1500);
    // A negative amount passes unchanged: the clamp cuts at the 32-bit limits and not at zero.
    EXPECT_EQ(RewardSkuItem::CellAmount(-1), -1);
    // 1 << 40 is 1,099,511,627,776, whose low 32 bits are zero, so cutting it down to them would
    // give 0 where the clamp gives the largest 32-bit number. The shift starts from a 64-bit 1
    // because shifting a 32-bit int by 40 is undefined.
    EXPECT_EQ(RewardSkuItem::CellAmount(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RewardSkuItem::CellAmount(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
}

} // namespace
} // namespace Corvella::Tillora
