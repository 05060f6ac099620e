/*
 * Checks how a team gift's bundle is laid out in its popup, which built-in icon it gets and which
 * offers the popup shows. The layout tests build bundles from a count of other items plus optional
 * coins and compare the composed result with a table or with a general rule. Slots are given as
 * indices into the bundle, so the position of the coins matters throughout. The last test needs a
 * running campaign and takes it from the three-parted world.
 */
#include "promotions/popups/TeamsGiftBundleLayout.h"

#include "promotions/threeparted/ThreePartedWorld.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Size = TeamGiftIconSize;

SkuBundle TeamGiftBundleOf(const std::vector<std::pair<SkuId, std::int64_t>>& items) {
    SkuBundle bundle;
    for (const auto& [sku, amount] : items) {
        bundle.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    return bundle;
}

// The coins come on top of the count: others 3 with coins makes four items. The count may be at
// most 8, the length of the kinds table, which is indexed without a check.
std::vector<std::pair<SkuId, std::int64_t>> TeamGiftItems(std::int32_t others, bool coins) {
    // All different, so each one taken adds a separate item to the bundle.
    static const SkuId kinds[] = {SkuId::Hammer,    SkuId::BombH, SkuId::BombV, SkuId::Hose,
                                  SkuId::Fireworks, SkuId::Goose, SkuId::Moves, SkuId::Lives};
    std::vector<std::pair<SkuId, std::int64_t>> items;
    if (coins) {
        items.emplace_back(SkuId::Coins, 500);
    }
    for (std::int32_t i = 0; i < others; ++i) {
        items.emplace_back(kinds[i], 1);
    }
    return items;
}

// Coins are SKU 1, so they come first in a bundle: with coins the other items start at index 1.
TEST(TeamsGiftBundleLayoutTest, ItemsFillTheSlotsAndTheCoinsLineTakesTheCoinsOfSmallBundles) {
    const struct {
        const char* name;
        std::int32_t others;
        bool coins;
        // Indices into the bundle in display order, not SKU ids. Coins and three items give {1, 2,
        // 3}, as index 0 is on the coins line.
        std::vector<std::int32_t> slots;
        std::optional<std::int64_t> coinsLine;
        // With the same number of slots filled, the coins line adds 100: three items stand at 180,
        // coins and three at 280. Coins alone, with no slot filled, have their own value of 130.
        float layoutY;
        bool textsLowered;
        // Follows the count of all items, coins included: up to three are Small, four Medium, five
        // or more Big. So four items and coins with three others are both Medium, but only the
        // latter has the scale bonus. An empty bundle leaves the size as it is.
        Size icon;
        float bonus;
    } cases[] = {
        {"coins alone", 0, true, {}, 500, 130.0f, true, Size::Small, 0.0f},
        {"coins and one item", 1, true, {1}, 500, 200.0f, false, Size::Small, 0.0f},
        {"one item", 1, false, {0}, std::nullopt, 100.0f, false, Size::Small, 0.0f},
        {"three items", 3, false, {0, 1, 2}, std::nullopt, 180.0f, false, Size::Small, 0.0f},
        {"coins and three items", 3, true, {1, 2, 3}, 500, 280.0f, false, Size::Medium, 0.1f},
        {"four items", 4, false, {0, 1, 2, 3}, std::nullopt, 180.0f, false, Size::Medium, 0.0f},
        {"coins and four items", 4, true, {1, 2, 3, 4}, 500, 280.0f, false, Size::Big, 0.0f},
        // More than five items: the coins line is not shown, so the coins take a slot.
        {"coins and five items", 5, true, {0, 1, 2, 3, 4, 5}, std::nullopt, 260.0f, false, Size::Big, 0.0f},
        {"coins and six items", 6, true, {0, 1, 2, 3, 4, 5, 6}, std::nullopt, 340.0f, false, Size::Big, 0.0f},
        {"coins and seven items", 7, true, {0, 1, 2, 3, 4, 5, 6, 7}, std::nullopt, 340.0f, false, Size::Big, 0.0f},
        {"eight items, no coins", 8, false, {0, 1, 2, 3, 4, 5, 6, 7}, std::nullopt, 340.0f, false, Size::Big, 0.0f},
        {"coins and eight items: eight slots",
         8,
         true,
         {0, 1, 2, 3, 4, 5, 6, 7},
         std::nullopt,
         340.0f,
         false,
         Size::Big,
         0.0f},
        {"empty", 0, false, {}, std::nullopt, 20.0f, false, Size::Unchanged, 0.0f},
    };
    for (const auto& c : cases) {
        const SkuBundle bundle = TeamGiftBundleOf(TeamGiftItems(c.others, c.coins));
        const TeamsGiftCompositeLayout layout = TeamsGiftBundleLayout::Compose(bundle);
        EXPECT_EQ(layout.slotItems, c.slots) << c.name;
        EXPECT_EQ(layout.coinsLine, c.coinsLine) << c.name;
        EXPECT_FLOAT_EQ(layout.layoutY, c.layoutY) << c.name;
        EXPECT_EQ(layout.textsLowered, c.textsLowered) << c.name;
        EXPECT_EQ(layout.iconSize, c.icon) << c.name;
        EXPECT_FLOAT_EQ(layout.iconScaleBonus, c.bonus) << c.name;
    }
}

// Every item of a bundle shows somewhere, in a slot or on the coins line, up to the eight slots.
TEST(TeamsGiftBundleLayoutTest, NoBundleOfAtMostEightItemsLosesItsCoins) {
    // Stops at 7 because the coins are the eighth item; one more would exceed the slots, and the
    // count below would no longer hold.
    for (std::int32_t others = 0; others <= 7; ++others) {
        const SkuBundle bundle = TeamGiftBundleOf(TeamGiftItems(others, true));
        const TeamsGiftCompositeLayout layout = TeamsGiftBundleLayout::Compose(bundle);
        // Index 0 is the coins. The test for empty comes first because coins alone fill no slot,
        // and front() needs an element.
        const bool coinsInASlot = !layout.slotItems.empty() && layout.slotItems.front() == 0;
        // Two booleans that must differ: the coins are shown in exactly one of the two places.
        EXPECT_NE(coinsInASlot, layout.coinsLine.has_value()) << others << " other items";
        // With four others, four slots and the line make five; with five others, six slots and no
        // line make six.
        EXPECT_EQ(layout.slotItems.size() + (layout.coinsLine ? 1u : 0u), static_cast<std::size_t>(others + 1))
            << others << " other items";
    }
}

// The icon counts the coins as an item, so three others with coins are four and get Silver. Being
// solo does not go by the count alone: a single item is solo, but coins alone are not.
TEST(TeamsGiftBundleLayoutTest, TheBuiltInIconFollowsTheItemCount) {
    const struct {
        const char* name;
        std::int32_t others;
        bool coins;
        bool solo;
        std::optional<TeamGiftBundleType> icon;
    } cases[] = {
        {"empty", 0, false, false, std::nullopt},
        {"one item: solo", 1, false, true, TeamGiftBundleType::Bronze},
        {"coins alone: not solo", 0, true, false, TeamGiftBundleType::Bronze},
        {"three", 3, false, false, TeamGiftBundleType::Bronze},
        {"four", 3, true, false, TeamGiftBundleType::Silver},
        {"five", 5, false, false, TeamGiftBundleType::Gold},
        {"eight", 8, false, false, TeamGiftBundleType::Gold},
    };
    for (const auto& c : cases) {
        const SkuBundle bundle = TeamGiftBundleOf(TeamGiftItems(c.others, c.coins));
        EXPECT_EQ(TeamsGiftBundleLayout::IsSolo(bundle), c.solo) << c.name;
        EXPECT_EQ(TeamsGiftBundleLayout::OfflineIcon(bundle), c.icon) << c.name;
    }
}

class TeamsGiftOffersTest : public ::testing::Test, public ThreePartedWorld {};

TEST_F(TeamsGiftOffersTest, APopupShowsTheOffersNotClaimedOfATeamGiftCampaignOnly) {
    Configure({CampaignOf(7, ThreePartedPromotionType::TeamGift, {{1, 11}, {2, 11}, {3, 11}})});
    Start();
    // Claims the first and the last offer directly, without a purchase, so the one left is in the
    // middle and neither end of the list can pass by chance.
    Active()->GetOfferById(1)->SetBought();
    Active()->GetOfferById(3)->SetBought();
    const auto shown = TeamsGiftBundleLayout::OffersToShow(Active().get());
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Id(), 2);

    Active()->GetOfferById(2)->SetBought();
    EXPECT_TRUE(TeamsGiftBundleLayout::OffersToShow(Active().get()).empty()) << "every offer claimed";
    // No campaign at all is a valid argument and gives an empty list.
    EXPECT_TRUE(TeamsGiftBundleLayout::OffersToShow(nullptr).empty());

    // Nothing is claimed in this campaign, so its empty list can only come from the type. Active()
    // is asked again after the restart instead of keeping the earlier campaign.
    Configure({CampaignOf(8, ThreePartedPromotionType::Default, {{1, 11}, {2, 11}})});
    Start();
    EXPECT_TRUE(TeamsGiftBundleLayout::OffersToShow(Active().get()).empty()) << "another variant";
}

} // namespace
} // namespace Corvella::Tillora::Testing
