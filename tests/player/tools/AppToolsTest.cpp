#include "FakeSegmentQuery.h"

#include "player/tools/AppTools.h"
#include "player/tools/KeyValueEnumerable.h"

#include "framework/core/Exceptions.h"
#include "support/MapLocalization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using Testing::FakeSegmentQuery;

TEST(SegmentedValueTest, TheFirstPairInTextOrderWhoseSegmentThePlayerIsInWins) {
    const struct {
        const char* list;
        FakeSegmentQuery query;
        bool found;
        std::string value;
    } cases[] = {
        {"{5,abc}{3,x}", {3, 5}, true, "abc"},
        {"{5,abc}{3,x}", {3}, true, "x"},
        {"{5,abc}{3,x}", {7}, false, ""},
        {"{ 5 ,7}", {5}, true, "7"},
        {"{x,1}{2,9}", {2}, true, "9"},
        {"{2,9", {2}, false, ""},
        {"{3,10},{7,20}", {7}, true, "20"},
        {"{3,10} {7,20}", {7}, true, "20"},
        {"junk{7,a,b}more", {7}, true, "a,b"},
        {"{7,{x}", {7}, true, "{x"},
        {"{+7,ok}", {7}, true, "ok"},
        {"{7 1,no}{1,yes}", {1, 7}, true, "yes"},
        {"", {0}, false, ""},
    };
    for (const auto& c : cases) {
        std::string_view value = "stale";
        EXPECT_EQ(AppTools::TryGetSegmentedValue(c.list, c.query, value), c.found) << c.list;
        EXPECT_EQ(value, c.value) << c.list;
    }
}

TEST(SegmentedValueTest, PairedValuesSplitAtTheFirstComma) {
    const FakeSegmentQuery query{4};
    std::string_view first;
    std::string_view second;
    EXPECT_TRUE(AppTools::TryGetSegmentedValues("{4,10,20,30}", query, first, second));
    EXPECT_EQ(first, "10");
    EXPECT_EQ(second, "20,30");
    EXPECT_FALSE(AppTools::TryGetSegmentedValues("{4,10}", query, first, second));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    EXPECT_FALSE(AppTools::TryGetSegmentedValues("{5,1,2}", query, first, second));
}

TEST(SegmentedValueTest, TheScannerYieldsPairsOfTheGivenPartOnly) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : KeyValueEnumerable("{a,1}{b{,2}{c,3}", 5, 7)) {
        pairs.emplace_back(key, value);
    }
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"b{", "2"}}));

    KeyValueEnumerator enumerator = KeyValueEnumerable("{a,1}").GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Reset();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current().first, "a");
}

TEST(AppToolsTest, JoinsSegmentIdsAndIntegers) {
    EXPECT_EQ(AppTools::ToCsv(FakeSegmentQuery{9, 0, 12}, ", "), "9, 0, 12");
    EXPECT_EQ(AppTools::ToCsv(FakeSegmentQuery{}, ","), "");
    const std::vector<std::int32_t> values{3, -1, 40};
    EXPECT_EQ(AppTools::ToCsvString(values), "3,-1,40");
    EXPECT_EQ(AppTools::ToString(values, ';'), "3;-1;40");
    EXPECT_EQ(AppTools::ToCsvString({}), "");
    EXPECT_EQ(AppTools::ContentPlatformTag(), "android");
}

TEST(AppToolsTest, IconClickFunnelCarriesSourceAndType) {
    const auto funnel = AppTools::CreateIconClicked(std::string("lobby"), std::string("daily_bonus"));
    EXPECT_EQ(funnel->Source(), "lobby");
    EXPECT_EQ(funnel->Trigger(), "icon_clicked");
    EXPECT_EQ(funnel->Type(), "daily_bonus");
    EXPECT_EQ(funnel->Id()->size(), 32u);
    EXPECT_NE(AppTools::CreateIconClicked(std::nullopt, std::nullopt)->Id(), funnel->Id());
}

// Localized texts of a fixed table.
TEST(CountdownTest, PlainAndLocalizedTexts) {
    const struct {
        SkuDuration span;
        const char* plain;
        const char* localized;
    } cases[] = {
        {SkuDuration::max(), "NA", "NA"},
        {0s, "0m 0s", "0m 0s"},
        {-5s, "0m 0s", "0m 0s"},
        {400 * 24h, "1y", "1y"},
        {366 * 24h, "1y", "1y"},
        {365 * 24h + 5h, "365d 5h", "365d 5h"},
        {24h + 5min, "1d", "1d"},
        {2h + 30min, "2h 30m", "2h 30m"},
        {2h + 59s, "2h", "2h"},
        {45s, "0m 45s", "45s"},
        {5min, "5m", "5m"},
        {5min + 12s, "5m 12s", "5m 12s"},
        {500ms, "0m", "0s"},
        {3 * 24h + 23h + 59min, "3d 23h", "3d 23h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppTools::GetTimerString(c.span), c.plain) << c.plain;
        EXPECT_EQ(AppTools::GetLocalizedTimerString(c.span, nullptr), c.localized) << c.localized;
    }
}

TEST(CountdownTest, LocalizedTextsUseTheUnitKeysAndFallBackToLetters) {
    const Corvella::Testing::MapLocalization german(
        {{"TimeAbbreviation_d", "T"}, {"TimeAbbreviation_h", "Std"}, {"Other", "x"}});
    EXPECT_EQ(AppTools::GetLocalizedTimerString(24h + 5h, &german), "1T 5Std");
    EXPECT_EQ(AppTools::GetLocalizedTimerString(2h + 30min, &german), "2Std 30m");
    EXPECT_EQ(AppTools::GetLocalizedTimerString(0s, &german), "0m 0s");
}

struct Item {
    std::string id;
    std::int32_t count = 0;
};
CORVELLA_JSON_FIELDS(Item, id, count)

TEST(AppToolsTest, ParseJsonArrayReadsTopLevelArraysOnly) {
    const auto items = AppTools::ParseJsonArray<Item>(R"([{"id":"a","count":2},{"id":"b"}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].id, "b");
    EXPECT_TRUE(AppTools::ParseJsonArray<Item>("null").empty());
    // Text that would only make sense spliced into a wrapping object is refused.
    for (const char* text : {R"([], "arr": [{"id":"x"}])", R"({"id":"a"})", "[{"}) {
        EXPECT_THROW(AppTools::ParseJsonArray<Item>(text), FormatException) << text;
    }
}

TEST(AppToolsTest, ResizeKeepsAnArrayOfTheSameLengthAndReplacesOthers) {
    std::vector<std::int32_t> values{1, 2, 3};
    EXPECT_EQ(&AppTools::Resize(values, 3), &values);
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2, 3}));
    AppTools::Resize(values, 4);
    EXPECT_EQ(values, (std::vector<std::int32_t>{0, 0, 0, 0}));
    AppTools::Resize(values, -2);
    EXPECT_TRUE(values.empty());
}

} // namespace
} // namespace Corvella::Tillora
