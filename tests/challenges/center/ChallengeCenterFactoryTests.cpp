// The factory's scaling of a challenge's target by the player's habit property "<id>_<bup>".

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// Google Test builds a new fixture for each test, so habits, clock and factory never carry over
// from one test to the next.
class HabitScalingTest : public ::testing::Test {
protected:
    HabitScalingTest() {
        // The member initialisers have run by now, so the factory, the habits and the clock exist.
        // The factory gets the same collection the tests fill later, which is why a habit added
        // after construction still counts.
        AddChallengeCenterChallenges(factory, {});
        factory.SetHabits(habits, std::make_shared<UtcTimeProvider>(clock));
    }
    // The name must equal the definition's id, an underscore and its bup, here WinXLevels and avg,
    // or the factory finds no habit for the challenge.
    void Habit(const std::string& value, UtcTime expiry = Segments::BiProperty::NeverExpires) {
        habits->Add(std::make_shared<Segments::BiProperty>("WinXLevels_avg", value, expiry));
    }
    static Features::ChallengeCenterChallengeDto Definition(std::int32_t percent, std::int32_t minX,
                                                            std::int32_t maxX) {
        // The 3 is the target before scaling, the one a challenge keeps when no live habit
        // applies.
        Features::ChallengeCenterChallengeDto record{"WinXLevels", 3};
        record.bup = "avg";
        record.buhpm = percent;
        record.minx = minX;
        record.maxx = maxX;
        return record;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(ChallengeTestNoon);
    std::shared_ptr<Segments::BiPropertyCollection> habits = std::make_shared<Segments::BiPropertyCollection>();
    ChallengeCenterFactory factory{nullptr};
};

TEST_F(HabitScalingTest, ScalesRoundsHalvesToEvenAndClamps) {
    struct Case {
        const char* value;
        std::int32_t percent;
        std::int32_t minX;
        std::int32_t maxX;
        std::int32_t expected;
        double habit;
    };
    // The target is the habit times the percentage, rounded and then held within minX and maxX.
    // For 7 at 50 percent that is 3.5, rounded to 4, which lies within 1 to 10.
    const std::vector<Case> table = {
        {"7", 50, 1, 10, 4, 7},      // 3.5 rounds up to the even 4
        {"5", 50, 1, 10, 2, 5},      // 2.5 rounds down to the even 2
        {"7", 50, 0, 0, 1, 7},       // a zero range still asks for one
        {"40", 100, 2, 12, 12, 40},  // clamped to the largest
        {"1", 100, 5, 12, 5, 1},     // and to the smallest
        {"true", 100, 0, 9, 1, 0},   // a Boolean is worth nothing
        {"4.6", 100, 1, 10, 5, 4.6}, // a decimal counts as it is
    };
    for (const Case& c : table) {
        // Each case starts from an empty collection, so the value under test is the only one the
        // factory can find.
        habits->Clear();
        Habit(c.value);
        const auto challenge = factory.CreateChallenge(Definition(c.percent, c.minX, c.maxX));
        ASSERT_NE(challenge, nullptr) << c.value;
        EXPECT_EQ(challenge->MaxProgress(), c.expected) << c.value << " at " << c.percent << "%";
        EXPECT_DOUBLE_EQ(challenge->HabitValue(), c.habit) << c.value;
    }
}

TEST_F(HabitScalingTest, WithoutALiveHabitTheTargetStaysAsBuilt) {
    EXPECT_EQ(factory.CreateChallenge(Definition(50, 1, 10))->MaxProgress(), 3) << "scaled without a habit";
    // The clock stands at noon, so this habit ended one second ago. Had it counted, 9 at 50
    // percent would give 4.5 and a target of 4 instead of 3.
    Habit("9", ChallengeTestNoon - 1s);
    const auto expired = factory.CreateChallenge(Definition(50, 1, 10));
    EXPECT_EQ(expired->MaxProgress(), 3) << "scaled by an expired habit";
    EXPECT_EQ(expired->HabitValue(), 0);
    // A fixed target is scaled as well.
    habits->Clear();
    habits->Add(std::make_shared<Segments::BiProperty>("CompleteAllDailyChallenges_avg", "4"));
    // Built with a target of 0, so the 4 expected below can come only from the habit: 4 at 100
    // percent, within 1 to 9.
    Features::ChallengeCenterChallengeDto all{"CompleteAllDailyChallenges", 0};
    all.bup = "avg";
    all.buhpm = 100;
    all.minx = 1;
    all.maxx = 9;
    EXPECT_EQ(factory.CreateChallenge(all)->MaxProgress(), 4);
}

TEST_F(HabitScalingTest, ARangeUpsideDownIsRefused) {
    // With a live habit present there is a value to scale, so the range of 6 to 2 is really put to
    // use.
    Habit("7");
    EXPECT_THROW(factory.CreateChallenge(Definition(50, 6, 2)), ArgumentException);
}

} // namespace
} // namespace Corvella::Tillora
