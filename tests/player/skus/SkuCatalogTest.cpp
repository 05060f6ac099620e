/*
 * Checks how a catalog of SKUs is built, searched, filtered and shared. A builder collects entries
 * and Build turns them into a catalog sorted by id, after which the builder refuses changes.
 * SkusExtensions::CreateCatalog fills in the app's own entries and, unless passed false, also
 * publishes the result as the process-wide SkuCatalog::Default. The flag shortcuts read that
 * shared instance, so the tests depend on whether it exists: some call AppCatalog first, one needs
 * a process where it was never set, and the rest use local or unshared catalogs.
 */
#include "SkuTestCatalog.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkusExtensions.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::AppCatalog;

// Adds one SKU of the given id to every bundle it filters.
class AddingFilter final : public ISkuFilter {
public:
    explicit AddingFilter(std::uint16_t sku) : sku_(sku) {}
    void Apply(SkuBundle& skuBundle) override {
        // Counted apart from the bundle change, so a test can tell which of two filters ran and
        // how often. Each run adds an amount of 1, so the bundle amount for this id also equals
        // the number of runs.
        ++calls;
        skuBundle.Add(SkuItem(sku_, 1));
    }
    int calls = 0;

private:
    std::uint16_t sku_;
};

TEST(SkuCatalogBuilderTest, AddChecksIdNameAndStateInThatOrder) {
    SkuCatalogBuilder builder;
    try {
        // Both the id 0 and the empty name are invalid here, so the reported parameter shows which
        // check comes first.
        builder.Add(0, "", SkuFlags::None);
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "skuId");
    }
    try {
        // A non-zero id passes the first check, which leaves the empty name as the reason for the
        // exception.
        builder.Add(3, "", SkuFlags::None);
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "skuName");
    }

    builder.Add(6, "Hammer", SkuFlags::Countable);
    // A repeated id throws instead of replacing the entry: the count stays at 1 and id 6 is still
    // named Hammer.
    EXPECT_THROW(builder.Add(6, "Other", SkuFlags::Timer), ArgumentException);
    EXPECT_EQ(builder.Count(), 1);
    EXPECT_EQ(builder.begin()->second->Name(), "Hammer");

    // Build ends the life of the builder as something that can be changed. A further Add and a
    // second Build both fail with the same message.
    const auto catalog = builder.Build();
    // Id 7 and its name are valid and not yet registered, so the read-only state is the one thing
    // left that can make this Add throw.
    for (const auto& change : {std::function<void()>([&] { builder.Add(7, "Bomb", SkuFlags::None); }),
                               std::function<void()>([&] { builder.Build(); })}) {
        try {
            change();
            FAIL();
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Cannot modify a read-only SkuCatalogBuilder.");
        }
    }
    // An id of 0 is refused before the read-only state is looked at.
    EXPECT_THROW(builder.Add(0, "X", SkuFlags::None), ArgumentException);
    // The refused additions did not reach the catalog that was already built.
    EXPECT_EQ(catalog->Count(), 1);
}

TEST(SkuCatalogTest, EnumeratesByAscendingIdWhateverTheRegistrationOrder) {
    SkuCatalogBuilder builder;
    // Ids go in as 9, 1, 4 on purpose. The builder hands them back in that order, while the built
    // catalog lists 1, 4, 9.
    builder.Add(9, "Hose", SkuFlags::None).Add(1, "Coins", SkuFlags::None).Add(4, "RefillLives", SkuFlags::None);
    std::vector<std::uint16_t> registered;
    for (const auto& [id, entry] : builder) {
        registered.push_back(id);
    }
    EXPECT_EQ(registered, (std::vector<std::uint16_t>{9, 1, 4}));

    const auto catalog = builder.Build();
    std::vector<std::uint16_t> ids;
    for (const auto& entry : *catalog) {
        ids.push_back(entry->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{1, 4, 9}));
    // The index is a position in the sorted list, not an id: index 2 is the third entry, id 9.
    // With three entries, index 3 is the first one out of range.
    EXPECT_EQ(catalog->GetItemByIndex(2)->Name(), "Hose");
    EXPECT_THROW(catalog->GetItemByIndex(3), ArgumentOutOfRangeException);
    SkuCatalog::ItemPtr entry;
    // A miss is reported by the return value, with the out pointer null rather than an exception.
    EXPECT_FALSE(catalog->TryGetItem(2, entry));
    EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(catalog->TryGetItem(4, entry));
    EXPECT_EQ(entry->Name(), "RefillLives");
}

