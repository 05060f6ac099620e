/*
 * Tests a player's inventory through the events, log lines and stored amounts that awards,
 * consumption, trades, resets and timers leave behind. EventLog turns events into short texts in
 * the order they arrive, so one comparison covers both content and order; a test makes it after
 * its setup, as it sees nothing raised earlier. Load puts balances in place without events, and
 * Add, AddBundle and Consume fill in the arguments that do not matter. Countable SKUs store an
 * amount, timer SKUs the second at which they expire.
 */
#include "PlayerTestSupport.h"

#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// Every event of the inventory and of the record, in order, as short texts.
class EventLog {
public:
    // The handlers capture this, so a log must stay at its address while it is subscribed. The
    // subscriptions are declared last and are therefore destroyed before the vectors the handlers
    // write to.
    explicit EventLog(Player2& player) {
        auto& inventory = player.Inventory();
        subscriptions_.push_back(inventory.ItemAwarded().Subscribe([this](PlayerInventory&, const auto& e) {
            lines.push_back("awarded " + ToString(e.Sku()) + "=" + std::to_string(e.SkuAmount()) +
                            " cost=" + std::to_string(e.CoinCost()) + " popup=" + std::to_string(e.PopupId()));
            // Item and bundle guids go into one list in event order: a single-item award leaves
            // two, the item's first and its bundle's second.
            guids.push_back(e.BundleGuid());
            contexts.push_back(e.BonusType() + "/" + e.Sender() + (e.IsPurchase() ? "/purchase" : ""));
        }));
        subscriptions_.push_back(inventory.ItemChanged().Subscribe([this](PlayerInventory&, const auto& e) {
            lines.push_back("item " + ToString(e.Sku()) + " amount=" + std::to_string(e.SkuAmount()) +
                            " delta=" + std::to_string(e.SkuAmountDelta()));
        }));
        subscriptions_.push_back(inventory.ItemConsumed().Subscribe([this](PlayerInventory&, const auto& e) {
            lines.push_back("consumed " + ToString(e.Sku()) + "=" + std::to_string(e.SkuAmount()) +
                            " popup=" + std::to_string(e.PopupId()));
        }));
        subscriptions_.push_back(inventory.BundleAwarded().Subscribe([this](PlayerInventory&, const auto& e) {
            lines.push_back("bundle " + e.Bundle().ToString() + " cost=" + std::to_string(e.CoinCost()));
            guids.push_back(e.BundleGuid());
        }));
        subscriptions_.push_back(inventory.OutOfCoins().Subscribe([this](PlayerInventory&, const auto& e) {
            lines.push_back("out of coins");
            outOfCoinsFunnel = e.Funnel();
        }));
        subscriptions_.push_back(inventory.Changed().Subscribe([this] { lines.push_back("changed"); }));
        subscriptions_.push_back(player.Changed().Subscribe([this] { lines.push_back("record changed"); }));
    }

    std::vector<std::string> lines;
    std::vector<std::string> guids;
    std::vector<std::string> contexts;
    FunnelPtr outOfCoinsFunnel;

private:
    std::vector<EventSubscription> subscriptions_;
};

class PlayerInventoryTest : public ::testing::Test, protected PlayerFixture {
protected:
    // Every test starts from an initialized, unmarked player, so an IsChanged() that is true later
    // comes from the test's own steps.
    PlayerInventoryTest() { player->Initialize(); }

    PlayerInventory& Inventory() { return player->Inventory(); }

    bool Add(SkuId sku, std::int64_t amount, std::int32_t popupId = 0) {
        return Inventory().Add(Item(sku, amount), "Test", "Tests", nullptr, SkuTransactionFlags::None, popupId);
    }
    // Goes through the overload for bundles, which takes infinite amounts (-1); the single-item
    // overload behind Add refuses them.
    bool AddBundle(std::initializer_list<SkuItem> items) {
        const SkuBundle bundle(items);
        return Inventory().Add(bundle, "Test", "Tests", nullptr, SkuTransactionFlags::None, 0);
    }
    bool Consume(SkuId sku, std::int64_t amount, FunnelPtr funnel = nullptr) {
        return Inventory().Consume(Item(sku, amount), "Test", "Tests", std::move(funnel), SkuTransactionFlags::None);
    }
    // Puts a stored amount in place through the loader (no events).
    void Load(std::vector<std::int64_t> pairs) { Inventory().FromDto(PlayerInventoryDto{std::move(pairs)}); }
    // The stored seconds of an expiry.
    static std::int64_t Expiry(UtcTime time) { return PlayerTime::ToSeconds(time); }

