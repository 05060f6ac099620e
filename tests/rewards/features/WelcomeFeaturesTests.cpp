/*
 * Runs the two welcome features against a fake record store and checks what the player ends up
 * with. The fixture's helpers write a config into the records, then build a feature on a fresh
 * context and pump its initialization to the end, so a config has to be set before the matching
 * start helper is called. The bonus tests look at the inventory, because that feature pays the
 * player itself, while the gift tests look at the reward the feature has chosen. Inventory and
 * segments belong to the fixture, so several features started in one test share them.
 */
#include "rewards/features/WelcomeFeatures.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr auto WelcomeFireworksSku = static_cast<std::int64_t>(SkuId::Fireworks);
constexpr auto WelcomeCoinsSku = static_cast<std::int64_t>(SkuId::Coins);

class WelcomeFeaturesTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // The provider goes into the services before any context is made from them, so the features
    // read the configs that the helpers put in `records`.
    WelcomeFeaturesTest() { services->Add<Data::IDataProvider>(records); }

    std::shared_ptr<FeatureContext> ProductContext() { return std::make_shared<FeatureContext>(services); }
    // `skus` is a flat list of id and amount in turn: {WelcomeFireworksSku, 3} is three fireworks.
    void Bonus(std::vector<std::int64_t> skus) {
        WelcomeBonusConfig config;
        config.bonus.skus = std::move(skus);
        records->Set("welcome_bonus", config);
    }
    std::shared_ptr<WelcomeBonusFeature> StartBonus(bool firstRun) {
        // The lambda holds its own copy of `firstRun`, since the feature can ask for it after this
        // call has returned.
        auto feature = std::make_shared<WelcomeBonusFeature>(ProductContext(), 49, [firstRun] { return firstRun; });
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    void Gifts(std::vector<std::pair<std::int32_t, std::vector<std::int64_t>>> items) {
        WelcomeBackGiftConfig config;
        config.sg = Segments::LogicGate::And;
        // The list is optional and starts out unset, so it is created before the loop appends to
        // it.
        config.items.emplace();
        std::int32_t id = 0;
        for (auto& [segment, reward] : items) {
            WelcomeBackGiftConfigItem item;
            // Ids count from 1 in list order, which leaves 0 free to mean "no gift" in the
            // expectations.
            item.id = ++id;
            item.segment = segment;
            item.reward.skus = std::move(reward);
            config.items->push_back(std::move(item));
        }
        records->Set("welcome_back", config);
    }
    std::shared_ptr<WelcomeBackGiftFeature> StartGift() {
        auto feature = std::make_shared<WelcomeBackGiftFeature>(ProductContext(), 49);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }
};

TEST_F(WelcomeFeaturesTest, TheWelcomeBonusIsGivenOnceToANewRecordAndKeptForTheBoosterTutorials) {
    Bonus({WelcomeFireworksSku, 3});
    auto first = StartBonus(true);
    EXPECT_EQ(Amount(SkuId::Fireworks), 3);
    EXPECT_EQ(first->Bonus().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Fireworks)), 3);
    ASSERT_NE(first->BonusBundle(), nullptr) << "the tutorials read the fireworks of the bonus";

    // The first-run callback of this feature still answers true here, so the unchanged 3 shows
    // that the callback alone doesn't bring a second payment.
    Pump(first->FetchAsync({}));
    EXPECT_EQ(Amount(SkuId::Fireworks), 3) << "a re-fetch gives nothing";

    auto second = StartBonus(false);
    EXPECT_EQ(Amount(SkuId::Fireworks), 3) << "the next start of a saved record gives nothing";
    EXPECT_TRUE(second->Bonus().IsEmpty());
    EXPECT_EQ(second->BonusBundle(), nullptr) << "without a bonus the tutorials give their own amount";
}

TEST_F(WelcomeFeaturesTest, ABonusWithoutABoosterLeavesTheTutorialsOwnAmount) {
    Bonus({WelcomeCoinsSku, 10});
    auto feature = StartBonus(true);
    ASSERT_NE(feature->BonusBundle(), nullptr);
    // The bundle exists but holds no fireworks, a different state from the null bundle of a start
    // without a bonus.
    EXPECT_EQ(feature->BonusBundle()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Fireworks)), 0);
}

TEST_F(WelcomeFeaturesTest, TheWelcomeBackGiftIsTheFirstItemOfTheFirstSegmentThePlayerIsIn) {
    struct Case {
        const char* what;
        // The first number of a pair is the segment, and the order of the pairs decides: with {9,
        // 10} before {7, 5} item 4 wins, although both items of segment 7 stand earlier in the
        // config.
        std::vector<std::pair<std::int32_t, std::int32_t>> members;
        std::int32_t id;
        std::int64_t coins;
    };
    const Case cases[] = {
        {"two items of segment 7: the first", {{0, 0}, {7, 5}}, 2, 300},
        {"segment 9 first in the query", {{9, 10}, {7, 5}}, 4, 900},
        {"in no configured segment", {{0, 0}, {8, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segments->members = c.members;
        Gifts({{3, {WelcomeCoinsSku, 100}},
               {7, {WelcomeCoinsSku, 300}},
               {7, {WelcomeCoinsSku, 500}},
               {9, {WelcomeCoinsSku, 900}}});
        auto feature = StartGift();
        EXPECT_EQ(feature->SegmentedGiftItem() ? feature->SegmentedGiftItem()->id : 0, c.id);
        EXPECT_EQ(feature->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), c.coins);
        EXPECT_EQ(feature->Reward().IsEmpty(), c.id == 0);
    }
}

TEST_F(WelcomeFeaturesTest, EachFetchChoosesTheGiftAgainForThePlayersSegmentsNow) {
    segments->members = {{0, 0}, {7, 5}};
    Gifts({{7, {WelcomeCoinsSku, 300}}, {9, {WelcomeCoinsSku, 900}}});
    auto feature = StartGift();
    ASSERT_EQ(feature->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 300);

    segments->members = {{0, 0}, {9, 1}};
    Pump(feature->FetchAsync({}));
    EXPECT_EQ(feature->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 900);
    // No configured item is for segment 0, so the fetch has to clear the 900 coins chosen before
    // instead of keeping them.
    segments->members = {{0, 0}};
    Pump(feature->FetchAsync({}));
    EXPECT_TRUE(feature->Reward().IsEmpty()) << "a segment left takes its gift away";
    EXPECT_FALSE(feature->SegmentedGiftItem().has_value());
}

} // namespace
} // namespace Corvella::Tillora
