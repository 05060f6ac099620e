// The SKU counters: deferred senders held back until their trigger, counting over a second, counters made
// while amounts are pending, a replaced inventory shown again, overlapping counts, and other SKUs' messages.

#include "LobbyTestSupport.h"

#include "tasks/lobby/UISkuCounter.h"

#include "player/state/PlayerInventory.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyTest;

// Each test starts with 100 coins awarded before any counter exists, so a new coin counter opens
// on 100 and only later changes are counted.
class SkuCounterTest : public LobbyTest {
protected:
    SkuCounterTest() {
        // Pending amounts and the main counter's place are shared by all counters and would
        // outlive a test, so they are cleared both before and after it.
        UISkuCounter::ResetShared();
        // This aliasing pointer points at the inventory but shares ownership of the player, so the
        // player lives as long as the pointer does.
        inventory = std::shared_ptr<PlayerInventory>(player, &player->UserInventory());
        Award(SkuId::Coins, 100, "Start");
    }
    ~SkuCounterTest() override { UISkuCounter::ResetShared(); }

    UISkuCounter* MakeCounter(SkuId sku = SkuId::Coins, bool main = true) {
        Engine::GameObject* go = Engine::GameObject::Create("counter", canvasObject);
        // The object stays inactive until the SKU, label and services are set, so activation meets
        // a fully configured counter.
        go->SetActive(false);
        auto* counter = go->AddComponent<UISkuCounter>();
        counter->skuType = sku;
        counter->mainCounter = main;
        counter->text.Reset(go->AddComponent<Engine::UI::TextLabel>());
        counter->SetServices(messenger, inventory, services.Logger);
        go->SetActive(true);
        return counter;
    }
    void Award(SkuId sku, std::int64_t amount, const std::string& sender) {
        inventory->Add(SkuItem{static_cast<std::uint16_t>(sku), amount}, "test", sender, Funnel::CreateDefault(),
                       SkuTransactionFlags::None, 0);
    }
    void Spend(SkuId sku, std::int64_t amount, const std::string& sender) {
        inventory->Consume(SkuItem{static_cast<std::uint16_t>(sku), amount}, "test", sender, Funnel::CreateDefault(),
                           SkuTransactionFlags::None);
    }
    void Trigger(const std::string& sender, SkuId sku = SkuId::Coins) {
        MessengerExtensions::Send(*messenger, TriggerSkuCounterUpdateMessage(sku, sender));
    }
    static std::string Text(const UISkuCounter* counter) { return counter->text->Text(); }

    std::shared_ptr<PlayerInventory> inventory;
};

TEST_F(SkuCounterTest, DeferredCoins_WaitForTheirTriggerThenCountUpOverOneSecond) {
    UISkuCounter* coins = MakeCounter();
    EXPECT_EQ(Text(coins), "100");
    Award(SkuId::Coins, 50, "Level");
    // The wait is longer than a whole one-second count, so an unchanged text means the award is
    // held back and not merely slow to start.
    RunFor(1.5);
    EXPECT_EQ(Text(coins), "100") << "held back until the flight arrives";
    EXPECT_FLOAT_EQ(UISkuCounter::Pending(SkuId::Coins, "Level"), 50);

    Trigger("Level");
    // Half a second lands inside the count, where the value lies strictly between 100 and 150. The
    // next 0.55 s makes 1.05 s, just past its end.
    RunFor(0.5);
    EXPECT_GT(coins->DisplayedValue(), 100);
    EXPECT_LT(coins->DisplayedValue(), 150);
    RunFor(0.55);
    EXPECT_EQ(Text(coins), "150");
    EXPECT_FLOAT_EQ(UISkuCounter::Pending(SkuId::Coins, "Level"), 0);

    Trigger("Level");
    RunFor(1.1);
    EXPECT_EQ(Text(coins), "150") << "a second trigger has nothing to release";
}

TEST_F(SkuCounterTest, OtherSenders_CountAtOnceAndDownForSpending) {
    UISkuCounter* coins = MakeCounter();
    Spend(SkuId::Coins, 20, "Store");
    RunFor(0.5);
    EXPECT_LT(coins->DisplayedValue(), 100) << "the count started without waiting";
    RunFor(0.55);
    EXPECT_EQ(Text(coins), "80");
}

TEST_F(SkuCounterTest, ACounterMadeWhileCoinsArePending_ShowsTheBalanceWithoutThem) {
    UISkuCounter* first = MakeCounter();
    Award(SkuId::Coins, 50, "Level");
    // The second counter opens on the balance less the pending amount, 150 - 50 = 100; opening on
    // 150 would count the same coins twice once the trigger comes.
    UISkuCounter* second = MakeCounter(SkuId::Coins, true);
    EXPECT_EQ(Text(second), "100") << "150 in the inventory, 50 still in flight";
    // Only one main counter follows the inventory, yet the release reaches both, so each goes from
    // 100 to 150.
    Trigger("Level");
    RunFor(1.1);
    EXPECT_EQ(Text(first), "150");
    EXPECT_EQ(Text(second), "150") << "every counter of the SKU counts the released amount";
}