    std::vector<std::string> InventoryLog() const {
        std::vector<std::string> lines;
        for (const auto& entry : logs->Entries()) {
            if (entry.Message.rfind("[Inventory]", 0) == 0) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }
};

using Lines = std::vector<std::string>;

// --- awards ---

TEST_F(PlayerInventoryTest, AwardingAnItemRaisesItsEventsInOrder) {
    EventLog events(*player);
    EXPECT_TRUE(Inventory().Add(Item(SkuId::Coins, 100), "Daily", "Lobby", nullptr, SkuTransactionFlags::Purchase, 7));
    // The item's events come before the bundle's, then follow the inventory's Changed and last the
    // record's. A single item is thus announced as a bundle of one as well, and both announcements
    // share one guid of 32 characters.
    EXPECT_EQ(events.lines, (Lines{"awarded Coins=100 cost=0 popup=7", "item Coins amount=100 delta=100",
                                   "bundle {Coins=100} cost=0", "changed", "record changed"}));
    EXPECT_EQ(events.contexts, Lines{"Daily/Lobby/purchase"});
    ASSERT_EQ(events.guids.size(), 2u);
    EXPECT_EQ(events.guids[0].size(), 32u);
    EXPECT_EQ(events.guids[0], events.guids[1]);
    EXPECT_EQ(InventoryLog(), (Lines{"[Inventory] Sku awarded: Coins=100", "[Inventory] Bundle awarded: {Coins=100}"}));
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Coins), 100);
    EXPECT_TRUE(player->IsChanged());
}

TEST_F(PlayerInventoryTest, TheFrameworkInterfaceUnpacksTheContext) {
    FunnelPtr funnel;
    std::int32_t popup = -1;
    auto subscription = Inventory().ItemAwarded().Subscribe([&](PlayerInventory&, const SkuItemAwardedEventArgs& e) {
        funnel = e.Funnel();
        popup = e.PopupId();
    });
    IPlayerInventory& inventory = Inventory();
    EXPECT_TRUE(inventory.Add(Item(SkuId::Hammer, 3), SkuTransactionContext("Bonus", "Tests", nullptr)));
    ASSERT_NE(funnel, nullptr) << "a missing funnel is replaced by a new default one";
    EXPECT_EQ(funnel->Id()->size(), 32u);
    EXPECT_EQ(popup, 0);
    EXPECT_TRUE(inventory.Consume(Item(SkuId::Hammer, 1), SkuTransactionContext("Bonus", "Tests", funnel)));
    EXPECT_EQ(inventory.GetAmount(SkuId::Hammer), 2);
    EXPECT_TRUE(inventory.Contains(SkuId::Hammer));
    EXPECT_EQ(inventory.Count(), 1);
}

TEST_F(PlayerInventoryTest, SingleItemAwardsRefuseNoSkuAndAmountsBelowOne) {
    EventLog events(*player);
    // An infinite amount is refused here along with zero and the empty SKU. The refusal raises no
    // event and leaves the record unmarked.
    for (const SkuItem item : {Item(SkuId::None, 5), Item(SkuId::Coins, 0), Item(SkuId::Coins, -1)}) {
        EXPECT_FALSE(Inventory().Add(item, "Test", "Tests", nullptr, SkuTransactionFlags::None, 0)) << item.ToString();
    }
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(Inventory().Count(), 0);
    EXPECT_FALSE(player->IsChanged());
}

TEST_F(PlayerInventoryTest, InfiniteItemsInsideABundleAreStored) {
    EXPECT_TRUE(AddBundle({Item(SkuId::Coins, -1), Item(SkuId::AntUnlimited, -1)}));
    // A countable SKU keeps the -1 itself, while a timer SKU stores the greatest expiry time in
    // its place, which then reads as an endless duration and the maximum date.
    EXPECT_EQ(Inventory()[SkuId::Coins], -1);
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], PlayerTime::MaxSeconds);
    EXPECT_EQ(Inventory().GetSkuTimer(SkuId::AntUnlimited), SkuDuration::max());
    EXPECT_EQ(Inventory().GetSkuTimestamp(SkuId::AntUnlimited), PlayerTime::MaxDate());
}

