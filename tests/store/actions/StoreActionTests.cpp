#include "store/actions/StoreAction.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

class StoreScreen final : public Store::IStoreScreen {
public:
    void ShowStore(const std::string& source) override { shown.push_back(source); }
    void SetStoreSource(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> shown;
    std::vector<std::string> sources;
};

TEST(StoreAction, OpensTheStoreFromWhereThePlayerWasSentAndCompletesAtOnceWithoutOne) {
    auto store = std::make_shared<StoreScreen>();
    StoreAction outOfCoins(store, nullptr, Funnel::CreateDefault(), true);
    EXPECT_TRUE(outOfCoins.InvokeAsync(CancellationToken()).IsCompleted());
    StoreAction fromPlacement(store, nullptr, Funnel::CreateDefault(), false);
    EXPECT_TRUE(fromPlacement.InvokeAsync(CancellationToken()).IsCompleted());
    EXPECT_EQ(store->shown, (std::vector<std::string>{"OutOfCoins", "Placement"}));

    StoreAction nowhere(nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(nowhere.InvokeAsync(CancellationToken()).IsCompleted());
    EXPECT_EQ(store->shown.size(), 2u);
}

} // namespace
