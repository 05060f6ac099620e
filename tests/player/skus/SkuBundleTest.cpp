/*
 * Pins the rules of a bundle, a list of id and amount entries kept in id order. An ordinary id has
 * one merged amount, while a unique id such as Tile keeps a run of distinct amounts in the order
 * they were added. The amount -1 stands for infinite and -2 for undefined. Bundles are changed
 * through their own methods, the SkusExtensions helpers, filters and storages, and mostly compared
 * by their text. Each bundle belongs to a catalog, and combining two catalogs is refused. The app
 * catalog is shared by the tests, so a test that alters it must restore it.
 */
#include "SkuTestCatalog.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundlePooledObjectPolicy.h"
#include "player/skus/SkuStorage.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::AppCatalog;
using Testing::Item;

// Text of the amount -1 for an id with a catalog name; an id without one prints the plain number.
const std::string Infinity(SkuInfinitySymbol);

class SkuBundleTest : public ::testing::Test {
protected:
    // Called ahead of each test body, because most bundles here are built without naming a
    // catalog.
    void SetUp() override { AppCatalog(); }
};

// One operation on a bundle that starts with `start`, with its answer and the bundle's text afterwards.
struct RuleCase {
    const char* name;
    std::vector<SkuItem> start;
    std::function<bool(SkuBundle&)> operation;
    // The expected answer, which is not the same as "the text differs": adding 5 to an infinite
    // amount answers true and leaves it infinite.
    bool changed;
    std::string text;
};

