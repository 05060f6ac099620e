// The tag of a record type.

#include "backend/data/IDataProvider.h"

#include <gtest/gtest.h>

namespace Corvella::Data {
namespace {

// Pins how a record type gets its tag: a DataAttribute with text comes first, then FileName, then
// the type's name without its "Config" or "Data" ending.
struct ShopConfig {};
struct LevelData {};
struct ConfigData {};
struct Config {};
struct Plain {};
struct TasksCostConfig : StructuredData {
    static constexpr StructuredDataAttribute DataAttribute{"costs_tasks_v2"};
};
struct EmptyTagConfig {
    static constexpr StructuredDataAttribute DataAttribute{""};
};
struct NamedByFileData {
    static constexpr const char* FileName = "named_file";
};

TEST(StructuredDataUtility, TheAttributeThenTheFileNameThenTheTypeNameGiveTheTag) {
    EXPECT_EQ(StructuredDataUtility::GetTag<ShopConfig>(), "Shop");
    EXPECT_EQ(StructuredDataUtility::GetTag<LevelData>(), "Level");
    // Only one ending is removed: ConfigData keeps "Config", while Config alone ends up empty.
    EXPECT_EQ(StructuredDataUtility::GetTag<ConfigData>(), "Config");
    EXPECT_EQ(StructuredDataUtility::GetTag<Config>(), "");
    EXPECT_EQ(StructuredDataUtility::GetTag<Plain>(), "Plain");
    EXPECT_EQ(StructuredDataUtility::GetTag<TasksCostConfig>(), "costs_tasks_v2");
    // An empty attribute counts as none, so the type name decides.
    EXPECT_EQ(StructuredDataUtility::GetTag<EmptyTagConfig>(), "EmptyTag");
    EXPECT_EQ(StructuredDataUtility::GetTag<NamedByFileData>(), "named_file");
    EXPECT_EQ(DataType::Of<ShopConfig>().Tag(), "Shop");
}

} // namespace
} // namespace Corvella::Data