TEST(SkuCatalogTest, ApplyTransformUsesTheEntryFilterElseTheCatalogFilter) {
    auto catalog = SkuCatalogBuilder().Add(1, "Coins", SkuFlags::None).Add(2, "Moves", SkuFlags::None).Build();
    // The two filters add different ids, 100 and 200, so the bundle shows which one handled a
    // call.
    auto entryFilter = std::make_shared<AddingFilter>(100);
    auto catalogFilter = std::make_shared<AddingFilter>(200);
    catalog->SetFilter(1, entryFilter);
    catalog->SetFilter(77, entryFilter); // no entry: ignored
    catalog->SetFilter(std::shared_ptr<ISkuFilter>(catalogFilter));

    SkuBundle bundle(false);
    // Id 1 has its own filter, so that one runs and the catalog filter does not. Id 2 has none and
    // falls back to the catalog filter. Id 77 has no entry, so not even the fallback runs, which
    // is why both counters end at 1.
    catalog->ApplyTransform(1, bundle);
    catalog->ApplyTransform(2, bundle);
    catalog->ApplyTransform(77, bundle);
    EXPECT_EQ(entryFilter->calls, 1);
    EXPECT_EQ(catalogFilter->calls, 1);
    EXPECT_EQ(bundle.GetSkuAmount(100), 1);
    EXPECT_EQ(bundle.GetSkuAmount(200), 1);
}

TEST(SkuCatalogItemTest, TextEqualityAndOrdering) {
    // Passing false keeps this catalog private to the test and leaves SkuCatalog::Default as it
    // was.
    const auto catalog = SkusExtensions::CreateCatalog(false);
    SkuCatalog::ItemPtr coins;
    SkuCatalog::ItemPtr lives;
    ASSERT_TRUE(catalog->TryGetItem(1, coins));
    ASSERT_TRUE(catalog->TryGetItem(5, lives));
    // The AltName part appears in the text when the entry has an alternative name and is left out
    // otherwise.
    EXPECT_EQ(coins->ToString(), "SkuCatalogItem(Id=1, Name=Coins)");
    EXPECT_EQ(lives->ToString(), "SkuCatalogItem(Id=5, Name=LivesUnlimited, AltName=unlimitedLivesMinutes)");

    // Name and flags differ from Coins while the id matches, which proves that equality rests on
    // the id alone.
    const SkuCatalogItem sameId(1, "Other", std::nullopt, SkuFlags::Timer);
    EXPECT_TRUE(coins->Equals(&sameId));
    EXPECT_FALSE(coins->Equals(nullptr));
    EXPECT_FALSE(coins->Equals(lives.get()));
    // Null counts as smaller than an entry. Between entries the id decides, and callers should
    // rely on the sign of the result only, as the next check does for 1 against 5.
    EXPECT_EQ(coins->CompareTo(nullptr), 1);
    EXPECT_LT(coins->CompareTo(lives.get()), 0);
}