TEST_F(PlayerInventoryTest, BundleOnlySkusAreAnnouncedButNotStored) {
    EventLog events(*player);
    EXPECT_TRUE(AddBundle({Item(SkuId::Moves, 5)}));
    // The amount stays 0 although the delta is 5, since nothing is stored. The award still
    // succeeds and raises both Changed events.
    EXPECT_EQ(events.lines, (Lines{"awarded Moves=5 cost=0 popup=0", "item Moves amount=0 delta=5",
                                   "bundle {Moves=5} cost=0", "changed", "record changed"}));
    EXPECT_EQ(Inventory().Count(), 0);
    EXPECT_EQ(Inventory()[SkuId::Moves], 0);
}

TEST_F(PlayerInventoryTest, AnOverflowingAwardFailsAndKeepsTheBalance) {
    // One more coin would fit, five overflow; the failure must leave neither a new balance nor an
    // event behind.
    Load({1, INT64_MAX - 1});
    EventLog events(*player);
    EXPECT_FALSE(Add(SkuId::Coins, 5));
    EXPECT_EQ(Inventory()[SkuId::Coins], INT64_MAX - 1);
    EXPECT_TRUE(events.lines.empty());
    const auto lines = InventoryLog();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Inventory] Sku award failed: Coins=5");
}

TEST_F(PlayerInventoryTest, AFailingHandlerIsLoggedAndTheAwardGoesOn) {
    // Subscribed ahead of the log: the exception ends the calls of this one event, so the log
    // misses its "awarded" line, while the events after it arrive as usual.
    auto failing = Inventory().ItemAwarded().Subscribe(
        [](PlayerInventory&, const SkuItemAwardedEventArgs&) { throw std::runtime_error("listener broke"); });
    EventLog events(*player);
    EXPECT_TRUE(Add(SkuId::Hammer, 2));
    EXPECT_EQ(events.lines,
              (Lines{"item Hammer amount=2 delta=2", "bundle {Hammer=2} cost=0", "changed", "record changed"}));
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Hammer), 2);
}

// --- consumption ---

TEST_F(PlayerInventoryTest, ConsumptionEventsAndRefusals) {
    const auto funnel = Funnel::Create(std::string("store"), std::nullopt, std::nullopt);
    const struct {
        const char* name;
        // Asking for more than is held changes nothing; taking exactly the balance removes the
        // entry, so Count() falls to 0. A request for 0 is refused without an event or a log line.
        // The delta of a consumption is positive: taking 4 from 10 gives amount=6 delta=4.
        std::int64_t held;
        std::int64_t consume;
        bool result;
        std::int64_t left;
        Lines events;
        Lines log;
    } cases[] = {
        {"not enough",
         3,
         5,
         false,
         3,
         {"out of coins"},
         {"[Inventory] Not enough balance: {Sku_1=5}", "[Inventory] Sku consume failed: Coins=5"}},
        {"all of it",
         3,
         3,
         true,
         0,
         {"consumed Coins=3 popup=0", "item Coins amount=0 delta=3", "changed", "record changed"},
         {"[Inventory] Sku consumed: Coins=3"}},
        {"part of it",
         10,
         4,
         true,
         6,
         {"consumed Coins=4 popup=0", "item Coins amount=6 delta=4", "changed", "record changed"},
         {"[Inventory] Sku consumed: Coins=4"}},
        {"nothing", 3, 0, false, 3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one captured log and one inventory; clearing the log and loading the
        // balance anew keeps them apart. The event log is made after the load, once per row.
        logs->Clear();
        Load({1, c.held});
        EventLog events(*player);
        EXPECT_EQ(Consume(SkuId::Coins, c.consume, funnel), c.result);
        EXPECT_EQ(Inventory()[SkuId::Coins], c.left);
        EXPECT_EQ(Inventory().Count(), c.left > 0 ? 1 : 0);
        EXPECT_EQ(events.lines, c.events);
        EXPECT_EQ(InventoryLog(), c.log);
        // The funnel handed to Consume must come back with the out-of-coins event. The row that
        // asks for 0 raises none, so it is left out.
        if (!c.result && c.consume > 0) {
            EXPECT_EQ(events.outOfCoinsFunnel, funnel);
        }
    }
}

TEST_F(PlayerInventoryTest, OnlyCoinsRunOutOfCoins) {
    EventLog events(*player);
    EXPECT_FALSE(Consume(SkuId::Hammer, 1));
    EXPECT_FALSE(Consume(SkuId::Moves, 1)) << "bundle-only SKUs cannot be consumed";
    EXPECT_TRUE(events.lines.empty());
}

// An infinite balance stays usable: it is held, pays for anything without changing and survives a load.
TEST_F(PlayerInventoryTest, AnInfiniteBalanceStaysInfinite) {
    EXPECT_TRUE(AddBundle({Item(SkuId::Hammer, -1)}));
    EXPECT_TRUE(Inventory().Contains(SkuId::Hammer));
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Hammer), -1);
    EXPECT_EQ(Inventory().GetSkuTimer(SkuId::Hammer), SkuDuration::max());
    EXPECT_TRUE(Consume(SkuId::Hammer, 1000));
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Hammer), -1);
    // The -1 must not enter the arithmetic: -1 + 5 would turn the endless balance into 4, and -1 -
    // 1000 into a debt.
    EXPECT_TRUE(Add(SkuId::Hammer, 5));
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Hammer), -1);

    Load({6, -1});
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::Hammer), -1);
    EXPECT_TRUE(Inventory().Contains(SkuId::Hammer));
}

