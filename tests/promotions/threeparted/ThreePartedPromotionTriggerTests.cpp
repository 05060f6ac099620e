/*
 * Checks when a campaign's trigger lets its popup show, by raising events one at a time and
 * recording which of them return true. The filter combines a skip, a frequency, a cap on
 * impressions, a cooldown and a minimum player level, and the class of the trigger decides which
 * of these apply. Values go into the campaign's configuration before Start, and a campaign whose
 * values are out of range is not built. The last test pins the trigger classes by their numeric
 * values.
 */
#include "promotions/threeparted/ThreePartedWorld.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Trigger = ThreePartedPromotionTrigger;
using namespace std::chrono_literals;

struct FilterCase {
    const char* name;
    Trigger tr;
    // In this order: the number of the first event that may show, the step between shows after it,
    // the cap on shows, and the cooldown in minutes. Zero switches a limit off.
    std::int32_t tri, trf, mic, trcd;
    // Events raised and which of them show: 'x' show, '.' none.
    const char* shows;
};

// Each case gets a world of its own, so counters start from zero every time.
class ThreePartedFilterTest : public ::testing::TestWithParam<FilterCase>, public ThreePartedWorld {};

TEST_P(ThreePartedFilterTest, ShowsAtTheExpectedEvents) {
    const FilterCase& c = GetParam();
    auto dto = CampaignOf(1, ThreePartedPromotionType::Default, {{1, 11}});
    dto.tr = c.tr;
    dto.tri = c.tri;
    dto.trf = c.trf;
    dto.mic = c.mic;
    dto.trcd = c.trcd;
    Configure({dto});
    Start();
    ASSERT_NE(Active(), nullptr);
    std::string seen;
    // The expected text also sets the number of events, one per character. The clock moves a
    // minute after each, so the events do not share one moment.
    for (std::size_t i = 0; c.shows[i] != '\0'; ++i) {
        seen += Active()->TryUpdateTrigger(c.tr) ? 'x' : '.';
        clock->Advance(1min);
    }
    EXPECT_EQ(seen, c.shows);
}

// In the first case, skip 3, frequency 2 and cap 2 give "..x.x....": events 1 and 2 are skipped, 3
// shows, 5 shows two events later, and then the cap is used up, so 7 and 9 stay silent. The
// trailing dots in the other cases likewise prove that the cap or the one-shot rule holds. The
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ThreePartedFilterTest,
    ::testing::Values(FilterCase{"SkipFrequencyCap", Trigger::LevelCompleted, 3, 2, 2, 0, "..x.x...."},
                      FilterCase{"EveryEventWithoutKeys", Trigger::LevelBackToLobby, 0, 0, 0, 0, "xxxx"},
                      // These three ignore the skip and the frequency, not the cap.
                      FilterCase{"WrongWord", Trigger::WrongWord, 3, 2, 2, 0, "xx.."},
                      FilterCase{"Login", Trigger::Login, 5, 5, 3, 0, "xxx.."},
                      FilterCase{"OutOfBoosters", Trigger::OutOfBoosters, 4, 3, 1, 0, "x..."},
                      // One-shot: once, whatever the keys say.
                      FilterCase{"OneShotIgnoresKeys", Trigger::LocationCompleted, 3, 2, 9, 0, "x..."}),
    [](const auto& info) { return std::string(info.param.name); });

class ThreePartedTriggerTest : public ::testing::Test, public ThreePartedWorld {
protected:
    // aInt is the minimum player level for level triggers and aStr the task id for task triggers.
    // Start is left to the test, which may need to set the player's level first.
    void ConfigureTrigger(Trigger tr, std::int32_t tri, std::int32_t trf, std::int32_t mic, std::int32_t trcd,
                          std::int32_t aInt = 0, std::optional<std::string> aStr = std::nullopt) {
        auto dto = CampaignOf(1, ThreePartedPromotionType::Default, {{1, 11}});
        dto.tr = tr;
        dto.tri = tri;
        dto.trf = trf;
        dto.mic = mic;
        dto.trcd = trcd;
        dto.aInt = aInt;
        dto.aStr = std::move(aStr);
        Configure({dto});
    }
};

TEST_F(ThreePartedTriggerTest, ATaskIdMatchesInAnyLetterCaseOnceUntilReset) {
    ConfigureTrigger(Trigger::TaskCompleted, 3, 2, 5, 60, 0, "Task_Farm_7");
    Start();
    // Neither a wrong task id nor the right id under another trigger may use up the single show,
    // or the match below would fail.
    EXPECT_FALSE(Active()->TryUpdateTriggerWithString(Trigger::TaskCompleted, "task_farm_8"));
    EXPECT_FALSE(Active()->TryUpdateTriggerWithString(Trigger::LevelCompleted, "task_farm_7"));
    EXPECT_TRUE(Active()->TryUpdateTriggerWithString(Trigger::TaskCompleted, "TASK_FARM_7"));
    EXPECT_FALSE(Active()->TryUpdateTriggerWithString(Trigger::TaskCompleted, "task_farm_7"));
    Active()->Reset();
    // Shows again with no time passed, so after a reset the configured 60 minute cooldown does not
    // hold a one-shot trigger back either.
    EXPECT_TRUE(Active()->TryUpdateTriggerWithString(Trigger::TaskCompleted, "task_farm_7"));
}

TEST_F(ThreePartedTriggerTest, NoShowAfterARestartThatRestoredTheCap) {
    ConfigureTrigger(Trigger::LevelCompleted, 3, 2, 2, 0);
    Start();
    std::string seen;
    for (int i = 0; i < 5; ++i) {
        seen += Active()->TryUpdateTrigger(Trigger::LevelCompleted) ? 'x' : '.';
    }
    ASSERT_EQ(seen, "..x.x");
    // The update sits between the last show and the restart, and the campaign made by the second
    // Start must come back with both impressions.
    feature->Update();
    Start();
    ASSERT_EQ(Active()->TriggerFilter().Impressions(), 2);
    // Eight events are enough to pass the skip of 3 and the frequency of 2 several times (3, 5 and
    // 7 would show on a fresh campaign), so only the restored cap can keep them all silent.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Active()->TryUpdateTrigger(Trigger::LevelCompleted)) << "event " << i << " after the restart";
    }
}

TEST_F(ThreePartedTriggerTest, ACooldownNeitherShowsNorCounts) {
    ConfigureTrigger(Trigger::LevelCompleted, 0, 2, 0, 60);
    Start();
    EXPECT_TRUE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
    clock->Advance(30min);
    // Within the hour: nothing shows, and the frequency counter does not move (three counted events would make
    // the first one after the hour a show).
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
    }
    clock->Advance(31min);
    // 61 minutes after the show the cooldown is over, and this is the first event counted since
    // then. With a frequency of 2 it stays silent and the next one shows.
    EXPECT_FALSE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
    EXPECT_TRUE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
}

TEST_F(ThreePartedTriggerTest, BelowTheMinimumLevelNothingShowsOrCounts) {
    ConfigureTrigger(Trigger::LevelCompleted, 2, 0, 0, 0, 20);
    player->SetLevel(19);
    Start();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
    }
    // The minimum is inclusive: 20 is enough. Had the four events at level 19 been counted, the
    // skip of 2 would already be used up and the first event here would show.
    player->SetLevel(20);
    EXPECT_FALSE(Active()->TryUpdateTrigger(Trigger::LevelCompleted)) << "the skipped event comes first";
    EXPECT_TRUE(Active()->TryUpdateTrigger(Trigger::LevelCompleted));
}

TEST_F(ThreePartedTriggerTest, ALobbyPressCountsForACampaignWithoutTrigger) {
    ConfigureTrigger(Trigger::None, 0, 0, 0, 0);
    Start();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    // Both the mode and the type must match. The two refused calls must not count either, since
    // the total at the end is exactly the two accepted ones.
    EXPECT_FALSE(feature->TryUpdateImpressions(AppModes::SeasonalRoom, ThreePartedPromotionType::Default, campaign));
    EXPECT_FALSE(feature->TryUpdateImpressions(AppModes::Vistara, ThreePartedPromotionType::Stairs, campaign));
    ASSERT_TRUE(feature->TryUpdateImpressions(AppModes::Vistara, ThreePartedPromotionType::Default, campaign));
    ASSERT_TRUE(feature->TryUpdateImpressions(AppModes::Vistara, ThreePartedPromotionType::Default, campaign));
    EXPECT_EQ(campaign->TriggerFilter().Impressions(), 2);
}

struct RangeCase {
    const char* name;
    Trigger tr;
    std::int32_t tri, trf, mic, trcd;
    // Whether the campaign can be found after Start.
    bool built;
};

class ThreePartedRangeTest : public ::testing::TestWithParam<RangeCase>, public ThreePartedWorld {};

TEST_P(ThreePartedRangeTest, OutOfRangeValuesFailTheCampaign) {
    const RangeCase& c = GetParam();
    auto dto = CampaignOf(1, ThreePartedPromotionType::Default, {{1, 11}});
    dto.tr = c.tr;
    dto.tri = c.tri;
    dto.trf = c.trf;
    dto.mic = c.mic;
    dto.trcd = c.trcd;
    Configure({dto});
    Start();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    // A bad value does not make Start throw; the campaign is simply not there to be found.
    EXPECT_EQ(feature->TryGetAnyCampaign(1, campaign), c.built);
}

// The skip may go up to 65536, one more than the 65535 accepted for the frequency and the cap. The
// cooldown is refused when negative but accepted up to the largest 32-bit value. Values are
// checked only where the trigger reads them: WrongWord passes with a skip of 999999 but still
// fails with a cap of -1, and a one-shot trigger passes with -5 everywhere.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ThreePartedRangeTest,
    ::testing::Values(RangeCase{"LargestSkip", Trigger::LevelCompleted, 65536, 65535, 65535, 0, true},
                      RangeCase{"SkipTooLarge", Trigger::LevelCompleted, 65537, 0, 0, 0, false},
                      RangeCase{"FrequencyTooLarge", Trigger::LevelCompleted, 0, 65536, 0, 0, false},
                      RangeCase{"NegativeCap", Trigger::WrongWord, 0, 0, -1, 0, false},
                      RangeCase{"NegativeCooldown", Trigger::Login, 0, 0, 0, -1, false},
                      RangeCase{"HugeCooldown", Trigger::Login, 0, 0, 0, 2147483647, true},
                      // The skip of a trigger without skipping is not read.
                      RangeCase{"SkipIgnored", Trigger::WrongWord, 999999, 999999, 0, 0, true},
                      RangeCase{"OneShotIgnoresAll", Trigger::TaskCompleted, -5, -5, -5, -5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThreePartedTriggerClasses, MasksMatchTheTable) {
    using X = ThreePartedPromotionTriggerExtensions;
    std::string oneShot, skip, level;
    // The position of a digit is the trigger's numeric value, so inserting or reordering enum
    // values shifts the texts.
    for (std::int32_t v = 0; v < 20; ++v) {
        const auto t = static_cast<Trigger>(v);
        oneShot += X::IsOneShotTrigger(t) ? '1' : '0';
        skip += X::IsUsingSkipAndFrequency(t) ? '1' : '0';
        level += X::IsPlayerLevelTrigger(t) ? '1' : '0';
    }
    // Values 2 and 3 are one-shot and appear in neither of the other masks. Every trigger with
    // skip and frequency is also a player level trigger, while 12 and 13 have only the level
    // check.
    EXPECT_EQ(oneShot, "00110000000000000000");
    EXPECT_EQ(skip, "01001110000000110000");
    EXPECT_EQ(level, "01001110000011110000");
}

} // namespace
} // namespace Corvella::Tillora::Testing