TEST(AppSkuCatalogTest, HoldsTheFortySevenSkusWithTheirFlagsAndAlternativeNames) {
    // Flags are written as raw numbers, so renumbering a flag makes this test fail even if every
    // registration still compiles. A null altName means that the entry has no alternative name.
    // Adding a SKU means adding a row here and raising the counts below.
    const struct {
        std::uint16_t id;
        const char* name;
        std::uint16_t flags;
        const char* altName;
    } table[] = {
        {1, "Coins", 257, nullptr},
        {2, "Moves", 6145, nullptr},
        {3, "Lives", 6145, nullptr},
        {4, "RefillLives", 6145, nullptr},
        {5, "LivesUnlimited", 6146, "unlimitedLivesMinutes"},
        {6, "Hammer", 513, "boostersHammer"},
        {7, "BombH", 513, "boostersDynamiteH"},
        {8, "BombV", 513, "boostersDynamiteV"},
        {9, "Hose", 513, "boostersHose"},
        {10, "Fireworks", 513, "boostersFireworks"},
        {11, "Goose", 513, "boostersGoose"},
        {12, "Ant", 1537, "boostersAnt"},
        {13, "Pecker", 1537, "boostersPecker"},
        {14, "Shovel", 257, nullptr},
        {15, "RevealLevel", 513, nullptr},
        {16, "DoubleHourlyBonus", 2049, "doubleHourlyBonusMinutes"},
        {17, "MagicWand", 513, nullptr},
        {18, "PreGameMagicWand", 1537, nullptr},
        {19, "Tile", 6148, nullptr},
        {20, "WheelOfFortune", 6148, nullptr},
        {21, "Piggy", 2049, nullptr},
        {22, "PreGameFireworks", 1537, nullptr},
        {23, "PreGameFireworksUnlimited", 1538, "boostersFireworksUnlimited"},
        {24, "AntUnlimited", 1538, "boostersAntUnlimited"},
        {25, "PeckerUnlimited", 1538, "boostersPeckerUnlimited"},
        {26, "PreGameMagicWandUnlimited", 1538, nullptr},
        {27, "Gae", 257, nullptr},
        {28, "Hats", 257, nullptr},
        {29, "Trail", 257, nullptr},
        {30, "GaeMultiplier", 1538, nullptr},
        {31, "ExclusiveItem", 6148, nullptr},
        {32, "BramwellPass", 257, nullptr},
        {33, "SeasonalQuest", 257, nullptr},
        {34, "StampCard", 10241, nullptr},
        {35, "StampCardFree", 10241, nullptr},
        {36, "DesignPoint", 257, nullptr},
        {37, "NoAds", 2050, "NoAdsDays"},
        {38, "DailyWordHammer", 513, nullptr},
        {39, "WeeklyBonusLetter", 6148, nullptr},
        {41, "NoInterstitials", 2050, nullptr},
        {42, "InGamePecker", 513, nullptr},
        {43, "Bomb", 513, nullptr},
        {44, "DailyChase", 1, nullptr},
        {45, "CollectionMilestoneItem", 1, nullptr},
        {46, "CollectionWildCard", 1, nullptr},
        {47, "Beetle", 1537, nullptr},
        {48, "Brilliance", 2049, nullptr},
    };
    const auto catalog = SkusExtensions::CreateCatalog(false);
    // The ids run from 1 to 48 with 40 left out, giving 47 entries. The last id, 48, therefore
    // sits at index 46.
    ASSERT_EQ(catalog->Count(), 47);
    EXPECT_EQ(catalog->GetItemByIndex(0)->Id(), 1);
    EXPECT_EQ(catalog->GetItemByIndex(46)->Id(), 48);
    for (const auto& row : table) {
        SkuCatalog::ItemPtr entry;
        // A missing entry has to end the test here, because the following checks dereference the
        // pointer.
        ASSERT_TRUE(catalog->TryGetItem(row.id, entry)) << row.id;
        EXPECT_EQ(entry->Name(), row.name);
        EXPECT_EQ(static_cast<std::uint16_t>(entry->Flags()), row.flags) << row.name;
        // The null case is handled separately because a std::string must not be constructed from a
        // null pointer.
        EXPECT_EQ(entry->AltName(), row.altName ? std::optional<std::string>(row.altName) : std::nullopt) << row.name;
        // The enum's text and the catalog name have to stay identical for each SKU in the table.
        EXPECT_EQ(ToString(static_cast<SkuId>(row.id)), row.name);
    }
    // These are the value below the first id, the gap inside the range and the value just past the
    // last id. FindItem answers null for each.
    for (const std::uint16_t absent : {0, 40, 49}) {
        EXPECT_EQ(catalog->FindItem(absent), nullptr) << absent;
    }
    EXPECT_EQ(ToString(SkuId::None), "None");
    EXPECT_EQ(ToString(SkuId::Max), "Max");
    // A value without an enum name is printed as its decimal number.
    EXPECT_EQ(ToString(static_cast<SkuId>(40)), "40");
}

