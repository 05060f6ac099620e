/*
 * Checks the text that item counters print: digit grouping by culture, counts with a prefix,
 * minutes, timers and the override label. The functions under test are static and are handed their
 * culture or dictionary as a raw pointer, so each test keeps the owning object in a local for as
 * long as the calls run. Null is accepted for both, and its expected results match the English
 * ones.
 */
#include "ui/items/sku/SkuCounterText.h"

#include "backend/localization/DictionaryLocalizationProvider.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// The INT64_MIN row is the hard one: its magnitude does not fit in an int64, so simply negating
// the amount before grouping would overflow. The 999 and 1500 rows sit on either side of the first
// separator.
TEST(SkuCounterText, GroupsDigitsByThreeWithTheCulturesSeparator) {
    const auto en = Globalization::Culture::Get("en");
    const auto de = Globalization::Culture::Get("de");
    struct Case {
        std::int64_t amount;
        const Globalization::Culture* culture;
        std::string expected;
    };
    const Case cases[] = {
        {0, en.get(), "0"},          {999, en.get(), "999"},
        {1500, en.get(), "1,500"},   {1234567, en.get(), "1,234,567"},
        {-1500, en.get(), "-1,500"}, {1500, de.get(), "1.500"},
        {1500, nullptr, "1,500"},    {INT64_MIN, en.get(), "-9,223,372,036,854,775,808"},
    };
    // The amount is streamed into the failure message because the loop gives all rows the same
    // source line.
    for (const Case& c : cases) {
        EXPECT_EQ(SkuCounterText::Grouped(c.amount, c.culture), c.expected) << c.amount;
    }
}

TEST(SkuCounterText, FormatsCountsMinutesTimersAndOverrides) {
    Localization::DictionaryLocalizationProvider en(Globalization::Culture::Get("en"));
    Localization::DictionaryLocalizationProvider fr(Globalization::Culture::Get("fr"));
    // Only the hour and minute abbreviations are added for French. The English dictionary gets no
    // entries, so its "h", "m" and "d" have to come from defaults.
    fr.TryAdd("TimeAbbreviation_h", "h");
    fr.TryAdd("TimeAbbreviation_m", "min");
    const auto culture = Globalization::Culture::Get("en");
    EXPECT_EQ(SkuCounterText::CountText(5, false, culture.get()), "x5");
    // Without the grouping flag the count is "x1500". With it the prefix goes too, giving "1,500".
    EXPECT_EQ(SkuCounterText::CountText(1500, false, culture.get()), "x1500");
    EXPECT_EQ(SkuCounterText::CountText(1500, true, culture.get()), "1,500");
    EXPECT_EQ(SkuCounterText::PrefixedCount("x", 250, false, culture.get()), "x250");
    EXPECT_EQ(SkuCounterText::PrefixedCount("", 2500, true, culture.get()), "2,500");
    EXPECT_EQ(SkuCounterText::MinutesText(30, false), "30M");
    EXPECT_EQ(SkuCounterText::MinutesText(30, true), "<cspace=-0.02em>30</cspace> <size=40><cspace=-0.1em>M</cspace>");
    // Timer amounts are minutes: 90 is 1 h and 30 min. 1440 is 24 x 60, exactly one day, and the
    // zero hours and minutes are left out. A negative amount gives "NA".
    EXPECT_EQ(SkuCounterText::TimerText(90, &en), "1h 30m");
    EXPECT_EQ(SkuCounterText::TimerText(90, &fr), "1h 30min");
    EXPECT_EQ(SkuCounterText::TimerText(1440, &en), "1d");
    EXPECT_EQ(SkuCounterText::TimerText(-1, &en), "NA");
    EXPECT_EQ(SkuCounterText::TimerText(90, nullptr), "1h 30m");
    // The flag decides how the amount is read: false makes 3 a count behind a smaller "x", true
    // makes 90 a number of minutes.
    EXPECT_EQ(SkuCounterText::OverrideText(3, false, &en), "<size=-7>x<size=+0>3");
    EXPECT_EQ(SkuCounterText::OverrideText(90, true, &en), "1h 30m");
    EXPECT_EQ(SkuCounterText::SpinText, "<cspace=0.01em>Spin");
}

} // namespace