// --- trades ---

TEST_F(PlayerInventoryTest, ATradeSpendsCoinsAndReportsTheirCost) {
    Load({1, 250});
    EventLog events(*player);
    const SkuBundle reward{Item(SkuId::Hammer, 2), Item(SkuId::Ant, 1)};
    EXPECT_TRUE(
        Inventory().Trade(Item(SkuId::Coins, 100), reward, "Store", "Shop", nullptr, SkuTransactionFlags::None, 4));
    // The trade runs in two steps, both ending in their own pair of Changed events: first the
    // coins go, 250 - 100 = 150, then the reward is awarded. The full cost of 100 stands on both
    // items and on the bundle, so adding up the item costs would count it twice. The popup id goes
    // to the award events, not to the consumption.
    EXPECT_EQ(
        events.lines,
        (Lines{"consumed Coins=100 popup=0", "item Coins amount=150 delta=100", "changed", "record changed",
               "awarded Hammer=2 cost=100 popup=4", "item Hammer amount=2 delta=2", "awarded Ant=1 cost=100 popup=4",
               "item Ant amount=1 delta=1", "bundle {Hammer=2, Ant=1} cost=100", "changed", "record changed"}));
    ASSERT_EQ(events.guids.size(), 3u);
    EXPECT_EQ(events.guids[0], events.guids[2]);
    EXPECT_EQ(events.guids[1], events.guids[2]);
}

TEST_F(PlayerInventoryTest, ATradeWithoutEnoughCoinsAwardsNothing) {
    Load({1, 50});
    EventLog events(*player);
    EXPECT_FALSE(Inventory().Trade(Item(SkuId::Coins, 100), Item(SkuId::Hammer, 1), "Store", "Shop", nullptr,
                                   SkuTransactionFlags::None, 0));
    EXPECT_EQ(events.lines, Lines{"out of coins"});
    EXPECT_EQ(Inventory()[SkuId::Coins], 50);
    EXPECT_EQ(Inventory()[SkuId::Hammer], 0);
}

// A trade whose award fails gives the spent amount back.
TEST_F(PlayerInventoryTest, ATradeWhoseAwardFailsGivesTheCoinsBack) {
    // The hammers are at the 64-bit limit, so awarding one more overflows after the coins are
    // already spent. The refund appears as an item event from 150 back to 250, without an award or
    // bundle event.
    Load({1, 250, 6, INT64_MAX});
    EventLog events(*player);
    EXPECT_FALSE(Inventory().Trade(Item(SkuId::Coins, 100), Item(SkuId::Hammer, 1), "Store", "Shop", nullptr,
                                   SkuTransactionFlags::None, 0));
    EXPECT_EQ(Inventory()[SkuId::Coins], 250);
    EXPECT_EQ(events.lines, (Lines{"consumed Coins=100 popup=0", "item Coins amount=150 delta=100", "changed",
                                   "record changed", "item Coins amount=250 delta=100", "changed", "record changed"}));
    EXPECT_EQ(InventoryLog().back(), "[Inventory] Sku trade award failed, refunded: Coins=100");

    EXPECT_FALSE(
        Inventory().Trade(Item(SkuId::Coins, 100), SkuBundle(), "Store", "Shop", nullptr, SkuTransactionFlags::None, 0))
        << "an empty award";
    EXPECT_EQ(Inventory()[SkuId::Coins], 250);
}

