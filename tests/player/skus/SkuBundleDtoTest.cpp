/*
 * Tests the conversion between bundles and their saved form, a flat list in which an id is
 * followed by its amount. Writing emits the entries as the bundle orders them. Reading passes the
 * pairs through the bundle's add rule, so it may merge or skip some, and a written bundle does not
 * necessarily read back the same.
 */
#include "SkuTestCatalog.h"

#include "framework/core/Exceptions.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::AppCatalog;
using Testing::Item;

class SkuBundleDtoTest : public ::testing::Test {
protected:
    void SetUp() override { AppCatalog(); }
};

TEST_F(SkuBundleDtoTest, ToDtoWritesIdAmountPairsInEntryOrder) {
    // Coins have id 1 and Hammer id 6, so the coins come first although the hammer was given
    // first.
    EXPECT_EQ(SkuBundleExtensions::ToDto(SkuBundle{Item(SkuId::Hammer, 2), Item(SkuId::Coins, 100)}).skus,
              (std::vector<std::int64_t>{1, 100, 6, 2}));
    EXPECT_EQ(
        SkuBundleExtensions::ToDto(SkuBundle{SkuItem(65535, -1), Item(SkuId::Tile, 7), Item(SkuId::Tile, 3)}).skus,
        (std::vector<std::int64_t>{19, 7, 19, 3, 65535, -1}));
    // An empty bundle writes no list at all, which becomes null in the JSON form.
    EXPECT_FALSE(SkuBundleExtensions::ToDto(SkuBundle()).skus.has_value());
}

TEST_F(SkuBundleDtoTest, ToBundleSkipsBadPairsAndMergesThroughTheAddRule) {
    // Ids outside 1 to 65535 are skipped, as is a last id without an amount: {1, 5, 6} gives just
    // the 5 coins. Hammer refuses -3, while Tile, which keeps distinct amounts instead of a sum,
    // takes it.
    const struct {
        std::vector<std::int64_t> skus;
        std::string text;
    } cases[] = {
        {{6, 2, 1, 100}, "{Coins=100, Hammer=2}"},
        {{1, 5, 1, 7}, "{Coins=12}"},
        {{0, 5, 70000, 1, 1, 3}, "{Coins=3}"},
        {{-1, 5, 65536, 9, 65535, 4}, "{SKU_65535=4}"},
        {{1, 5, 6}, "{Coins=5}"},
        {{1, 0, 6, -3, 19, -3}, "{Tile=-3}"},
        {{19, 7, 19, 3, 19, 7}, "{Tile=7, Tile=3}"},
        // The undefined amount merges like any number: two of them go below the smallest amount a read takes.
        {{6, -2, 1, 3, 6, -2}, "{Coins=3, Hammer=-4}"},
    };
    for (const auto& c : cases) {
        const auto bundle = SkuBundleExtensions::ToBundle(SkuBundleDto{c.skus});
        EXPECT_EQ(bundle->ToString(), c.text);
        EXPECT_FALSE(bundle->IsReadOnly());
        EXPECT_EQ(bundle->Catalog(), AppCatalog());
    }
}

TEST_F(SkuBundleDtoTest, AReadOfTheWrittenFormDropsOnlyWhatTheAddRuleRefuses) {
    // 2 and -2 merge to 0, -2 and -2 to -4: both are written, and a read drops them as the add rule does; the
    // rest reads back as written.
    const auto merged = SkuBundleExtensions::ToBundle(SkuBundleDto{{{6, -2, 6, -2, 1, 2, 1, -2, 19, 7, 17, -2}}});
    // The single -2 of id 17 prints as "?" and is still an amount that a read accepts, so it
    // survives the second read.
    EXPECT_EQ(merged->ToString(), "{Coins=0, Hammer=-4, MagicWand=?, Tile=7}");
    const auto again = SkuBundleExtensions::ToBundle(SkuBundleExtensions::ToDto(*merged));
    EXPECT_EQ(again->ToString(), "{MagicWand=?, Tile=7}");
}

TEST_F(SkuBundleDtoTest, EmptyFormsGiveTheSharedEmptyBundleWhenReadOnly) {
    for (const SkuBundleDto& dto : {SkuBundleDto{}, SkuBundleDto{std::vector<std::int64_t>{}}}) {
        // Compares pointers: read-only empties share one instance. A writable one must be
        // separate, since the shared bundle rejects the Add below.
        EXPECT_EQ(SkuBundleExtensions::ToBundle(dto, true), SkuBundle::Empty());
        const auto writable = SkuBundleExtensions::ToBundle(dto, false);
        EXPECT_NE(writable, SkuBundle::Empty());
        EXPECT_TRUE(writable->IsEmpty());
        EXPECT_TRUE(writable->Add(Item(SkuId::Coins, 1)));
    }
    const auto readOnly = SkuBundleExtensions::ToBundle(SkuBundleDto{std::vector<std::int64_t>{1, 5}}, true);
    EXPECT_TRUE(readOnly->IsReadOnly());
    EXPECT_EQ(readOnly->ToString(), "{Coins=5}");
}

TEST_F(SkuBundleDtoTest, JsonFormRoundTripsAndHostilePairsFailClearly) {
    const SkuBundle bundle{Item(SkuId::Coins, 100), Item(SkuId::LivesUnlimited, -1)};
    const std::string json = Json::FieldBased::ToJson(SkuBundleExtensions::ToDto(bundle));
    EXPECT_EQ(json, "{\"skus\":[1,100,5,-1]}");
    EXPECT_TRUE(*SkuBundleExtensions::ToBundle(Json::FieldBased::FromJson<SkuBundleDto>(json)) == bundle);
    EXPECT_EQ(Json::FieldBased::ToJson(SkuBundleExtensions::ToDto(SkuBundle())), "{\"skus\":null}");

    // INT64_MAX plus 1 for the same id has no 64-bit result, so the merge throws instead of
    // wrapping to a negative amount.
    const SkuBundleDto overflowing{std::vector<std::int64_t>{1, INT64_MAX, 1, 1}};
    EXPECT_THROW(SkuBundleExtensions::ToBundle(overflowing), OverflowException);
}

} // namespace
} // namespace Corvella::Tillora