TEST_F(SkuBundleTest, AddSubtractSetAndContainRules) {
    // The id and amount are captured by value, since the returned operation runs after this call
    // has ended.
    const auto add = [](SkuId sku, std::int64_t amount) {
        return [=](SkuBundle& b) { return b.Add(Item(sku, amount)); };
    };
    // On a unique id this takes away the entry with exactly that amount and does no arithmetic:
    // removing 3 from Tile 7 and 3 leaves 7, and removing 4 from 7 is refused.
    const auto remove = [](SkuId sku, std::int64_t amount) {
        return [=](SkuBundle& b) { return b.Remove(Item(sku, amount)); };
    };
    // Setting replaces the whole run of an id: Tile 7 and 3 set to 5 leaves one entry, and set to
    // 0 leaves none.
    const auto set = [](SkuId sku, std::int64_t amount) {
        return [=](SkuBundle& b) { return SkusExtensions::SetSkuAmount(b, sku, amount); };
    };
    // For ordinary ids a new amount of 0 or below -2 is refused, but -2 merges as a plain number:
    // 5 plus -2 gives 3, and 2 plus -2 stores a 0. Subtraction differs there, since 100 minus 100
    // removes the entry. Taking 5 from infinite leaves it infinite, taking 5 from undefined gives
    // -7, and taking infinite from a count of 5 is refused. A unique id ignores an amount it
    // already has and appends a new one behind its run, ahead of the next id.
    const RuleCase cases[] = {
        {"merge", {Item(SkuId::Coins, 100)}, add(SkuId::Coins, 50), true, "{Coins=150}"},
        {"infinite absorbs", {Item(SkuId::Coins, 150)}, add(SkuId::Coins, -1), true, "{Coins=" + Infinity + "}"},
        {"infinite stays", {Item(SkuId::Coins, -1)}, add(SkuId::Coins, 5), true, "{Coins=" + Infinity + "}"},
        {"undefined adds like a number", {Item(SkuId::Coins, 5)}, add(SkuId::Coins, -2), true, "{Coins=3}"},
        {"sum of zero is stored", {Item(SkuId::Coins, 2)}, add(SkuId::Coins, -2), true, "{Coins=0}"},
        {"zero amount", {}, add(SkuId::Coins, 0), false, "{}"},
        {"below minimum", {}, add(SkuId::Coins, -3), false, "{}"},
        {"id zero", {}, add(SkuId::None, 5), false, "{}"},
        {"unique below minimum inserts", {}, add(SkuId::Tile, -3), true, "{Tile=-3}"},
        {"unique keeps distinct values in order",
         {Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)},
         add(SkuId::Tile, 7),
         false,
         "{Tile=7, Tile=3}"},
        {"unique appends after its run",
         {Item(SkuId::Tile, 7), Item(SkuId::WheelOfFortune, 1)},
         add(SkuId::Tile, 2),
         true,
         "{Tile=7, Tile=2, WheelOfFortune=1}"},
        {"sorted by id", {Item(SkuId::Hammer, 2)}, add(SkuId::Coins, 1), true, "{Coins=1, Hammer=2}"},
        {"subtract", {Item(SkuId::Coins, 100)}, remove(SkuId::Coins, 30), true, "{Coins=70}"},
        {"subtract all", {Item(SkuId::Coins, 100)}, remove(SkuId::Coins, 100), true, "{}"},
        {"subtract too much", {Item(SkuId::Coins, 100)}, remove(SkuId::Coins, 101), false, "{Coins=100}"},
        {"subtract from infinite", {Item(SkuId::Coins, -1)}, remove(SkuId::Coins, 5), true, "{Coins=" + Infinity + "}"},
        {"subtract from undefined", {Item(SkuId::Coins, -2)}, remove(SkuId::Coins, 5), true, "{Coins=-7}"},
        {"subtract infinite from a count", {Item(SkuId::Coins, 5)}, remove(SkuId::Coins, -1), false, "{Coins=5}"},
        {"subtract zero", {Item(SkuId::Coins, 5)}, remove(SkuId::Coins, 0), false, "{Coins=5}"},
        {"subtract missing", {Item(SkuId::Coins, 5)}, remove(SkuId::Hammer, 1), false, "{Coins=5}"},
        {"subtract unique value",
         {Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)},
         remove(SkuId::Tile, 3),
         true,
         "{Tile=7}"},
        {"subtract absent unique value", {Item(SkuId::Tile, 7)}, remove(SkuId::Tile, 4), false, "{Tile=7}"},
        {"set replaces a unique run",
         {Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)},
         set(SkuId::Tile, 5),
         true,
         "{Tile=5}"},
        {"set the same single value", {Item(SkuId::Tile, 5)}, set(SkuId::Tile, 5), false, "{Tile=5}"},
        {"set zero removes the run",
         {Item(SkuId::Tile, 7), Item(SkuId::Tile, 3), Item(SkuId::Coins, 1)},
         set(SkuId::Tile, 0),
         true,
         "{Coins=1}"},
        {"set zero of a missing id", {}, set(SkuId::Tile, 0), false, "{}"},
        {"set below minimum", {Item(SkuId::Coins, 1)}, set(SkuId::Coins, -3), false, "{Coins=1}"},
        {"set unique below minimum", {}, set(SkuId::Tile, -3), true, "{Tile=-3}"},
        {"set inserts", {Item(SkuId::Hammer, 1)}, set(SkuId::Coins, 9), true, "{Coins=9, Hammer=1}"},
        {"set id zero", {}, set(SkuId::None, 9), false, "{}"},
        {"remove every entry of an id",
         {Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)},
         [](SkuBundle& b) { return SkusExtensions::Remove(b, SkuId::Tile); },
         true,
         "{}"},
    };
    for (const auto& c : cases) {
        // A fresh bundle for each case. Checking the text as well as the answer shows that a
        // refused operation left the entries alone.
        SkuBundle bundle(c.start);
        EXPECT_EQ(c.operation(bundle), c.changed) << c.name;
        EXPECT_EQ(bundle.ToString(), c.text) << c.name;
    }
}