TEST_F(SkuCounterTest, ShowBalance_ShowsAnInventoryReplacedWithoutEventsAtOnceLessWhatIsInFlight) {
    UISkuCounter* coins = MakeCounter();
    Spend(SkuId::Coins, 20, "Store");
    // The count from 100 to 80 is still running when the state is replaced, so ShowBalance has a
    // live count to stop.
    RunFor(0.3);
    // The player's whole state replaced (a restored save): no award or spend tells the counter.
    player->Record().ResetDefaults();
    const auto balance = player->UserInventory().GetSkuAmount(SkuId::Coins);
    // If the default balance were 80, the old target and the new balance would be equal and the
    // checks below would prove nothing.
    ASSERT_NE(balance, 80);
    EXPECT_NE(coins->TargetValue(), static_cast<float>(balance)) << "the counter still counts to the old balance";

    coins->ShowBalance();
    // About 0.7 s of the old count was left. Waiting 1.1 s gives a surviving count time to
    // overwrite the text with 80.
    RunFor(1.1);
    EXPECT_EQ(Text(coins), std::to_string(balance)) << "the running count was stopped, not finished";

    // The inventory now holds the balance plus 30 and 30 is pending, so the shown value must not
    // move.
    Award(SkuId::Coins, 30, "Level");
    coins->ShowBalance();
    EXPECT_EQ(Text(coins), std::to_string(balance)) << "the coins still in flight stay held back";
}

TEST_F(SkuCounterTest, OverlappingCounts_EndOnTheSum) {
    UISkuCounter* coins = MakeCounter();
    // The changes start at 0, 0.4 and 0.7 s, each before the previous count ends. A count that
    // dropped the unfinished rest of the one before would miss the sum 100 + 30 + 20 - 5 = 145.
    Award(SkuId::Coins, 30, "Gift");
    RunFor(0.4);
    Award(SkuId::Coins, 20, "Gift");
    RunFor(0.3);
    Spend(SkuId::Coins, 5, "Store");
    RunFor(1.2);
    EXPECT_EQ(Text(coins), "145");
    EXPECT_FLOAT_EQ(coins->DisplayedValue(), 145);
}

TEST_F(SkuCounterTest, ACoinUpdateLeavesAShovelCounterAlone) {
    UISkuCounter* shovels = MakeCounter(SkuId::Shovel, false);
    // The starting text is read, not assumed, because the test awards no shovels itself. The
    // message is sent directly, without any change to the inventory.
    const std::string before = Text(shovels);
    MessengerExtensions::Send(*messenger, UpdateSkuCounterMessage(SkuId::Coins, 40));
    RunFor(1.1);
    EXPECT_EQ(Text(shovels), before);
}

TEST_F(SkuCounterTest, OnlyTheFirstMainCounterOfASkuListens_AndGivesItsPlaceUpWhenDestroyed) {
    UISkuCounter* first = MakeCounter();
    UISkuCounter* second = MakeCounter();
    Award(SkuId::Coins, 10, "Gift");
    RunFor(1.1);
    EXPECT_EQ(Text(first), "110");
    EXPECT_EQ(Text(second), "100") << "only one main counter of the SKU follows the inventory";
    // Immediate destruction frees the place before the third counter is made. That counter opens
    // on 110 and must reach 120, so it takes the place even though the second counter is still
    // alive.
    Engine::Object::DestroyImmediate(first->GetGameObject());
    UISkuCounter* third = MakeCounter();
    Award(SkuId::Coins, 10, "Gift");
    RunFor(1.1);
    EXPECT_EQ(Text(third), "120");
}

// A balance beyond what a float holds exactly shows as it is stored, at once and at the end of a count.
TEST_F(SkuCounterTest, ABalanceOfAnySize_ShowsAsItIsStored) {
    // A float cannot hold 16,777,217, and a double cannot hold 9,007,199,254,740,993, so text
    // built from either would be off by one. INT64_MAX - 7 plus 7 ends exactly on the largest
    // value without overflowing, and an added amount of 0 checks only the opening text.
    const struct {
        std::int64_t start;
        std::int64_t added;
    } cases[] = {{INT64_MAX, 0}, {INT64_MAX - 7, 7}, {16'777'216, 1}, {9'007'199'254'740'993, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        UISkuCounter::ResetShared();
        // The 100 coins from the constructor, or the balance of the previous case, must go first;
        // adding INT64_MAX to them would overflow.
        inventory->Reset(SkuId::Coins, "test", "Start", nullptr, SkuTransactionFlags::None);
        Award(SkuId::Coins, c.start, "Start");
        UISkuCounter* coins = MakeCounter();
        EXPECT_EQ(Text(coins), std::to_string(c.start));
        if (c.added != 0) {
            Award(SkuId::Coins, c.added, "Gift");
            RunFor(1.1);
            EXPECT_EQ(Text(coins), std::to_string(c.start + c.added));
        }
        Engine::Object::DestroyImmediate(coins->GetGameObject());
    }
}

TEST_F(SkuCounterTest, AnInactiveCounter_ShowsTheNewValueAtOnce) {
    UISkuCounter* coins = MakeCounter();
    coins->GetGameObject()->SetActive(false);
    // Animate takes a change, not a target: 100 + 25 = 125. The inventory still holds 100, so the
    // last check also shows that reactivating the counter does not reload the balance.
    coins->Animate(25);
    EXPECT_FLOAT_EQ(coins->DisplayedValue(), 125);
    coins->GetGameObject()->SetActive(true);
    EXPECT_EQ(Text(coins), "125");
}

} // namespace
} // namespace Corvella::Tillora