TEST_F(PlayerInventoryTest, ATimerTradeGivesTheMinutesBack) {
    const std::int64_t expiry = Expiry(TestNow() + 60min);
    // Spending 20 of the 60 minutes moves the expiry to 40 minutes ahead, and the failed award of
    // an empty bundle moves it back. The refund has to add minutes to an expiry here, not units to
    // an amount.
    Load({24, expiry});
    EXPECT_FALSE(Inventory().Trade(Item(SkuId::AntUnlimited, 20), SkuBundle(), "Store", "Shop", nullptr,
                                   SkuTransactionFlags::None, 0));
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], expiry);
}

// --- reset ---

TEST_F(PlayerInventoryTest, ResettingASkuReportsTheRemovedAmount) {
    Load({6, 7});
    EventLog events(*player);
    Inventory().Reset(SkuId::Hammer, "Cheat", "Panel", nullptr, SkuTransactionFlags::Cheat);
    // Unlike a consumption, a reset reports a negative delta: 7 hammers removed give delta=-7. It
    // writes no inventory log line, and resetting a SKU that is not held raises nothing.
    EXPECT_EQ(events.lines,
              (Lines{"consumed Hammer=7 popup=0", "item Hammer amount=0 delta=-7", "changed", "record changed"}));
    EXPECT_EQ(Inventory().Count(), 0);
    EXPECT_TRUE(InventoryLog().empty());

    events.lines.clear();
    Inventory().Reset(SkuId::Hammer, "Cheat", "Panel", nullptr, SkuTransactionFlags::Cheat);
    EXPECT_TRUE(events.lines.empty());
}

// --- listeners ---

TEST_F(PlayerInventoryTest, ListenersOfOneSkuRunBeforeItemChangedEachGuarded) {
    EventLog events(*player);
    std::vector<std::string> calls;
    auto first =
        std::make_shared<PlayerInventory::ItemChangedHandler>([&](PlayerInventory&, const SkuItemChangedEventArgs&) {
            calls.push_back("first");
            throw std::runtime_error("first broke");
        });
    auto second =
        std::make_shared<PlayerInventory::ItemChangedHandler>([&](PlayerInventory&, const SkuItemChangedEventArgs& e) {
            calls.push_back("second " + std::to_string(e.SkuAmount()));
            events.lines.push_back("listener");
        });
    Inventory().AddChangeListener(SkuId::Coins, first);
    Inventory().AddChangeListener(SkuId::Coins, second);
    // Adding the same listener twice makes it run twice, and a null listener is ignored. In the
    // event log, entry 0 is the award, entries 1 and 2 are the two calls of this listener, and
    // entry 3 is the item event.
    Inventory().AddChangeListener(SkuId::Coins, second);
    Inventory().AddChangeListener(SkuId::Coins, nullptr);

    EXPECT_TRUE(Add(SkuId::Coins, 5));
    EXPECT_TRUE(Add(SkuId::Hammer, 1));
    EXPECT_EQ(calls, (Lines{"first", "second 5", "second 5"}));
    EXPECT_EQ(events.lines[1], "listener");
    EXPECT_EQ(events.lines[3], "item Coins amount=5 delta=5");

    calls.clear();
    // One removal takes away one registration, so the listener added twice still runs once.
    Inventory().RemoveChangeListener(SkuId::Coins, second);
    Inventory().RemoveChangeListener(SkuId::Coins, first);
    EXPECT_TRUE(Add(SkuId::Coins, 1));
    EXPECT_EQ(calls, Lines{"second 6"});
}

