// The inventory's saved name-keyed form, the enough-for-an-action check and the default hint rewards.

#include "PlayerTestSupport.h"

#include "player/state/SkuDtoExtensions.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvella::Tillora::Testing {
namespace {

// The members are initialized in the order declared, and each needs the one before it: the player
// takes the clock, and the reference binds to that player's inventory. GoogleTest makes a new
// object per test, so balances do not carry over.
class SkuDtoExtensionsTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Player2> player = MakeTestPlayer(clock);
    PlayerInventory& inventory = player->Inventory();
};

// Answers the values given, in turn (NextUInt64 scaled by Next into an index).
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
    // The index wraps around, so a short script never runs out: {0} answers 0 forever. The script
    // must hold at least one value, because the modulo divides by its size.
    std::uint64_t NextUInt64() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<std::uint64_t> values_;
    std::size_t next_ = 0;
};

TEST_F(SkuDtoExtensionsTest, TheSavedFormNamesEachSkuInIdOrderAndReadsBack) {
    // Hammer is set before Coins, yet the saved text starts with Coins, so the order of the calls
    // does not show in it.
    SetBalance(*player, SkuId::Hammer, 3);
    SetBalance(*player, SkuId::Coins, 120);
    const Json::JsonValue saved = SkuDtoExtensions::Save(inventory);
    EXPECT_EQ(saved.dump(), R"({"Coins":120,"Hammer":3})");

    SkuBundle bundle;
    // Put in before loading to show that Load merges: Coins and Hammer come from the JSON, while
    // Bomb keeps its 2.
    bundle.SetSkuAmount(static_cast<std::uint16_t>(SkuId::Bomb), 2);
    SkuDtoExtensions::Load(bundle, saved);
    SkuItem item;
    ASSERT_TRUE(bundle.TryGetSkuItem(static_cast<std::uint16_t>(SkuId::Coins), item));
    EXPECT_EQ(item.Amount, 120);
    ASSERT_TRUE(bundle.TryGetSkuItem(static_cast<std::uint16_t>(SkuId::Hammer), item));
    EXPECT_EQ(item.Amount, 3);
    ASSERT_TRUE(bundle.TryGetSkuItem(static_cast<std::uint16_t>(SkuId::Bomb), item)) << "SKUs without a member stay";
    EXPECT_EQ(item.Amount, 2);
}

TEST_F(SkuDtoExtensionsTest, LoadingPassesOverUnknownNamesAndValuesThatAreNotIntegers) {
    // Only Coins and "40" get through. The rest fail for an unknown name, a string, a fraction and
    // 18446744073709551615, which is 2^64 - 1 and exceeds a signed 64-bit amount.
    const auto json = Json::JsonValue::parse(
        R"({"Coins": 50, "Unknown": 7, "Hammer": "many", "Bomb": 1.5, "Moves": 18446744073709551615, "40": 9})");
    SkuBundle bundle;
    SkuDtoExtensions::Load(bundle, json);
    EXPECT_EQ(bundle.Count(), 2);
    SkuItem item;
    ASSERT_TRUE(bundle.TryGetSkuItem(static_cast<std::uint16_t>(SkuId::Coins), item));
    EXPECT_EQ(item.Amount, 50);
    ASSERT_TRUE(bundle.TryGetSkuItem(40, item)) << "an id without a name is named in decimal";
    EXPECT_EQ(item.Amount, 9);

    SkuBundle untouched;
    SkuDtoExtensions::Load(untouched, Json::JsonValue::parse("[1, 2]"));
    EXPECT_TRUE(untouched.IsEmpty()) << "a value that is not an object has no members";
}