TEST_F(SkuBundleTest, ContainmentComparesAmountsAsUnsigned) {
    // Read as unsigned, -1 is the largest value and -2 the next one down, so infinite covers 500,
    // undefined and itself, while 500 covers neither of the two. A request for 0 is not contained
    // even in 500. A unique id needs the exact amount, so Tile 7 does not contain Tile 2.
    const struct {
        std::vector<SkuItem> bundle;
        SkuItem request;
        bool contains;
    } cases[] = {
        {{Item(SkuId::Coins, -1)}, Item(SkuId::Coins, 500), true},
        {{Item(SkuId::Coins, 500)}, Item(SkuId::Coins, -1), false},
        {{Item(SkuId::Coins, -1)}, Item(SkuId::Coins, -1), true},
        {{Item(SkuId::Coins, -2)}, Item(SkuId::Coins, -2), true},
        {{Item(SkuId::Coins, -1)}, Item(SkuId::Coins, -2), true},
        {{Item(SkuId::Coins, 500)}, Item(SkuId::Coins, -2), false},
        {{Item(SkuId::Coins, 500)}, Item(SkuId::Coins, 500), true},
        {{Item(SkuId::Coins, 500)}, Item(SkuId::Coins, 501), false},
        {{Item(SkuId::Coins, 500)}, Item(SkuId::Coins, 0), false},
        {{Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)}, Item(SkuId::Tile, 3), true},
        {{Item(SkuId::Tile, 7)}, Item(SkuId::Tile, 2), false},
        {{}, Item(SkuId::Coins, 1), false},
    };
    for (const auto& c : cases) {
        const SkuBundle bundle(c.bundle);
        EXPECT_EQ(bundle.Contains(c.request), c.contains) << bundle.ToString() << " " << c.request.ToString();
    }
}

TEST_F(SkuBundleTest, AMergeBeyondTheSixtyFourBitRangeFailsAndKeepsTheEntry) {
    SkuBundle bundle{Item(SkuId::Coins, INT64_MAX - 1), Item(SkuId::Hammer, 1)};
    // Caught by hand so that the message can be checked too.
    try {
        bundle.Add(Item(SkuId::Coins, 2));
        FAIL();
    } catch (const OverflowException& error) {
        EXPECT_STREQ(error.what(), "Arithmetic operation resulted in an overflow.");
    }
    // The old amount is still there, so the overflow is detected before the entry is written.
    EXPECT_EQ(SkusExtensions::GetSkuAmount(bundle, SkuId::Coins), INT64_MAX - 1);

    // Entries added before the failing one in the same call stay.
    const SkuBundle other{Item(SkuId::Coins, 5), Item(SkuId::Hammer, 4)};
    // Entries are taken over in id order, so Coins go in before Hammer overflows. A caller that
    // catches the exception must expect a partly updated target.
    SkuBundle target{Item(SkuId::Hammer, INT64_MAX)};
    EXPECT_THROW(target.Add(other), OverflowException);
    EXPECT_EQ(target.ToString(), "{Coins=5, Hammer=" + std::to_string(INT64_MAX) + "}");

    SkuBundle undefined{Item(SkuId::Coins, -2)};
    // The result would be -2 minus INT64_MAX, exactly one below the smallest 64-bit value.
    EXPECT_THROW(undefined.Remove(Item(SkuId::Coins, INT64_MAX)), OverflowException);
    EXPECT_EQ(undefined.GetSkuAmount(1), -2);
}