// A handler of a single-item award that starts another single-item award: the outer award's bundle is not
// overwritten (debug builds stop at the assertion instead).
TEST_F(PlayerInventoryTest, ANestedSingleItemAwardKeepsTheOuterBundle) {
    bool nested = false;
    auto handler = Inventory().ItemAwarded().Subscribe([&](PlayerInventory& inventory, const SkuItemAwardedEventArgs&) {
        // std::exchange sets the flag before the nested award, whose own ItemAwarded calls this
        // handler again; without the flag the awards would nest without end.
        if (!std::exchange(nested, true)) {
            inventory.Add(Item(SkuId::Hammer, 1), "Nested", "Tests", nullptr, SkuTransactionFlags::None, 0);
        }
    });
#ifdef NDEBUG
    EventLog events(*player);
    EXPECT_TRUE(Add(SkuId::Coins, 10));
    EXPECT_EQ(Inventory()[SkuId::Coins], 10);
    EXPECT_EQ(Inventory()[SkuId::Hammer], 1);
    EXPECT_NE(std::find(events.lines.begin(), events.lines.end(), "bundle {Coins=10} cost=0"), events.lines.end());
#else
    // EXPECT_DEATH runs the award in a child process, so the assertion ends that process and not
    // the test run; the text is matched against its error output.
    EXPECT_DEATH(Add(SkuId::Coins, 10), "single-item award");
#endif
}

// --- timers ---

TEST_F(PlayerInventoryTest, TimerAwardsExtendFromTheLaterOfExpiryAndNow) {
    const UtcTime now = TestNow();
    // 1000 years of 366 days lie beyond the limit of 999 years, above which an award leaves the
    // expiry as it is.
    const std::int64_t farFuture = Expiry(now) + 1000LL * 366 * 24 * 3600;
    const struct {
        const char* name;
        std::optional<std::int64_t> stored;
        std::int64_t minutes;
        // With ten minutes left, 30 more end 40 minutes from now; a timer that ran out yesterday
        // starts afresh and ends in 30.
        std::int64_t expected;
    } cases[] = {
        {"none held", std::nullopt, 30, Expiry(now + 30min)},
        {"ran out yesterday", Expiry(now - 24h), 30, Expiry(now + 30min)},
        {"ten minutes left", Expiry(now + 10min), 30, Expiry(now + 40min)},
        {"forever", PlayerTime::MaxSeconds, 30, PlayerTime::MaxSeconds},
        {"more than 999 years ahead", farFuture, 30, farFuture},
        {"forever awarded", Expiry(now + 10min), -1, PlayerTime::MaxSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loader keeps only running timers; an expired one is put in place by an award that is then used up.
        Load(c.stored && *c.stored > Expiry(now) ? std::vector<std::int64_t>{24, *c.stored}
                                                 : std::vector<std::int64_t>{});
        if (c.stored && *c.stored <= Expiry(now)) {
            // One minute before the wanted expiry, an award of 1 minute ends exactly on it.
            // Setting the clock to now again then leaves a stored timer that has run out.
            clock->SetUtcNow(PlayerTime::FromSeconds(*c.stored) - 1min);
            Add(SkuId::AntUnlimited, 1);
            clock->SetUtcNow(now);
            ASSERT_EQ(Inventory()[SkuId::AntUnlimited], *c.stored);
        }
        // A bundle is used because the last row awards -1, which a single-item award refuses.
        EXPECT_TRUE(AddBundle({Item(SkuId::AntUnlimited, c.minutes)}));
        EXPECT_EQ(Inventory()[SkuId::AntUnlimited], c.expected);
    }
}

TEST_F(PlayerInventoryTest, TimerQueriesFollowTheClock) {
    Load({24, Expiry(TestNow() + 10min)});
    EXPECT_TRUE(Inventory().Contains(SkuId::AntUnlimited));
    EXPECT_EQ(Inventory().GetSkuTimer(SkuId::AntUnlimited), 10min);
    EXPECT_EQ(Inventory().GetSkuTimestamp(SkuId::AntUnlimited), TestNow() + 10min);
    EXPECT_EQ(Inventory().GetSkuAmount(SkuId::AntUnlimited), 0) << "timers have no countable amount";

    // The clock now stands exactly on the expiry, and the timer already counts as over: the end is
    // exclusive.
    clock->Advance(10min);
    EXPECT_FALSE(Inventory().Contains(SkuId::AntUnlimited));
    EXPECT_EQ(Inventory().GetSkuTimer(SkuId::AntUnlimited), SkuDuration::zero());
    EXPECT_EQ(Inventory().GetSkuTimestamp(SkuId::AntUnlimited), PlayerTime::MinDate());
    EXPECT_EQ(Inventory().Count(), 1) << "an expired timer stays stored until the next load";
}

TEST_F(PlayerInventoryTest, ConsumingATimerNeedsTheMinutesLeft) {
    const std::int64_t fifteen = Expiry(TestNow() + 15min);
    Load({24, fifteen});
    EXPECT_FALSE(Consume(SkuId::AntUnlimited, 20));
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], fifteen);

    const std::int64_t twentyFive = Expiry(TestNow() + 25min);
    Load({24, twentyFive});
    EXPECT_TRUE(Consume(SkuId::AntUnlimited, 20));
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], twentyFive - 20 * 60);

    Load({24, PlayerTime::MaxSeconds});
    EXPECT_TRUE(Consume(SkuId::AntUnlimited, 60));
    // An endless timer is not spared as an infinite count is: 60 minutes take 3600 seconds off the
    // maximum, so the stored value no longer equals PlayerTime::MaxSeconds.
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], PlayerTime::MaxSeconds - 3600);
}

