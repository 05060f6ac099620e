/*
 * Checks on which occasions an impression filter lets something be shown, and how its counters can
 * be set, restored and printed. The table test builds a filter from a record, advances a manual
 * clock before each occasion and gathers the answers in a string, one letter each. The remaining
 * tests use the setters directly and look at range errors, the remaining allowance and the text
 * form.
 */
#include "features/framework/ImpressionFilter.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Filters {
namespace {

using namespace std::chrono;

// 2024-03-10 23:59:00 UTC.
UtcTime LateEvening() {
    // One minute before midnight, so a step of 60 seconds lands exactly on the next UTC day and
    // triggers a daily reset.
    return sys_days{year{2024} / March / 10} + hours{23} + minutes{59};
}

struct OccasionCase {
    const char* name;
    ImpressionFilterDto record;
    // Seconds to advance before each occasion.
    std::vector<std::int64_t> steps;
    std::string expected; // one letter per occasion: Y impression, n none
};

class ImpressionFilterTableTest : public ::testing::TestWithParam<OccasionCase> {};

TEST_P(ImpressionFilterTableTest, OccasionsPassAsConfigured) {
    const auto& c = GetParam();
    auto clock = std::make_shared<ManualClock>(LateEvening());
    ImpressionFilter filter(c.record, std::make_shared<UtcTimeProvider>(clock));
    std::string answers;
    for (const auto step : c.steps) {
        // The clock moves before the question is asked, so the first step delays even the first
        // occasion, and a step of 0 repeats an occasion at the same instant.
        clock->Advance(seconds(step));
        answers += filter.MoveNext() ? 'Y' : 'n';
    }
    EXPECT_EQ(answers, c.expected);
}

// The parameters follow the order in which the table writes them; whatever a row omits stays zero
// or None.
ImpressionFilterDto Record(std::uint16_t q, std::uint16_t s = 0, std::uint16_t c = 0, std::uint16_t cd = 0,
                           ImpressionFilterResetModes rm = ImpressionFilterResetModes::None, std::uint16_t rp = 0) {
    ImpressionFilterDto record;
    record.q = q;
    record.s = s;
    record.c = c;
    record.cd = cd;
    record.rm = rm;
    record.rp = rp;
    return record;
}

// In "PeriodRestoresCounters" the answers start with one skip, one impression and one refusal. At
// 3600 s the old counters still hold. At 3601 s they are restored, so that occasion is skipped
// again and the next one passes. Had the reset come at 3600 s exactly, the fifth answer would be
// Y.
INSTANTIATE_TEST_SUITE_P(
    Table, ImpressionFilterTableTest,
    ::testing::Values(OccasionCase{"EveryOccasion", Record(1), {0, 0, 0, 0}, "YYYY"},
                      OccasionCase{"EveryThird", Record(3), {0, 0, 0, 0, 0, 0, 0}, "YnnYnnY"},
                      OccasionCase{"FrequencyZeroIsOff", Record(0), {0, 0}, "nn"},
                      OccasionCase{"SkipTwo", Record(1, 2), {0, 0, 0, 0}, "nnYY"},
                      // The skipping starts again after UTC midnight (the clock starts at 23:59).
                      OccasionCase{"SkipAgainAfterMidnight",
                                   Record(1, 2, 0, 0, ImpressionFilterResetModes::OncePerDay),
                                   {0, 0, 0, 60, 0, 0},
                                   "nnYnnY"},
                      OccasionCase{"TakeTwoUntilTheNextBoundary",
                                   Record(1, 0, 2, 0, ImpressionFilterResetModes::OncePerDay),
                                   {0, 0, 0, 0, 60},
                                   "YYnnY"},
                      // The second occasion 30 s later is cooling down and moves no counter, so the third passes.
                      OccasionCase{"CooldownSixty", Record(2, 0, 0, 60), {0, 30, 31, 0, 61}, "YnnYn"},
                      OccasionCase{"PeriodRestoresCounters",
                                   Record(1, 1, 1, 0, ImpressionFilterResetModes::None, 3600),
                                   {0, 0, 0, 3600, 1, 0},
                                   "nYnnnY"}),
    [](const auto& info) { return std::string(info.param.name); });

// 70000 is beyond the 65535 that a 16-bit record value can hold. Numbers out of range and an
// unknown reset mode raise different exception types.
TEST(ImpressionFilterTest, SettersRejectValuesOutOfRangeNamingTheProperty) {
    ImpressionFilter filter("f", std::make_shared<UtcTimeProvider>(std::make_shared<ManualClock>()));
    try {
        filter.SetFrequency(70000);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "Frequency");
    }
    EXPECT_THROW(filter.SetSkipCount(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(filter.SetImpressions(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(filter.SetCooldown(seconds(-1)), ArgumentOutOfRangeException);
    EXPECT_THROW(filter.SetResetMode(static_cast<ImpressionFilterResetModes>(9)), InvalidOperationException);
    EXPECT_THROW(ImpressionFilter(std::shared_ptr<const ITimeProvider>()), ArgumentNullException);
}

// With an allowance of 2, five impressions leave 1, the third round being half used. Four leave 0,
// a round used up and not a fresh one, so Peek refuses. Zero impressions leave the full 2.
TEST(ImpressionFilterTest, RestoringImpressionsLeavesTheRestOfTheAllowance) {
    ImpressionFilter filter("f", std::make_shared<UtcTimeProvider>(std::make_shared<ManualClock>()));
    filter.SetFrequency(1);
    filter.SetTakeCount(2);
    filter.SetImpressions(5);
    EXPECT_EQ(filter.TakeCounter(), 1);
    filter.SetImpressions(4);
    EXPECT_EQ(filter.TakeCounter(), 0);
    EXPECT_FALSE(filter.Peek());
    filter.SetImpressions(0);
    EXPECT_EQ(filter.TakeCounter(), 2);
}

// A filter without a frequency prints as disabled. Afterwards the first MoveNext is spent on the
// single skip and the second is the first of two impressions, giving Skip=1/1 and 1/2.
TEST(ImpressionFilterTest, TextFormShowsProgressAndFrequency) {
    ImpressionFilter filter("f", std::make_shared<UtcTimeProvider>(std::make_shared<ManualClock>()));
    EXPECT_EQ(filter.ToString(), "{Disabled}");
    filter.SetFrequency(1);
    filter.SetTakeCount(2);
    filter.SetSkipCount(1);
    filter.MoveNext();
    filter.MoveNext();
    EXPECT_EQ(filter.ToString(), "{Progress=/1/2, Skip=1/1, Frequency=1}");
}

} // namespace
} // namespace Corvella::Filters
