// Defaults of absent members, the tile clamps, the two forms of an SKU item, numbers outside an enumeration
// and the getters that shape a raw value.

#include "features/config/schema/AdsConfigs.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/config/schema/TileConfig.h"
#include "features/config/schema/game/WordGameRecords.h"
#include "puzzle/game/WordGameConfig.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace Corvella::Tillora {
namespace {

using Json::FieldBased::FromJson;
using Json::FieldBased::ToJson;

TEST(SchemaDefaultsTest, AbsentMembersKeepTheirNamedDefaults) {
    // Both members fall back to -1 and not to 0, so a configured 0 can be told from an absent
    // value.
    const auto word = FromJson<WordGameDto>("{}");
    EXPECT_EQ(word.msl, -1);
    EXPECT_EQ(word.minSaveLevel, -1);

    const auto badge = FromJson<InAppBadgeDto>(R"({"id":3})");
    EXPECT_EQ(badge.TooltipLocalizationKey(), "");
    EXPECT_FALSE(badge.tt);

    const auto vip = FromJson<VipBenefitsCampaignDto>(R"({"id":3,"wgm":2})");
    EXPECT_TRUE(vip.PaymentOptions().empty());
    EXPECT_TRUE(vip.SavingsPercents().empty());

    const auto unit = FromJson<AdsVideoDto>(R"({"id":4,"st":1})");
    EXPECT_TRUE(unit.Segments().empty());
    EXPECT_EQ(unit.SegmentsGate(), Segments::LogicGate::Nop);

    // An absent scale reads as 1, which leaves the text at its own size, while an absent cost
    // reads as 0.
    const auto tile = FromJson<TileDto>("{}");
    EXPECT_EQ(tile.Name(), "");
    EXPECT_EQ(tile.Cost(), 0);
    EXPECT_EQ(tile.TextScale(), 1.0f);

    // A feature configuration read without its feature keys is enabled, for no segments.
    const auto config = FromJson<StoreConfig>(R"({"c":[{"id":1}]})");
    EXPECT_TRUE(config.FeatureEnabled());
    ASSERT_TRUE(config.c && config.c->size() == 1 && (*config.c)[0]);
    EXPECT_FALSE((*config.c)[0]->b);
}

// The shared keys sit on the same level as the configuration's own list, so one flat object has to
// fill both. Here f with the value 1 turns the feature off, and sg with the value 2 reads as Or.
TEST(SchemaDefaultsTest, FeatureAndStructuredDataKeysComeWithEveryConfiguration) {
    const auto quests = FromJson<SeasonalQuestConfig>(
        R"({"vf":4,"vh":"q","ts":9,"f":1,"sg":2,"s":[3],"dx":["k","v"],"quests":[{"id":1,"levels":10}]})");
    EXPECT_EQ(quests.vf, 4);
    EXPECT_EQ(quests.ts, 9);
    EXPECT_FALSE(quests.FeatureEnabled());
    EXPECT_EQ(quests.sg, Segments::LogicGate::Or);
    ASSERT_TRUE(quests.quests);
    EXPECT_EQ((*quests.quests)[0].levels, 10);

    const auto ads = FromJson<AdsConfig>(R"({"vf":2,"f":1,"s":[5]})");
    EXPECT_EQ(ads.vf, 2);
    ASSERT_TRUE(ads.s);
    EXPECT_EQ(*ads.s, std::vector<std::int32_t>{5});
}

// The JSON text of a tile and what its four getters must answer. The numbers are the results after
// clamping, not the stored values.
struct TileClampCase {
    const char* json;
    std::int32_t cost;
    float scale;
    std::int32_t shadow;
    std::int32_t outline;
};

class TileClampTest : public ::testing::TestWithParam<TileClampCase> {};

TEST_P(TileClampTest, OutOfRangeNumbersReadBackInRange) {
    const auto& c = GetParam();
    const auto tile = FromJson<TileDto>(c.json);
    EXPECT_EQ(tile.Cost(), c.cost);
    EXPECT_FLOAT_EQ(tile.TextScale(), c.scale);
    EXPECT_EQ(tile.ShadowWidth(), c.shadow);
    EXPECT_EQ(tile.OutlineWidth(), c.outline);
}

// A cost below -1 becomes -1, so -7 gives -1, while -1 and 0 are kept. A scale of 0 or less
// becomes 1, but a small positive one such as 0.01 stays. Negative widths become 0, and the last
// case leaves both widths out, which gives 0 too.
INSTANTIATE_TEST_SUITE_P(Cases, TileClampTest,
                         ::testing::Values(TileClampCase{R"({"c":250,"s":1.25,"sw":2,"ow":3})", 250, 1.25f, 2, 3},
                                           TileClampCase{R"({"c":-7,"s":0,"sw":-1,"ow":-4})", -1, 1.0f, 0, 0},
                                           TileClampCase{R"({"c":-1,"s":-2.5,"sw":0,"ow":0})", -1, 1.0f, 0, 0},
                                           TileClampCase{R"({"c":0,"s":0.01})", 0, 0.01f, 0, 0}));

// Clamping belongs to the getters alone. Writing the record and reading it again must give back -7
// and -1, so a data set is not altered by passing through the client.
TEST(TileClampTest, TheRecordKeepsTheConfiguredValues) {
    const auto tile = FromJson<TileDto>(R"({"c":-7,"s":0,"sw":-1})");
    EXPECT_EQ(FromJson<TileDto>(ToJson(tile)).c, -7);
    EXPECT_EQ(FromJson<TileDto>(ToJson(tile)).sw, -1);
}

TEST(SkuItemDtoTest, ReadsTheObjectAndThePairFormAndWritesTheObject) {
    const auto item = FromJson<BoostersPurchasingItemDto>(R"({"r":{"s":12,"a":3}})").r;
    const auto pair = FromJson<BoostersPurchasingItemDto>(R"({"r":[12,3]})").r;
    EXPECT_EQ(item, (SkuItemDto{12, 3}));
    EXPECT_EQ(pair, item);
    // The pair form is accepted on reading only; the item is written as an object whichever form
    // it came from.
    EXPECT_EQ(ToJson(pair), R"({"s":12,"a":3})");
    // An object without s gets SKU 0 and is still read, and a null item reads as the default one.
    // Neither is a format error.
    EXPECT_EQ(FromJson<BoostersPurchasingItemDto>(R"({"r":{"a":4}})").r, (SkuItemDto{0, 4}));
    EXPECT_EQ(FromJson<BoostersPurchasingItemDto>(R"({"r":null,"re":5})").r, SkuItemDto{});
}

// Covers a pair that is too short, one that is too long, plain text, and a wrong type for the SKU
// and for the amount.
TEST(SkuItemDtoTest, RefusesMalformedItemsWithTheMemberPath) {
    for (const char* json :
         {R"({"r":[12]})", R"({"r":[12,3,1]})", R"({"r":"12x3"})", R"({"r":{"s":"ant"}})", R"({"r":[12,"three"]})"}) {
        SCOPED_TRACE(json);
        try {
            FromJson<BoostersPurchasingItemDto>(json);
            // ADD_FAILURE does not leave the loop, so the remaining texts are still tried, and the
            // trace above tells which one was read.
            ADD_FAILURE() << "read";
        } catch (const FormatException& e) {
            // The closing quote is left out of the search so that a longer path starting at r
            // matches as well.
            EXPECT_NE(std::string(e.Message()).find("'r"), std::string::npos) << e.Message();
        }
    }
}

// The range is 1 to 65535, tested on both sides of its ends. The amount is not checked, so -1
// passes. A caller has to test the result before using it, since 0, 65536 and -12 give none.
TEST(SkuItemDtoTest, AnIdOutsideTheSkuRangeGivesNoItem) {
    EXPECT_EQ(SkuItemDto({12, 3}).ToSkuItem()->Sku, 12);
    EXPECT_EQ(SkuItemDto({65535, -1}).ToSkuItem()->Amount, -1);
    EXPECT_FALSE(SkuItemDto({0, 3}).ToSkuItem());
    EXPECT_FALSE(SkuItemDto({65536, 3}).ToSkuItem());
    EXPECT_FALSE(SkuItemDto({-12, 3}).ToSkuItem());
}

TEST(SchemaEnumerationTest, NumbersOutsideTheListedValuesPassThrough) {
    const auto config = FromJson<AdsConfig>(R"({"ads":[{"tp":99,"at":7}]})");
    EXPECT_EQ(static_cast<std::int32_t>((*config.ads)[0].tp), 99);
    // The comma is part of the searched text, so 99 cannot match the start of a longer number such
    // as 990.
    EXPECT_NE(ToJson(config).find(R"("tp":99,)"), std::string::npos);
    const auto rush = FromJson<LevelRushCampaignDto>(R"({"it":2})");
    // The two enumerators share the number 2, so both comparisons hold for the same value.
    EXPECT_EQ(rush.it, LevelRushTypes::GAE);
    EXPECT_EQ(rush.it, LevelRushTypes::SEASONAL);
}

TEST(SchemaGetterTest, TrialAccessUnlockDelayIsInSeconds) {
    const auto step = FromJson<SagaCampaignTrialAccessDto>(R"({"nf":1,"nt":2,"ud":90,"ul":3})");
    // 90 seconds are one minute and 30 seconds.
    EXPECT_EQ(step.UnlockDelay(), std::chrono::minutes(1) + std::chrono::seconds(30));
}

TEST(SchemaGetterTest, AdUnitCampaignsOrderById) {
    auto videos = FromJson<AdsConfig>(R"({"videos":[{"id":9},{"id":2,"s":[1]},{"id":5}]})").videos.value();
    std::sort(videos.begin(), videos.end(), [](const auto& a, const auto& b) { return a.CompareTo(&b) < 0; });
    EXPECT_EQ(videos[0].id, 2);
    EXPECT_EQ(videos[2].id, 9);
    // Any campaign ranks after a null one, hence the positive answer.
    EXPECT_EQ(videos[0].CompareTo(nullptr), 1);
}

// Each call of Reward() builds a separate bundle. Adding 5 to the first one leaves the record's
// list as it was, and a second call still answers 25, not 30.
TEST(SchemaGetterTest, ARewardBundleCanChangeWithoutChangingTheRecord) {
    const auto bar = FromJson<BonusWordProgressBar>(R"({"mp":10,"r":{"skus":[1,25]}})");
    auto reward = bar.Reward();
    ASSERT_FALSE(reward->IsReadOnly());
    reward->Add(SkuItem(1, 5));
    EXPECT_EQ(bar.r.skus, (std::vector<std::int64_t>{1, 25}));
    EXPECT_EQ(bar.Reward()->GetSkuAmount(1), 25);
}

// The list is read in pairs: (0,5) and (70000,1) are dropped for their SKU, while (1,25) and
// (12,2) remain. A bad pair is skipped as a whole, so the pairs after it stay aligned.
TEST(SchemaGetterTest, BundlesSkipPairsOutsideTheSkuRange) {
    const auto reward = FromJson<SagaLevelRewardDto>(R"({"lvl":3,"r":{"skus":[0,5,1,25,70000,1,12,2]}})").Reward();
    EXPECT_EQ(reward->GetSkuAmount(1), 25);
    EXPECT_EQ(reward->GetSkuAmount(12), 2);
    EXPECT_EQ(reward->Count(), 2);
}

} // namespace
} // namespace Corvella::Tillora
