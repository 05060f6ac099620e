#include "tasks/rules/ChoiceActionAnalytics.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

ChoiceInfo Marble() {
    ChoiceInfo choice;
    choice.name = "Marble";
    choice.choiceID = 1;
    choice.taskName = "clean_fountain";
    choice.groupName = "Square";
    choice.initialCoinCost = 100;
    choice.changeCoinCost = 60;
    choice.changeCoinCostFromConfig = 55;
    return choice;
}

struct AnalyticsCase {
    std::string name;
    ChoiceAnalyticsContext context;
    bool withPrevious;
    std::int32_t cost;
    bool video;
    std::string expected;
};

class ChoiceActionAnalyticsTest : public ::testing::TestWithParam<AnalyticsCase> {};

TEST_P(ChoiceActionAnalyticsTest, SendsOneEventWithTheParametersInOrder) {
    const AnalyticsCase& c = GetParam();
    Analytics::RecordingAnalyticsProvider analytics;
    ChoiceAnalyticsContext context = c.context;
    context.Analytics = &analytics;
    ChoiceInfo previous = Marble();
    previous.changeCoinCostFromConfig = 40;
    ChoiceActionAnalytics::Send(context, Marble(), c.withPrevious ? &previous : nullptr, c.cost, c.video);
    EXPECT_EQ(analytics.EventTexts(), std::vector<std::string>{c.expected});
}

const std::string Base = "choice_selected(choice_id=1, choice_name=Marble, ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceActionAnalyticsTest,
    ::testing::Values(
        AnalyticsCase{"Initial",
                      {nullptr, ChoiceSelectionMode::Initial},
                      false,
                      100,
                      false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=100, choice_mode=Initial)"},
        AnalyticsCase{"NoCostGivenInitial",
                      {nullptr, ChoiceSelectionMode::Initial},
                      false,
                      ChoiceActionAnalytics::NoCost,
                      true,
                      Base + "video=1, task=clean_fountain, location=Square, coins_cost=100, choice_mode=Initial)"},
        AnalyticsCase{"NoCostGivenChange",
                      {nullptr, ChoiceSelectionMode::Change},
                      true,
                      ChoiceActionAnalytics::NoCost,
                      false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=60, choice_mode=Change, "
                             "old_coins_cost=40)"},
        AnalyticsCase{"SeasonRoom",
                      {nullptr, ChoiceSelectionMode::Change, true, std::string("Spring")},
                      false,
                      30,
                      false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=30, choice_mode=Change, "
                             "seasonal_name=Spring)"},
        AnalyticsCase{"DesignPoints",
                      {nullptr, ChoiceSelectionMode::Initial, false, std::nullopt, 25},
                      false,
                      0,
                      false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=0, choice_mode=Initial, "
                             "design_pts_awarded=25)"}),
    [](const auto& info) { return info.param.name; });

TEST(ChoiceActionAnalytics, WithoutAProviderNothingHappens) {
    ChoiceAnalyticsContext context;
    EXPECT_NO_THROW(ChoiceActionAnalytics::Send(context, Marble(), nullptr, 1, false));
}

} // namespace
} // namespace Corvella::Tillora
