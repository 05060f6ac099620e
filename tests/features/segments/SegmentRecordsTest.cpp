// The JSON records of segments: server segments, BI properties, the service's answer and filterable items.

#include "SegmentTestSupport.h"

#include "features/segments/BiSegmentInfoDto.h"
#include "features/segments/SegmentFilterableDto.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Testing::FixedContext;
using Testing::TestNow;

TEST(PredefinedSegmentDtoTest, ASegmentIsAMemberUntilItsEndAndNeverWithoutOne) {
    // The "ex" field counts whole Unix seconds. The test instant falls on a full second, so the
    // conversion loses nothing and the checks below hit the exact end.
    const std::int64_t end = std::chrono::duration_cast<std::chrono::seconds>(TestNow().time_since_epoch()).count();
    const auto server =
        Json::FieldBased::FromJson<PredefinedSegmentDto>(R"({"id":31,"p":4,"ex":)" + std::to_string(end) + "}");
    const auto segment = server.ToSegment();
    EXPECT_EQ(segment->Name(), "PredefinedSegment_31");
    EXPECT_EQ(segment->Priority(), 4);
    EXPECT_TRUE(segment->Evaluate(FixedContext(TestNow() - 1s)));
    // The end itself is excluded: membership needs a time strictly before it.
    EXPECT_FALSE(segment->Evaluate(FixedContext(TestNow())));

    // Zero, a negative end and one far beyond the year 9999 all mean no membership. The last is
    // the telling case: the epoch lies before it, so a plain comparison would answer true.
    for (const std::int64_t ex : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{9'000'000'000'000}}) {
        const PredefinedSegmentDto never{31, 4, ex};
        EXPECT_FALSE(never.ToSegment()->Evaluate(FixedContext(UtcTime{}))) << ex;
    }
}

// A null entry keeps its place in the list, so code that walks the segments has to check each
// pointer. The unknown "extra" field does not disturb the read.
TEST(BiSegmentInfoDtoTest, ReadsTheServiceAnswerWithNullEntriesKept) {
    const auto info = Json::FieldBased::FromJson<BiSegmentInfoDto>(
        R"({"segments":[{"id":3,"p":1,"ex":1900000000},null],"properties":[{"n":"install_campaign","v":"ua",)"
        R"("ex":0,"bp":""}],"aq_source":"ads","extra":1})");
    ASSERT_TRUE(info.segments);
    ASSERT_EQ(info.segments->size(), 2u);
    EXPECT_EQ((*info.segments)[0]->Id(), 3);
    EXPECT_FALSE((*info.segments)[1]);
    ASSERT_TRUE(info.properties);
    EXPECT_EQ((*info.properties)[0]->n, "install_campaign");
    EXPECT_TRUE(info.HasAcquisitionSource());
    // An empty source counts as no source.
    EXPECT_FALSE(Json::FieldBased::FromJson<BiSegmentInfoDto>(R"({"aq_source":""})").HasAcquisitionSource());
    // A missing "segments" field leaves the list itself null, which differs from an empty list.
    EXPECT_FALSE(Json::FieldBased::FromJson<BiSegmentInfoDto>("{}").segments);
}

// Here a missing list reads as empty, so callers can walk Segments() without a null check. The
// gate travels as a number, with 2 standing for Or.
TEST(SegmentFilterableDtoTest, ARecordWithoutSegmentsHasAnEmptyListAndRecordsOrderById) {
    const auto record = Json::FieldBased::FromJson<SegmentFilterableDto>(R"({"id":4,"sg":2})");
    EXPECT_TRUE(record.Segments().empty());
    EXPECT_EQ(record.SegmentsGate(), LogicGate::Or);
    const auto listed = Json::FieldBased::FromJson<SegmentFilterableDto>(R"({"id":2,"sg":1,"s":[5,9]})");
    // A span has no equality operator, so its elements are copied into a vector first.
    EXPECT_EQ(std::vector<std::int32_t>(listed.Segments().begin(), listed.Segments().end()),
              (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(listed.CompareTo(&record), -1);
    EXPECT_EQ(record.CompareTo(&listed), 1);
    // A record ranks after null.
    EXPECT_EQ(record.CompareTo(nullptr), 1);
    // Compares the whole text, which fixes the field order and the absence of spaces as well as
    // the values.
    EXPECT_EQ(Json::FieldBased::ToJson(listed), R"({"id":2,"sg":1,"s":[5,9]})");
}

} // namespace
} // namespace Corvella::Segments
