/*
 * Checks how SKU prices are worked out and how the price table is loaded. SkuCostInfo prices an
 * amount from one row, by pack or by unit, and SkuCostProvider keeps such rows by SKU, filled
 * either directly through Reset or by an asynchronous load from a config source. The fixture
 * controls that source through a completion source and a queue, so a test starts a load, supplies
 * its result and then runs the queue. The last tests read the same config from JSON.
 */
#include "player/skus/SkuCostProvider.h"

#include "backend/data/IDataProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Tillora {
namespace {

// The three amount and cost pairs are the packs for tiers 0, 1 and 2. Pairs left out are 0, and an
// amount of 0 means that the tier has no pack.
SkuCost Row(SkuId sku, std::int32_t coinCost, std::int32_t amount1 = 0, std::int32_t cost1 = 0,
            std::int32_t amount2 = 0, std::int32_t cost2 = 0, std::int32_t amount3 = 0, std::int32_t cost3 = 0) {
    return SkuCost{std::string(ToString(sku)), sku, coinCost, amount1, cost1, amount2, cost2, amount3, cost3};
}

TEST(SkuCostInfoTest, PriceRuleUsesWholePacksOrTheUnitPrice) {
    const SkuCostInfo info(Row(SkuId::Moves, 10, 5, 40, 5, 45, 0, 99));
    // A pack price applies only if the amount is a whole multiple of the pack: at tier 0, 10 is
    // two packs, 2 * 40 = 80, while 7 is not a multiple and costs 7 * 10 = 70. At tier 1, 15 costs
    // 3 * 45 = 135. Tier -1, tier 2 with its pack amount of 0, and tier 3 beyond the last pack all
    // use the unit price. Zero and negative amounts cost 0.
    const struct {
        std::int64_t amount;
        std::int32_t tier;
        std::int64_t cost;
    } cases[] = {
        {5, 0, 40},  {10, 0, 80}, {7, 0, 70},   {7, -1, 70}, {5, -1, 50}, {0, 0, 0},
        {-3, -1, 0}, {5, 1, 45},  {15, 1, 135}, {4, 2, 40},  {5, 3, 50},  {1, 0, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(info.GetCost(c.amount, c.tier), c.cost) << c.amount << " at tier " << c.tier;
    }
    // Without a tier argument, these give the pack of tier 0: the cost is 40, not the 45 of tier
    // 1.
    EXPECT_EQ(info.BundleAmount(), 5);
    EXPECT_EQ(info.BundleCoinCost(), 40);
}

TEST(SkuCostInfoTest, NegativePricesBecomeZeroOnlyOnTheTierPath) {
    // The pack price of -40 is raised to 0.
    EXPECT_EQ(SkuCostInfo(Row(SkuId::Moves, 10, 5, -40)).GetCost(5, 0), 0);
    const SkuCostInfo negativeUnit(Row(SkuId::Moves, -10));
    EXPECT_EQ(negativeUnit.GetCost(3, 0), 0);
    // Tier -1 skips that lower limit, so 3 * -10 stays -30, where tier 0 gave 0 for the same
    // amount.
    EXPECT_EQ(negativeUnit.GetCost(3, -1), -30);
    // The multiplication is checked: three times the largest 64-bit value throws instead of
    // wrapping round.
    EXPECT_THROW(SkuCostInfo(Row(SkuId::Moves, 3)).GetCost(INT64_MAX, -1), OverflowException);
}

class SkuCostProviderTest : public ::testing::Test {
protected:
    SkuCostProviderTest() : context_(&queue_) {}

    // Rows are optional because the config's array may hold null entries.
    static SkuCostConfig Config(std::vector<std::optional<SkuCost>> rows) { return SkuCostConfig{std::move(rows)}; }

    // A data source answering with the completion source of each call.
    SkuCostProvider::ConfigAccess Source() {
        // Capturing this means that pending_ is looked up at each call. A test can therefore
        // assign a new completion source before the next load and get a fresh, unfinished task.
        return [this](CancellationToken) {
            ++reads_;
            return pending_.Task();
        };
    }

    // Declared before context_, which is given its address. Members are built in this order and
    // destroyed in reverse, so the queue outlives the scope that points to it.
    MainThreadQueue queue_;
    SynchronizationContextScope context_;
    TaskCompletionSource<std::shared_ptr<SkuCostConfig>> pending_;
    int reads_ = 0;
};

TEST_F(SkuCostProviderTest, LoadsTheTableOnceAndKeepsItAfterwards) {
    SkuCostProvider provider(Source());
    // Before a load the table is empty, and an unknown SKU costs 0 rather than throwing.
    EXPECT_EQ(provider.GetCost(SkuId::Hammer, 3), 0);
    auto loading = provider.InitializeAsync(CancellationToken::None());
    // The empty row in the middle is skipped, and the Moves row after it is still loaded.
    pending_.SetResult(
        std::make_shared<SkuCostConfig>(Config({Row(SkuId::Hammer, 10), std::nullopt, Row(SkuId::Moves, 20, 5, 90)})));
    RunUntilComplete(loading, queue_);

    EXPECT_EQ(provider.GetCost(SkuId::Hammer, 3), 30);
    // Five Moves at tier 0 form one pack for 90. The unit price would give 100.
    EXPECT_EQ(provider.GetCost(SkuId::Moves, 5, 0), 90);
    // A cost of 0 does not tell a missing row from a free one. GetCostInfo, Contains and
    // TryGetCostInfo do.
    EXPECT_EQ(provider.GetCost(SkuId::Coins, 5), 0);
    EXPECT_FALSE(provider.GetCostInfo(SkuId::Coins).has_value());
    EXPECT_TRUE(provider.Contains(SkuId::Moves));
    SkuCostInfo info;
    EXPECT_TRUE(provider.TryGetCostInfo(SkuId::Moves, info));
    EXPECT_EQ(info.BundleAmount(), 5);

    // A later load arrives but the table already has rows.
    pending_ = TaskCompletionSource<std::shared_ptr<SkuCostConfig>>();
    auto again = provider.InitializeAsync(CancellationToken::None());
    pending_.SetResult(std::make_shared<SkuCostConfig>(Config({Row(SkuId::Hammer, 99)})));
    RunUntilComplete(again, queue_);
    // The source is asked a second time, but its answer is dropped because the table has rows:
    // Hammer stays at 10 instead of 99.
    EXPECT_EQ(reads_, 2);
    EXPECT_EQ(provider.GetCost(SkuId::Hammer), 10);

    // Resetting with null empties the table.
    provider.Reset(nullptr);
    EXPECT_FALSE(provider.Contains(SkuId::Hammer));
}

TEST_F(SkuCostProviderTest, AFailedLoadFaultsTheTaskAndLeavesTheTableEmpty) {
    SkuCostProvider provider(Source());
    auto loading = provider.InitializeAsync(CancellationToken::None());
    pending_.SetException(std::make_exception_ptr(KeyNotFoundException("no costs")));
    // Whoever waits on the task from InitializeAsync sees the source's own exception type.
    EXPECT_THROW(RunUntilComplete(loading, queue_), KeyNotFoundException);
    EXPECT_FALSE(provider.Contains(SkuId::Hammer));

    // Initialize drops the task; its failure does not reach the caller.
    pending_ = TaskCompletionSource<std::shared_ptr<SkuCostConfig>>();
    provider.Initialize(CancellationToken::None());
    pending_.SetResult(nullptr);
    // Initialize returns no task to wait for, so the queue is run by hand. The null config adds no
    // rows, and nothing is thrown out of Pump.
    queue_.Pump();
    EXPECT_FALSE(provider.Contains(SkuId::Hammer));
}

TEST_F(SkuCostProviderTest, TheLoadOutlivesTheProviderWithoutTouchingIt) {
    // Held by pointer so that it can be destroyed while the load is still waiting for its result.
    auto provider = std::make_unique<SkuCostProvider>(Source());
    auto loading = provider->InitializeAsync(CancellationToken::None());
    provider.reset();
    pending_.SetResult(std::make_shared<SkuCostConfig>(Config({Row(SkuId::Hammer, 10)})));
    // The rest of the load runs after the provider is gone, so it must not rely on the provider
    // still being alive. The task still has to complete normally.
    EXPECT_NO_THROW(RunUntilComplete(loading, queue_));
}

TEST_F(SkuCostProviderTest, DuplicateRowsKeepTheFirstAndWarn) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    SkuCostProvider provider(Source(), factory->CreateLogger("App"));
    // The second Hammer row is refused with a warning, and loading goes on to the Ant row behind
    // it.
    const SkuCostConfig config = Config({Row(SkuId::Hammer, 10), Row(SkuId::Hammer, 50), Row(SkuId::Ant, 7)});
    provider.Reset(&config);
    EXPECT_EQ(provider.GetCost(SkuId::Hammer), 10);
    EXPECT_EQ(provider.GetCost(SkuId::Ant), 7);
    // Comparing the whole list also proves that nothing else was logged, even at Trace level.
    EXPECT_EQ(recorder->Messages(), (std::vector<std::string>{"[SkuCosts] Duplicate sku cost for Hammer"}));
}

TEST_F(SkuCostProviderTest, TryGetCostPricesItemsAtTheUnitPrice) {
    SkuCostProvider provider(Source());
    // Hammer has a pack of three for 5, yet TryGetCost below gives 3 * 10 = 30, because it prices
    // by unit and ignores packs.
    const SkuCostConfig config = Config({Row(SkuId::Hammer, 10, 3, 5), Row(SkuId::Ant, -4)});
    provider.Reset(&config);
    // The result is true only for a cost above zero. The out value is still written on false: two
    // of item 12 give 2 * -4 = -8.
    const struct {
        SkuItem item;
        std::int64_t cost;
        bool found;
    } cases[] = {
        {SkuItem(6, 3), 30, true}, {SkuItem(6, -1), 0, false},  {SkuItem(6, 0), 0, false},
        {SkuItem(1, 3), 0, false}, {SkuItem(12, 2), -8, false},
    };
    for (const auto& c : cases) {
        // The start value matches no expected cost, so the check fails if the call leaves it
        // unwritten.
        std::int64_t cost = -99;
        EXPECT_EQ(provider.TryGetCost(c.item, cost), c.found) << c.item.ToString();
        EXPECT_EQ(cost, c.cost) << c.item.ToString();
    }
}

// A data provider that answers every read with one JSON text.
class JsonDataProvider final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    explicit JsonDataProvider(std::string json) : json_(std::move(json)) {}
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType& dataType, CancellationToken) override {
        tags.push_back(std::move(tag));
        // The type descriptor turns the text into the requested type, and the task is already
        // finished when it is returned.
        return Task<std::any>::FromResult(dataType.ReadJson(json_));
    }
    // Kept in call order so that a test can check which data sets were asked for.
    std::vector<std::string> tags;