TEST_F(SkuDtoExtensionsTest, EnoughForAnActionIsABalanceAtLeastTheAmountOrAnInfiniteOne) {
    SetBalance(*player, SkuId::Hammer, 2);
    struct Case {
        SkuId sku;
        std::int64_t amount;
        bool enough;
    };
    // The limit is inclusive: with 2 hammers, 2 is enough and 3 is not. Bomb has no balance set,
    // so it covers an amount of 0 but not 1.
    for (const Case& c : {Case{SkuId::Hammer, 2, true}, Case{SkuId::Hammer, 3, false}, Case{SkuId::Bomb, 0, true},
                          Case{SkuId::Bomb, 1, false}}) {
        EXPECT_EQ(SkuDtoExtensions::HasSkuForAction(inventory, c.sku, c.amount), c.enough)
            << GetName(c.sku) << " " << c.amount;
        // The overload that takes an item must agree with the one that takes a SKU and an amount.
        EXPECT_EQ(SkuDtoExtensions::HasSkuForAction(inventory, Item(c.sku, c.amount)), c.enough);
    }
    // The infinite amount is stored like any other balance, but the check treats it as covering
    // whatever is asked.
    SetBalance(*player, SkuId::Coins, SkuItem::InfiniteAmount);
    EXPECT_TRUE(SkuDtoExtensions::HasSkuForAction(inventory, SkuId::Coins, 1'000'000));
}

TEST_F(SkuDtoExtensionsTest, DefaultHintsAreDrawnUniformlyAndAnExceptedSkuNeverComes) {
    const auto& hints = SkuDtoExtensions::DefaultHints();
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_EQ(hints[0].Sku, static_cast<std::uint16_t>(SkuId::Coins));
    EXPECT_EQ(hints[0].Amount, 20);

    // The fixed seed makes the 400 draws the same in each run, so the checks on the sets below
    // cannot pass one time and fail the next.
    SeededRandom random(11);
    std::set<std::uint16_t> seen;
    std::set<std::uint16_t> seenExcept;
    for (int i = 0; i < 400; ++i) {
        seen.insert(SkuDtoExtensions::GetRandomDefaultHint(random).Sku);
        const SkuItem item = SkuDtoExtensions::GetRandomSkuExcept(random, SkuId::Coins);
        EXPECT_NE(item.Sku, static_cast<std::uint16_t>(SkuId::Coins));
        // Coins is the hint with amount 20; the three that remain once it is excepted come one at
        // a time.
        EXPECT_EQ(item.Amount, 1);
        seenExcept.insert(item.Sku);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seenExcept.size(), 3u);

    // A source that always answers the excepted hint still ends.
    ScriptedRandom stuck({0});
    // A draw of 0 selects index 0, which is Coins, so simply drawing again until the SKU differs
    // would never finish with this source.
    EXPECT_NE(SkuDtoExtensions::GetRandomSkuExcept(stuck, SkuId::Coins).Sku, static_cast<std::uint16_t>(SkuId::Coins));
}

TEST_F(SkuDtoExtensionsTest, OnlyAnItemWithoutASkuIsGivenADefaultHint) {
    SeededRandom random(3);
    SkuItem hammer = Item(SkuId::Hammer, 2);
    // The item already names a SKU, so both its SKU and its amount must stay as they are.
    SkuDtoExtensions::SetRandomDefaultHint(hammer, SkuId::Coins, random);
    EXPECT_EQ(hammer.Sku, static_cast<std::uint16_t>(SkuId::Hammer));
    EXPECT_EQ(hammer.Amount, 2);

    // None and Max both count as having no SKU, so either one is replaced.
    for (const SkuId none : {SkuId::None, SkuId::Max}) {
        SkuItem empty(static_cast<std::uint16_t>(none), 0);
        SkuDtoExtensions::SetRandomDefaultHint(empty, SkuId::Bomb, random);
        EXPECT_NE(empty.Sku, static_cast<std::uint16_t>(SkuId::Bomb));
        EXPECT_NE(empty.Sku, static_cast<std::uint16_t>(none));
        // The amount starts at 0, so a positive one shows that the hint supplies the amount along
        // with the SKU.
        EXPECT_GT(empty.Amount, 0);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