TEST_F(SkuBundleTest, EveryChangeOfAReadOnlyBundleFails) {
    const std::shared_ptr<SkuBundle>& empty = SkuBundle::Empty();
    SkuBundle readOnly({Item(SkuId::Coins, 5)}, true);
    const SkuBundle other{Item(SkuId::Coins, 1)};
    // Some of these would alter nothing even on a writable bundle, such as AddRange with the
    // bundle itself or Clear on an empty one. They must throw all the same, so the read-only check
    // cannot wait until a change is found.
    const std::function<void(SkuBundle&)> changes[] = {
        [](SkuBundle& b) { b.Add(SkuItem(1, 1)); },
        [&](SkuBundle& b) { b.Add(other); },
        [&](SkuBundle& b) { b.AddRange(other); },
        [](SkuBundle& b) { b.AddRange(b); },
        [](SkuBundle& b) { b.AddRange({SkuItem(1, 1)}); },
        [](SkuBundle& b) { b.AddRange(std::vector<SkuItem>{SkuItem(1, 1)}); },
        [](SkuBundle& b) { b.Remove(std::uint16_t{1}); },
        [](SkuBundle& b) { b.Remove(SkuItem(1, 1)); },
        [](SkuBundle& b) { b.SetSkuAmount(1, 3); },
        [](SkuBundle& b) { b.Clear(); },
        [](SkuBundle& b) { b.EnsureCapacity(40); },
        [&](SkuBundle& b) { other.Filter(b); },
    };
    // The shared empty bundle is put through the same changes, because an edit to it would show up
    // wherever that instance is held.
    for (SkuBundle* bundle : {empty.get(), &readOnly}) {
        for (const auto& change : changes) {
            try {
                change(*bundle);
                ADD_FAILURE() << "changed " << bundle->ToString();
            } catch (const NotSupportedException& error) {
                EXPECT_STREQ(error.what(), "The bundle is read-only");
            }
        }
    }
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(readOnly.ToString(), "{Coins=5}");
    // The flag given to Clone decides, not the source: a writable copy of a read-only bundle
    // accepts the Add.
    EXPECT_TRUE(readOnly.Clone(false).Add(SkuItem(1, 1)));
}

TEST_F(SkuBundleTest, BundlesOfAnotherCatalogAreRefused) {
    const auto otherCatalog = SkusExtensions::CreateCatalog(false);
    // The policy is used here to create a bundle tied to a chosen catalog.
    SkuBundlePooledObjectPolicy policy(otherCatalog);
    auto foreign = policy.Create();
    foreign->Add(Item(SkuId::Coins, 5));

    SkuBundle bundle{Item(SkuId::Hammer, 1)};
    for (const auto& attempt : {std::function<void()>([&] { bundle.Add(*foreign); }),
                                std::function<void()>([&] { bundle.AddRange(*foreign); })}) {
        try {
            attempt();
            FAIL();
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Catalogs of the two bundles do not match");
        }
    }
    // The refusal comes before any entry is taken over, so no coins from the other bundle appear.
    EXPECT_EQ(bundle.ToString(), "{Hammer=1}");

    // The same entries on two catalogs are different bundles.
    const SkuBundle same{Item(SkuId::Coins, 5)};
    EXPECT_FALSE(same == *foreign);
}

TEST_F(SkuBundleTest, AddingABundleToItselfDoublesButAddRangeDoesNot) {
    SkuBundle bundle{Item(SkuId::Coins, 10), Item(SkuId::Tile, 3)};
    // Source and target are the same object. Coins go from 10 to 20, while Tile 3 is already in
    // its run and is not added twice.
    EXPECT_TRUE(bundle.Add(bundle));
    EXPECT_EQ(bundle.ToString(), "{Coins=20, Tile=3}");
    // With itself as the source, AddRange leaves the bundle alone and answers false, unlike Add
    // above.
    EXPECT_FALSE(bundle.AddRange(bundle));
    EXPECT_EQ(bundle.ToString(), "{Coins=20, Tile=3}");
}

TEST_F(SkuBundleTest, EqualityNeedsTheSameEntriesInTheSameOrder) {
    // The order within a unique run counts, so the same two tiles added the other way round make
    // an unequal bundle.
    const SkuBundle a{Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)};
    const SkuBundle b{Item(SkuId::Tile, 3), Item(SkuId::Tile, 7)};
    const SkuBundle c{Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)};
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == c);
    // Equal bundles must hash alike. The hash of the unequal one is not checked, since different
    // bundles may collide.
    EXPECT_EQ(a.GetHashCode(), c.GetHashCode());
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(SkuBundle().GetHashCode(), 0u);
    // Flags of the added items do not matter.
    EXPECT_TRUE(SkuBundle{SkuItem(1, 5, SkuFlags::Timer)} == SkuBundle{SkuItem(1, 5)});
}

