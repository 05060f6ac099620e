// The excellent word: the congratulations a run of found words earns, across campaigns of different lengths.

#include "InLevelTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using T = ExcellentWordType;

// Feeds found words, given as letter counts, to the excellent word feature and compares the
// congratulations it returns. Campaigns are added to the world before Start, which drops those
// with an empty list; TryGetCongratulation then picks from the list for the word's length. The
// feature remembers the last congratulation between calls, so the order of the words matters and a
// table row has to be read from left to right.
struct CongratulationsCase {
    const char* name;
    std::vector<ExcellentWordCampaignDto> campaigns;
    // The letters of each found word, in order.
    std::vector<std::int32_t> words;
    // None where no congratulation is given.
    std::vector<T> shown;
};

class ExcellentWordCongratulationsTest : public ::testing::TestWithParam<CongratulationsCase> {};

TEST_P(ExcellentWordCongratulationsTest, CyclesThroughTheListOfTheWordsLength) {
    const CongratulationsCase& c = GetParam();
    ExcellentWordWorld world;
    for (const auto& campaign : c.campaigns) {
        world.Add(campaign);
    }
    auto feature = world.Start();
    std::vector<T> shown;
    for (const std::int32_t letters : c.words) {
        // Starts as a real congratulation, so a call that returns false without writing None to
        // the output fails the check below.
        T type = T::Brilliant;
        const bool given = feature->TryGetCongratulation(letters, type);
        EXPECT_EQ(given, type != T::None) << "a congratulation exactly when one is given";
        shown.push_back(type);
    }
    EXPECT_EQ(shown, c.shown);
}

// In LengthsContinueEachOthersCycle the five-letter word gives None but does not reset the cycle:
// the last congratulation is still the Great of the third word, so the fifth word gets Smart. A
// list of one entry follows itself, which is why the same congratulation may come twice in a row.
INSTANTIATE_TEST_SUITE_P(
    Lists, ExcellentWordCongratulationsTest,
    ::testing::Values(
        CongratulationsCase{"TwoAlternate",
                            {ExcellentWordWorld::Campaign(1, 4, {T::Great, T::Smart})},
                            {4, 4, 4, 4},
                            {T::Great, T::Smart, T::Great, T::Smart}},
        CongratulationsCase{"OneAlwaysTheSame",
                            {ExcellentWordWorld::Campaign(1, 6, {T::Excellent})},
                            {6, 6},
                            {T::Excellent, T::Excellent}},
        CongratulationsCase{"ALengthNoCampaignCovers",
                            {ExcellentWordWorld::Campaign(1, 6, {T::Excellent})},
                            {5, 7},
                            {T::None, T::None}},
        // The last congratulation is shared: the six-letter list goes on after the four-letter word's Great,
        // and the four-letter list, which lacks Brilliant, starts again.
        CongratulationsCase{"LengthsContinueEachOthersCycle",
                            {ExcellentWordWorld::Campaign(1, 4, {T::Great, T::Smart}),
                             ExcellentWordWorld::Campaign(2, 6, {T::Great, T::Brilliant})},
                            {4, 6, 4, 5, 4},
                            {T::Great, T::Brilliant, T::Great, T::None, T::Smart}},
        CongratulationsCase{"AnEmptyListIsLeftOut",
                            {ExcellentWordWorld::Campaign(1, 4, {}), ExcellentWordWorld::Campaign(2, 4, {T::Smart})},
                            {4, 4},
                            {T::Smart, T::Smart}},
        CongratulationsCase{"AnEmptyListAloneGivesNothing", {ExcellentWordWorld::Campaign(1, 4, {})}, {4}, {T::None}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExcellentWordFeatureTest, AnEmptyListIsLoggedAndTheCampaignNeverRuns) {
    ExcellentWordWorld world;
    auto empty = ExcellentWordWorld::Campaign(3, 4, {});
    // Removes the list altogether, where the table's rows pass one that is present but empty. Both
    // count as listing no congratulation.
    empty.ct.reset();
    world.Add(empty);
    auto feature = world.Start();
    EXPECT_EQ(feature->Campaigns().Count(), 0);
    EXPECT_TRUE(world.Logged("[ExcellentWord] campaign 3 lists no congratulation and is left out"));
}

// The last campaign argument, 2, is what the counter is set to after a congratulation. The next
// word lowers it to 1 although its three letters match no campaign, and the third word is
// congratulated while the counter is still above zero.
TEST(ExcellentWordFeatureTest, TheCooldownCounterIsCountedButHoldsNothingBack) {
    ExcellentWordWorld world;
    world.Add(ExcellentWordWorld::Campaign(1, 4, {T::Great, T::Smart}, 2));
    auto feature = world.Start();
    T type = T::None;
    ASSERT_TRUE(feature->TryGetCongratulation(4, type));
    EXPECT_EQ(feature->WordCooldownCounter(), 2);
    EXPECT_TRUE(world.Logged("[ExcellentWord] campaign ID = 1 word = Great"));
    EXPECT_FALSE(feature->TryGetCongratulation(3, type));
    EXPECT_EQ(feature->WordCooldownCounter(), 1);
    EXPECT_TRUE(feature->TryGetCongratulation(4, type)) << "a word within the cooldown is still congratulated";
    // Smart follows Great, so the word that got nothing in between did not move the cycle.
    EXPECT_EQ(type, T::Smart);
}

// A four-letter campaign like this one congratulates in the tests above, so the narrowed
// membership is what silences it. The output starts as Great to show that the refusal overwrites
// it with None.
TEST(ExcellentWordFeatureTest, OutsideItsSegmentNoWordIsCongratulated) {
    ExcellentWordWorld world;
    world.segments->members = {0};
    world.Add(ExcellentWordWorld::Campaign(1, 4, {T::Great}));
    auto feature = world.Start();
    T type = T::Great;
    EXPECT_FALSE(feature->TryGetCongratulation(4, type));
    EXPECT_EQ(type, T::None);
}

} // namespace
} // namespace Corvella::Tillora::Testing
