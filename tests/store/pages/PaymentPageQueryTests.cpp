#include "store/pages/PaymentPagesTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;
using Option = PaymentPageCollection::OptionPtr;

struct QueryCase {
    const char* name;
    std::vector<std::pair<int, int>> segments; // {id, priority}
    std::chrono::seconds offset;               // from the fixture's now
    std::int32_t segment;
    bool matched;
    std::vector<std::int32_t> ids;
};

class PaymentPageQueryCases : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PaymentPageQueryCases, ShowsOneOptionPerGroupOfTheChosenSegment) {
    const QueryCase& c = GetParam();
    PaymentPagesFixture f;
    f.clock->Advance(c.offset);
    const auto segments = SegmentsOf(c.segments);

    PaymentPageCollection::PagePtr page;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(PaymentPageTypes::Store, page));
    std::int32_t segment = -1;
    EXPECT_EQ(page->TryGetFirstMatchingSegment(*segments, segment), c.matched);
    EXPECT_EQ(segment, c.segment);

    const PaymentPageQuery query = f.pages->GetPaymentOptions(PaymentPageTypes::Store, *segments);
    EXPECT_EQ(query.Segment(), c.segment);
    EXPECT_EQ(f.Ids(query), c.ids);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, PaymentPageQueryCases,
    ::testing::Values(
        // C's window is open: it comes first and takes group 1 from A.
        QueryCase{"OpenOverrideReplacesItsDefault", {{0, 0}}, 0s, 0, true, {10, 2}},
        QueryCase{"ClosedOverrideLeavesTheDefaults", {{0, 0}}, 500s, 0, true, {2, 1}},
        // An open sale of segment 0 wins over the defaults of the higher-priority segment 7.
        QueryCase{"OpenSaleWinsOverAHigherPrioritySegment", {{7, 9}, {0, 0}}, 0s, 0, true, {10, 2}},
        // G (segment 7) is open: the player sees only segment 7's options.
        QueryCase{"OpenSaleOfAnotherSegmentTakesThePlayerThere", {{7, 0}, {0, 9}}, 1500s, 7, true, {11, 5}},
        QueryCase{"HighestPrioritySegmentWithOptionsWithoutSales", {{7, 9}, {0, 0}}, 500s, 7, true, {5}},
        QueryCase{"NoMatchingSegmentShowsSegmentZero", {{3, 0}}, 500s, 0, false, {2, 1}},
        QueryCase{"WindowEndIsExclusive", {{0, 0}}, 100s, 0, true, {2, 1}},
        QueryCase{"WindowStartIsInclusive", {{7, 0}}, 1000s, 7, true, {11, 5}},
        // H and H2 overlap: the one that sorts first (H2, the lower ordinal) takes group 5, E included.
        QueryCase{"OverlappingOverridesYieldOneOptionOfTheirGroup", {{7, 0}}, 3500s, 7, true, {13}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST(PaymentPageQuery, OptionByIndexCountsTheEnumeratedOptions) {
    PaymentPagesFixture f;
    const auto query = f.pages->GetPaymentOptions(PaymentPageTypes::Store, *SegmentsOf({{0, 0}}));
    const struct {
        std::int32_t index;
        std::int32_t id; // 0: none
    } cases[] = {{0, 10}, {1, 2}, {2, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        Option option;
        EXPECT_EQ(query.TryGetOptionByIndex(c.index, option), c.id != 0) << c.index;
        EXPECT_EQ(option ? option->Id() : 0, c.id) << c.index;
    }
    Option byGroup;
    EXPECT_TRUE(query.TryGetOptionByGroup(1, byGroup));
    EXPECT_EQ(byGroup->Id(), 10);
    EXPECT_FALSE(query.TryGetOptionByGroup(5, byGroup)); // segment 7's
    EXPECT_EQ(byGroup, nullptr);
}

TEST(PaymentPageQuery, PageOptionByGroupFollowsTheWindowWhateverTheSegments) {
    PaymentPagesFixture f;
    PaymentPageCollection::PagePtr page;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(100, page));
    const struct {
        std::chrono::seconds offset;
        std::int32_t group;
        std::int32_t id;
    } cases[] = {{0s, 1, 10}, {0s, 2, 2}, {0s, 5, 5}, {0s, 99, 0}};
    for (const auto& c : cases) {
        Option option;
        EXPECT_EQ(page->TryGetOptionByGroup(c.group, option), c.id != 0) << c.group;
        EXPECT_EQ(option ? option->Id() : 0, c.id) << c.group;
    }
    f.clock->Advance(1500s);
    Option option;
    ASSERT_TRUE(f.pages->TryGetPaymentOptionByGroup(PaymentPageTypes::Store, 1, option));
    EXPECT_EQ(option->Id(), 1);
    ASSERT_TRUE(f.pages->TryGetPaymentOptionByGroup(PaymentPageTypes::Store, 2, option));
    EXPECT_EQ(option->Id(), 11);
    f.clock->Advance(2000s); // H and H2 both open: the first of the group in configuration order
    ASSERT_TRUE(f.pages->TryGetPaymentOptionByGroup(PaymentPageTypes::Store, 5, option));
    EXPECT_EQ(option->Id(), 12);
}

TEST(PaymentPageQuery, AWindowThatOpensIsSeenOnlyAtTheNextRefresh) {
    PaymentPagesFixture f;
    const auto segments = SegmentsOf({{7, 0}});
    f.clock->Advance(999s);
    f.clock->Advance(500ms);
    EXPECT_EQ(f.Ids(f.pages->GetPaymentOptions(PaymentPageTypes::Store, *segments)), (std::vector<std::int32_t>{5}));
    f.clock->Advance(600ms); // G is open now, but less than a second has passed since the refresh
    EXPECT_EQ(f.Ids(f.pages->GetPaymentOptions(PaymentPageTypes::Store, *segments)), (std::vector<std::int32_t>{5}));
    f.clock->Advance(500ms);
    EXPECT_EQ(f.Ids(f.pages->GetPaymentOptions(PaymentPageTypes::Store, *segments)),
              (std::vector<std::int32_t>{11, 5}));
}

TEST(PaymentPageQuery, AnEnumerationSurvivesARefreshBetweenItsSteps) {
    PaymentPagesFixture f;
    const auto query = f.pages->GetPaymentOptions(PaymentPageTypes::Store, *SegmentsOf({{0, 0}}));
    auto enumerator = query.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current()->Id(), 10);
    f.clock->Advance(500s); // C closes; the sorted list is rebuilt shorter at the next step
    std::vector<std::int32_t> rest;
    while (enumerator.MoveNext())
        rest.push_back(enumerator.Current()->Id());
    EXPECT_TRUE(rest.empty()); // B stood at the position already passed; A's group is taken
    EXPECT_EQ(enumerator.Current(), nullptr);
}

TEST(PaymentPageQuery, WithoutAPageYieldsNothing) {
    PaymentPagesFixture f;
    // The only PO page repeats the id of an earlier page and is ignored.
    const auto query = f.pages->GetPaymentOptions(PaymentPageTypes::PO, *SegmentsOf({{0, 0}}));
    EXPECT_EQ(query.Pp(), nullptr);
    EXPECT_EQ(query.Segment(), 0);
    EXPECT_TRUE(f.Ids(query).empty());
    EXPECT_EQ(query.BackgroundImageUrl(), std::nullopt);
    Option option;
    EXPECT_FALSE(query.TryGetOptionByIndex(0, option));
}

TEST(PaymentPageQuery, BackgroundImageComesFromTheFirstOptionWithAHeaderElseThePage) {
    PaymentPagesFixture f;
    f.player->SetLanguage("fr");
    // C gives none, B its page header image.
    EXPECT_EQ(f.pages->GetPaymentOptions(PaymentPageTypes::Store, *SegmentsOf({{0, 0}})).BackgroundImageUrl(),
              std::string(ArtFolder) + "b_head.png");
    // E has no image: the page's localized header.
    EXPECT_EQ(f.pages->GetPaymentOptions(PaymentPageTypes::Store, *SegmentsOf({{7, 0}})).BackgroundImageUrl(),
              std::string(LocalizedArtFolder) + "fr/spring/header.png");
    Option a;
    ASSERT_TRUE(f.pages->TryGetPaymentOption(100, 1, a));
    EXPECT_EQ(a->PpLocalizedHeaderImageUrl(), std::string(LocalizedArtFolder) + "fr/offers/header.png");
}

} // namespace
} // namespace Corvella::Tillora::Testing