private:
    std::string json_;
};

TEST_F(SkuCostProviderTest, ReadsTheCostsDataSetThroughTheDataProvider) {
    auto data = std::make_shared<JsonDataProvider>(R"({"costsArray":[{"skuId":6,"coinCost":15}]})");
    SkuCostProvider provider(SkuCostProvider::FromDataProvider(data));
    auto loading = provider.InitializeAsync(CancellationToken::None());
    RunUntilComplete(loading, queue_);
    EXPECT_EQ(data->tags, std::vector<std::string>{"costs"});
    // The row has no pack fields, so two hammers cost 2 * 15 = 30.
    EXPECT_EQ(provider.GetCost(SkuId::Hammer, 2), 30);
    // A null data provider is refused when the source is made, not at the first load.
    EXPECT_THROW(SkuCostProvider::FromDataProvider(nullptr), ArgumentNullException);
}

TEST(SkuCostConfigTest, ReadsTheCostsDataSet) {
    const auto config = Json::FieldBased::FromJson<SkuCostConfig>(
        R"({"vf":2,"costsArray":[{"skuStr":"Moves","skuId":2,"coinCost":10,"bundleAmount":5,"bundleCoinCost":40},)"
        R"(null,{"skuId":6}]})");
    // The checks below dereference the array, so the test stops here if it was not read.
    ASSERT_TRUE(config.costsArray.has_value());
    ASSERT_EQ(config.costsArray->size(), 3u);
    EXPECT_EQ((*config.costsArray)[0]->skuId, SkuId::Moves);
    EXPECT_EQ((*config.costsArray)[0]->bundleCoinCost, 40);
    // A JSON null becomes an empty optional and keeps its place, so the array still has three
    // elements.
    EXPECT_FALSE((*config.costsArray)[1].has_value());
    // Fields absent from a row read as 0.
    EXPECT_EQ((*config.costsArray)[2]->coinCost, 0);
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<SkuCostConfig>(), "costs");
    EXPECT_THROW(SkuCostProvider(nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora
