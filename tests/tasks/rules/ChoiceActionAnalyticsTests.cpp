/*
 * Checks the analytics event sent for a selected choice by comparing its complete recorded text.
 * Each table row is turned into a context, sent once through ChoiceActionAnalytics::Send into a
 * recording provider, and compared as a list with one entry, so a missing event, a second one or a
 * changed parameter order fails. A separate test sends with a context that has no provider.
 */
#include "tasks/rules/ChoiceActionAnalytics.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

// The three costs differ on purpose: the number in the event text tells which field it was taken
// from.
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

// The farm's state as plain values (the context is built in the test).
struct AnalyticsCase {
    std::string name;
    ChoiceSelectionMode mode;
    const char* seasonalRoomFarm; // null outside a seasonal room
    std::int32_t designPoints;    // negative: no design points campaign
    bool withPrevious;
    std::int32_t cost;
    bool video;
    std::string expected;
};

class ChoiceActionAnalyticsTest : public ::testing::TestWithParam<AnalyticsCase> {};

TEST_P(ChoiceActionAnalyticsTest, SendsOneEventWithTheParametersInOrder) {
    const AnalyticsCase& c = GetParam();
    Analytics::RecordingAnalyticsProvider analytics;
    ChoiceAnalyticsContext context;
    context.Analytics = &analytics;
    context.Mode = c.mode;
    context.InSeasonRoom = c.seasonalRoomFarm != nullptr;
    if (c.seasonalRoomFarm != nullptr) {
        context.SeasonalRoomFarm = std::string(c.seasonalRoomFarm);
    }
    // Zero still sets the points; a negative value leaves the field unset.
    if (c.designPoints >= 0) {
        context.DesignPoints = c.designPoints;
    }
    ChoiceInfo previous = Marble();
    // Differs from the new choice, whose value is 55, so old_coins_cost=40 can only come from the
    // previous choice.
    previous.changeCoinCostFromConfig = 40;
    ChoiceActionAnalytics::Send(context, Marble(), c.withPrevious ? &previous : nullptr, c.cost, c.video);
    EXPECT_EQ(analytics.EventTexts(), std::vector<std::string>{c.expected});
}

const std::string Base = "choice_selected(choice_id=1, choice_name=Marble, ";

// NoCost makes the event fall back on the choice: 100 in Initial mode, 60 in Change mode. A cost
// that is given wins, as the 30 in SeasonRoom does, and 0 in DesignPoints is a real cost, not a
// missing one. SeasonRoom also shows that a change without a previous choice carries no
// old_coins_cost.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceActionAnalyticsTest,
    ::testing::Values(
        AnalyticsCase{"Initial", ChoiceSelectionMode::Initial, nullptr, -1, false, 100, false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=100, choice_mode=Initial)"},
        AnalyticsCase{"NoCostGivenInitial", ChoiceSelectionMode::Initial, nullptr, -1, false,
                      ChoiceActionAnalytics::NoCost, true,
                      Base + "video=1, task=clean_fountain, location=Square, coins_cost=100, choice_mode=Initial)"},
        AnalyticsCase{"NoCostGivenChange", ChoiceSelectionMode::Change, nullptr, -1, true,
                      ChoiceActionAnalytics::NoCost, false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=60, choice_mode=Change, "
                             "old_coins_cost=40)"},
        AnalyticsCase{"SeasonRoom", ChoiceSelectionMode::Change, "Spring", -1, false, 30, false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=30, choice_mode=Change, "
                             "seasonal_name=Spring)"},
        AnalyticsCase{"DesignPoints", ChoiceSelectionMode::Initial, nullptr, 25, false, 0, false,
                      Base + "video=0, task=clean_fountain, location=Square, coins_cost=0, choice_mode=Initial, "
                             "design_pts_awarded=25)"}),
    [](const auto& info) { return info.param.name; });

TEST(ChoiceActionAnalytics, WithoutAProviderNothingHappens) {
    ChoiceAnalyticsContext context;
    EXPECT_NO_THROW(ChoiceActionAnalytics::Send(context, Marble(), nullptr, 1, false));
}

} // namespace
} // namespace Corvella::Tillora