TEST(AppSkuCatalogTest, FlagShortcutsReadTheSharedCatalog) {
    // Called for its effect: the shared catalog must exist before the shortcuts are used, or the
    // expected true values would come out false.
    AppCatalog();
    // The rows show that the flags combine. AntUnlimited is a timer, a booster and a pre-game
    // booster at once, and the last column is true for it but false for the countable Ant. Being a
    // timer does not imply being serializable: NoAds is, LivesUnlimited is not. Id 40 has no entry
    // and answers false throughout.
    const struct {
        SkuId sku;
        bool countable, timer, unique, booster, preGame, serializable, preGameUnlimited;
    } cases[] = {
        {SkuId::LivesUnlimited, false, true, false, false, false, false, false},
        {SkuId::Tile, false, false, true, false, false, false, false},
        {SkuId::WheelOfFortune, false, false, true, false, false, false, false},
        {SkuId::Ant, true, false, false, true, true, true, false},
        {SkuId::AntUnlimited, false, true, false, true, true, true, true},
        {SkuId::Coins, true, false, false, false, false, true, false},
        {SkuId::NoAds, false, true, false, false, false, true, false},
        {static_cast<SkuId>(40), false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Names the SKU in a failure message, since all rows share the same seven checks.
        SCOPED_TRACE(ToString(c.sku));
        EXPECT_EQ(SkusExtensions::IsCountable(c.sku), c.countable);
        EXPECT_EQ(SkusExtensions::IsTimer(c.sku), c.timer);
        EXPECT_EQ(SkusExtensions::IsUnique(c.sku), c.unique);
        EXPECT_EQ(SkusExtensions::IsBooster(c.sku), c.booster);
        EXPECT_EQ(SkusExtensions::IsPreGameBooster(c.sku), c.preGame);
        EXPECT_EQ(SkusExtensions::IsSerializable(c.sku), c.serializable);
        EXPECT_EQ(SkusExtensions::IsPreGameBoosterUnlimited(c.sku), c.preGameUnlimited);
    }
}

TEST(AppSkuCatalogTest, ASecondSharedCatalogFailsAndKeepsTheFirst) {
    // The shared catalog has to be in place first, so that the call without an argument is the
    // second attempt to publish one.
    const auto first = AppCatalog();
    try {
        SkusExtensions::CreateCatalog();
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Shared instance reference has already been set.");
    }
    EXPECT_EQ(SkuCatalog::Default(), first);
    // With false, a new catalog can still be made after the shared one is set, and the default
    // stays the first instance.
    const auto unshared = SkusExtensions::CreateCatalog(false);
    EXPECT_NE(unshared, first);
    EXPECT_EQ(SkuCatalog::Default(), first);
}

TEST(AppSkuCatalogTest, WithoutASharedCatalogFlagTestsAreFalseButIsLivesWorks) {
    // If the shared catalog is already set in this process, the condition under test cannot be
    // met, so the test is skipped rather than failed.
    if (SkuCatalog::Default()) {
        GTEST_SKIP() << "needs a process without the shared catalog (ctest runs each test alone)";
    }
    SkusExtensions::CreateCatalog(false); // unshared: not seen by the shortcuts
    EXPECT_FALSE(SkusExtensions::IsTimer(SkuId::LivesUnlimited));
    EXPECT_FALSE(SkusExtensions::IsCountable(SkuId::Coins));
    EXPECT_FALSE(SkusExtensions::IsSerializable(SkuId::Coins));
    // IsLives gives the right answer with no catalog to look in, unlike the flag tests above. It
    // covers ids 3, 4 and 5 and rejects the neighbouring 2.
    EXPECT_TRUE(SkusExtensions::IsLives(SkuId::RefillLives));
    EXPECT_TRUE(SkusExtensions::IsLives(SkuId::Lives));
    EXPECT_TRUE(SkusExtensions::IsLives(SkuId::LivesUnlimited));
    EXPECT_FALSE(SkusExtensions::IsLives(SkuId::Moves));

    // A bundle made now has no catalog for its whole life: unique SKUs merge and texts use ids.
    SkuBundle bundle{SkuItem(19, 7), SkuItem(19, 3)};
    EXPECT_EQ(bundle.Catalog(), nullptr);
    // The two stacks of id 19 merge into 7 + 3 = 10, and SKU_19 stands where the name Tile would
    // need a catalog.
    EXPECT_EQ(bundle.ToString(), "{SKU_19=10}");
}

} // namespace
} // namespace Corvella::Tillora