TEST_F(SkuBundleTest, TextUsesCatalogNamesTimerSuffixesAndIdsForUnknownSkus) {
    // The entries are given out of id order and print sorted. LivesUnlimited shows 30 with a
    // minute suffix, and Hammer shows -2 as "?". Ids 200 and 201 have no catalog name, so they
    // print as SKU_ with the id and the raw amount.
    const SkuBundle bundle{Item(SkuId::LivesUnlimited, 30), Item(SkuId::Coins, 100), SkuItem(200, 5), SkuItem(201, -1),
                           Item(SkuId::Hammer, -2)};
    EXPECT_EQ(bundle.ToString(), "{Coins=100, LivesUnlimited=30m, Hammer=?, SKU_200=5, SKU_201=-1}");
    EXPECT_EQ(SkuBundle().ToString(), "{}");
}

TEST_F(SkuBundleTest, ManyEntriesMoveToOverflowStorageAndStayThere) {
    SkuBundle bundle;
    // The ids run downwards from 60 to 41, so each new entry belongs at the front and the ones
    // already stored must make room.
    for (std::uint16_t id = 60; id > 40; --id) {
        bundle.Add(SkuItem(id, id));
    }
    ASSERT_EQ(bundle.Count(), 20);
    // Iteration must give the twenty ids in rising order from 41, with the amount equal to the id.
    std::uint16_t expected = 41;
    for (const SkuItem item : bundle) {
        EXPECT_EQ(item.Sku, expected);
        EXPECT_EQ(item.Amount, expected);
        EXPECT_EQ(item.Flags, SkuFlags::None);
        ++expected;
    }
    // Removes 17 of the 20 entries, leaving 58 to 60.
    for (std::uint16_t id = 41; id <= 57; ++id) {
        EXPECT_TRUE(bundle.Remove(id));
    }
    EXPECT_EQ(bundle.ToString(), "{SKU_58=58, SKU_59=59, SKU_60=60}");
    const SkuBundle clone = bundle.Clone(true);
    EXPECT_TRUE(clone == bundle);
    EXPECT_TRUE(clone.IsReadOnly());
    // Added after cloning, so the clone's count of 3 below shows that the two do not share
    // entries.
    bundle.Add(SkuItem(100, 1));
    EXPECT_EQ(bundle.ToString(), "{SKU_58=58, SKU_59=59, SKU_60=60, SKU_100=1}");
    EXPECT_EQ(clone.Count(), 3);
}