TEST_F(PlayerInventoryTest, UnfreezingPushesRunningTimersBackByTheFrozenTime) {
    const UtcTime start = TestNow();
    // Ant: 5 minutes left; Pecker: runs out during the freeze but its expiry + 40 s lies ahead; wand: ran out
    // 5 s before the freeze and stays; fireworks: forever.
    clock->SetUtcNow(start - 1min);
    // Loaded with the clock a minute early, because the loader drops expired timers and the one
    // that ends 5 s before the freeze would not get in otherwise.
    Load({24, Expiry(start + 5min), 25, Expiry(start + 10s), 26, Expiry(start - 5s), 23, PlayerTime::MaxSeconds});
    clock->SetUtcNow(start);
    Inventory().FreezeTimers();
    clock->Advance(40s);

    EventLog events(*player);
    Inventory().UnfreezeTimers();
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], Expiry(start + 5min + 40s));
    // The timer had 10 s left at the freeze, and at start + 40 s it has 10 s left again. A timer
    // is pushed if it was still running when the freeze began; the wand would reach start + 35 s,
    // behind the clock, and stays.
    EXPECT_EQ(Inventory()[SkuId::PeckerUnlimited], Expiry(start + 50s));
    EXPECT_EQ(Inventory()[SkuId::PreGameMagicWandUnlimited], Expiry(start - 5s));
    EXPECT_EQ(Inventory()[SkuId::PreGameFireworksUnlimited], PlayerTime::MaxSeconds);
    // The shift is silent: no events and no changed mark, unlike an award that extends a timer.
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(player->IsChanged());

    Inventory().UnfreezeTimers();
    EXPECT_EQ(Inventory()[SkuId::AntUnlimited], Expiry(start + 5min + 40s)) << "not frozen: nothing moves";
}

TEST_F(PlayerInventoryTest, LoadingKeepsOnlyWhatCanBeHeld) {
    Load({1, 250,                       // coins
          14, 0,                        // no shovels
          24, Expiry(TestNow() - 1min), // an expired timer
          25, Expiry(TestNow() + 1h),   // a running timer
          2, 5,                         // moves are never stored
          40, 9,                        // no such SKU
          65536 + 6, 3,                 // the id is the low 16 bits: hammers
          1});                          // a value without its partner
    // The items come back ordered by id (1, 6, 25), although the timer was loaded before the
    // hammers. For a timer the amount is the expiry in seconds, not a number of minutes.
    EXPECT_EQ(Inventory().SkuItems(), (std::vector<SkuItem>{Item(SkuId::Coins, 250), Item(SkuId::Hammer, 3),
                                                            Item(SkuId::PeckerUnlimited, Expiry(TestNow() + 1h))}));
    // A missing inventory empties the present one instead of leaving it as it was.
    Inventory().FromDto(std::nullopt);
    EXPECT_EQ(Inventory().Count(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
