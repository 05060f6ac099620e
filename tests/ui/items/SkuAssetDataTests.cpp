/*
 * Checks the lookup of a picture by SKU: the first of several entries wins, and a miss gives null
 * and a log message.
 */
#include "ui/items/SkuAssetData_SO.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

TEST(SkuAssetData, GetAssetFindsTheFirstPictureOfTheSkuOrLogsEachMiss) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const SkuAssetData_SO data({{SkuId::Coins, "icons/coins", "first"}, {SkuId::Coins, "icons/coins2", "second"}},
                               factory->CreateLogger("Items"));
    ASSERT_NE(data.GetAsset(SkuId::Coins), nullptr);
    EXPECT_EQ(data.GetAsset(SkuId::Coins)->description, "first");
    EXPECT_TRUE(recorder->Messages().empty());
    EXPECT_EQ(data.GetAsset(SkuId::Shovel), nullptr);
    EXPECT_EQ(data.GetAsset(SkuId::Shovel), nullptr);
    const std::string expected =
        "SkuAssetData_SO.GetAsset: Asset doesn't exist: [" + std::string(GetName(SkuId::Shovel)) + "]";
    // Two lookups of the missing Shovel give two equal messages: a repeated miss is not
    // suppressed. The successful Coins lookups before them added none.
    EXPECT_EQ(recorder->Messages(), (std::vector<std::string>{expected, expected}));
}

} // namespace