TEST_F(SkuBundleTest, ReadingOperations) {
    const SkuBundle bundle{Item(SkuId::Hammer, 2), Item(SkuId::Coins, 100), Item(SkuId::Tile, 4)};
    SkuItem found;
    EXPECT_TRUE(bundle.TryGetSkuItem(6, found));
    EXPECT_EQ(found, Item(SkuId::Hammer, 2));
    // A miss still writes the out parameter: it now holds the requested id with amount 0 instead
    // of the hammer found before.
    EXPECT_FALSE(bundle.TryGetSkuItem(7, found));
    EXPECT_EQ(found, SkuItem(7, 0));
    EXPECT_EQ(bundle.GetSkuAmount(7), 0);
    EXPECT_TRUE(SkusExtensions::Contains(bundle, SkuId::Tile));
    EXPECT_EQ(bundle.First(), Item(SkuId::Coins, 100));
    // Positions follow id order, not the order given: Coins, Hammer, Tile.
    EXPECT_EQ(bundle.ElementAt(2), Item(SkuId::Tile, 4));
    EXPECT_EQ(bundle[1], Item(SkuId::Hammer, 2));
    EXPECT_EQ(bundle.ElementAtOrDefault(3), SkuItem());
    EXPECT_EQ(bundle.ElementAtOrDefault(-1), SkuItem());
    // These are the nearest invalid indexes on both sides of three entries. ElementAt throws and
    // names its parameter, where ElementAtOrDefault gave a default item.
    for (const std::int32_t index : {-1, 3}) {
        try {
            bundle.ElementAt(index);
            FAIL();
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "index");
        }
    }
    EXPECT_THROW(SkuBundle().First(), InvalidOperationException);
    EXPECT_EQ(SkuBundle().FirstOrDefault(), SkuItem());

    std::vector<SkuItem> array(5);
    // The three entries fill slots 1 to 3 of the five.
    bundle.CopyTo(array, 1);
    EXPECT_EQ(array[1], Item(SkuId::Coins, 100));
    EXPECT_EQ(array[3], Item(SkuId::Tile, 4));
    // From index 3 just two slots remain for three entries, so the copy throws instead of growing
    // the array.
    EXPECT_THROW(bundle.CopyTo(array, 3), ArgumentException);
    EXPECT_EQ(bundle.ToArray(),
              (std::vector<SkuItem>{Item(SkuId::Coins, 100), Item(SkuId::Hammer, 2), Item(SkuId::Tile, 4)}));
    EXPECT_TRUE(SkuBundle::IsNullOrEmpty(static_cast<const SkuBundle*>(nullptr)));
    EXPECT_TRUE(SkuBundle::IsNullOrEmpty(SkuBundle::Empty()));
    EXPECT_FALSE(SkuBundle::IsNullOrEmpty(&bundle));
    // Repeated calls must return the same object, since a lock works only if its users share it.
    EXPECT_EQ(&bundle.SyncRoot(), &bundle.SyncRoot());
}

// Turns every Hammer into Coins, 10 coins a hammer.
class HammerToCoins final : public ISkuFilter {
public:
    void Apply(SkuBundle& skuBundle) override {
        // Read before the removal below, which discards the amount.
        const std::int64_t hammers = SkusExtensions::GetSkuAmount(skuBundle, SkuId::Hammer);
        // Leaves out a missing hammer and also the special negative amounts: infinite, -1, times
        // 10 would become -10.
        if (hammers > 0) {
            SkusExtensions::Remove(skuBundle, SkuId::Hammer);
            SkusExtensions::Add(skuBundle, SkuId::Coins, hammers * 10);
        }
        // Counted even when there is nothing to convert, so a test sees how often the filter ran.
        ++calls;
    }
    int calls = 0;
};

TEST_F(SkuBundleTest, FilteringRewritesACopyThroughTheSkuFilters) {
    const auto filter = std::make_shared<HammerToCoins>();
    AppCatalog()->SetFilter(static_cast<std::uint16_t>(SkuId::Hammer), filter);
    const SkuBundle bundle{Item(SkuId::Coins, 5), Item(SkuId::Hammer, 2), Item(SkuId::Shovel, 1)};
    const SkuBundle filtered = bundle.Filtered();
    // Removed as soon as the copy exists, because the app catalog outlives this test and the
    // filter would otherwise stay in it.
    AppCatalog()->SetFilter(static_cast<std::uint16_t>(SkuId::Hammer), nullptr);

    // The 2 hammers become 20 coins and merge with the 5 already there.
    EXPECT_EQ(filtered.ToString(), "{Coins=25, Shovel=1}");
    EXPECT_FALSE(filtered.IsReadOnly());
    EXPECT_EQ(bundle.ToString(), "{Coins=5, Hammer=2, Shovel=1}");
    // Three entries were filtered, but the filter is set for the Hammer id alone and runs once.
    EXPECT_EQ(filter->calls, 1);
}

