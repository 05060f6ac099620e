/*
 * Parses a segments data set from JSON text and checks the given fields, the values read for
 * absent ones and the treatment of a null entry.
 */
#include "features/segments/SegmentConfig.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Segments {
namespace {

TEST(SegmentConfigTest, ReadsTheSegmentsDataSet) {
    EXPECT_EQ(Data::StructuredDataUtility::GetTag<SegmentConfig>(), "segments");
    const auto config = Json::FieldBased::FromJson<SegmentConfig>(
        R"({"vf":3,"ts":1700000000,"segments":[{"id":7,"n":"Payers","p":5,"vmin":14000,"e":"ltv > 0"},null,)"
        R"({"id":8,"vmax":13999}]})");
    EXPECT_EQ(config.vf, 3);
    ASSERT_TRUE(config.segments.has_value());
    ASSERT_EQ(config.segments->size(), 3u);
    const SegmentDto& payers = *(*config.segments)[0];
    EXPECT_EQ(payers.Id(), 7);
    EXPECT_EQ(payers.Name(), "Payers");
    EXPECT_EQ(payers.Priority(), 5);
    EXPECT_EQ(payers.MinVersionCode(), 14000);
    // An absent vmax reads as 0.
    EXPECT_EQ(payers.MaxVersionCode(), 0);
    EXPECT_EQ(payers.Expression(), "ltv > 0");
    // The null entry keeps its place as an empty optional, so the size is 3 and segment 8 stays at
    // index 2.
    EXPECT_FALSE((*config.segments)[1].has_value());
    const SegmentDto& unnamed = *(*config.segments)[2];
    // Without a name, one is formed from the id.
    EXPECT_EQ(unnamed.Name(), "Segment_8");
    EXPECT_EQ(unnamed.Expression(), "");
}

} // namespace
} // namespace Corvella::Segments