TEST_F(SkuBundleTest, PoolPolicyResetsOnlyItsOwnWritableBundles) {
    auto policy = std::make_shared<SkuBundlePooledObjectPolicy>(AppCatalog());
    ObjectPool<SkuBundle> pool(policy);
    auto bundle = pool.Get();
    for (std::uint16_t id = 1; id <= 20; ++id) {
        bundle->Add(SkuItem(id, 1));
    }
    // The policy is called directly to see its answer. Accepting a bundle empties it but keeps its
    // catalog, so it can be used again as it is.
    EXPECT_TRUE(policy->Return(*bundle));
    EXPECT_TRUE(bundle->IsEmpty());
    EXPECT_EQ(bundle->Catalog(), AppCatalog());

    SkuBundle readOnly({Item(SkuId::Coins, 1)}, true);
    // A refused bundle must stay untouched, hence the count check after each refusal.
    EXPECT_FALSE(policy->Return(readOnly));
    EXPECT_EQ(readOnly.Count(), 1);
    auto foreign = SkuBundlePooledObjectPolicy(SkusExtensions::CreateCatalog(false)).Create();
    foreign->Add(Item(SkuId::Coins, 1));
    EXPECT_FALSE(policy->Return(*foreign));
    EXPECT_EQ(foreign->Count(), 1);
}

// Holds `count` coins until the expiry time, nothing afterwards.
class ExpiringCoins final : public ISkuStorageItem {
public:
    ExpiringCoins(std::int32_t count, UtcTime expiry) : count_(count), expiry_(expiry) {}
    // Counts entries, not coins, so it agrees with the single item that CopyTo appends. The expiry
    // instant itself already counts as expired.
    std::int32_t GetCount(UtcTime ts) const override { return ts < expiry_ ? 1 : 0; }
    void CopyTo(std::vector<SkuItem>& items, UtcTime ts) const override {
        if (ts < expiry_) {
            items.push_back(Item(SkuId::Coins, count_));
        }
    }

private:
    std::int32_t count_;
    UtcTime expiry_;
};

TEST_F(SkuBundleTest, StoragesGiveTheirItemsAtTheTimeOfReading) {
    auto clock = std::make_shared<ManualClock>();
    const UtcTime now = clock->UtcNow();
    SkuCatalog::ItemPtr coins;
    AppCatalog()->TryGetItem(1, coins);
    // Both entries refer to the same catalog item, so the storage counts 2 while a bundle merges
    // them into one entry of 7 + 3 = 10 coins.
    const SkuStorage storage(AppCatalog(), clock,
                             {{coins, std::make_shared<ExpiringCoins>(7, now + std::chrono::minutes(1))},
                              {coins, std::make_shared<ExpiringCoins>(3, now + std::chrono::minutes(5))}});
    EXPECT_EQ(storage.Count(), 2);

    SkuBundle bundle;
    EXPECT_TRUE(bundle.AddRange(storage));
    EXPECT_EQ(bundle.ToString(), "{Coins=10}");

    // Two minutes pass the first expiry at one minute but not the second at five, which leaves the
    // 3 coins.
    clock->Advance(std::chrono::minutes(2));
    EXPECT_EQ(storage.Count(), 1);
    SkuBundle later;
    later.AddRange(storage);
    EXPECT_EQ(later.ToString(), "{Coins=3}");

    // Twelve minutes in all, so both entries have expired and AddRange has nothing to add.
    clock->Advance(std::chrono::minutes(10));
    SkuBundle none;
    EXPECT_FALSE(none.AddRange(storage));

    // The storage is empty, yet it is refused: the catalogs are compared even when there is
    // nothing to take over.
    const SkuStorage foreign(SkusExtensions::CreateCatalog(false), clock, {});
    EXPECT_THROW(bundle.AddRange(foreign), InvalidOperationException);
    EXPECT_THROW(SkuStorage(nullptr, clock, {}), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora
