// The banner's rotation on fake units: when it does nothing, when it moves to a better loaded ad, when a stale
// segmented banner goes back to the default unit, and which of two equal ads it takes.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdUnitGroup.h"

#include <gtest/gtest.h>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;

// Holds three refreshable banners of segments 0 to 2 under a hand-moved clock. The two lists share
// the same objects: one gives the tests the fakes' fields, the other is what TryRotate takes.
class AdUnitGroupTest : public ::testing::Test {
protected:
    AdUnitGroupTest() {
        for (std::int32_t segment = 0; segment < 3; ++segment) {
            auto unit = FakeAdUnit::Banner("banner-" + std::to_string(segment), segment);
            // One journal for all three units puts a dismissal of one and a presentation of
            // another into a single order.
            unit->journal = journal;
            banners.push_back(unit);
            units.push_back(unit);
        }
    }

    // A unit's present result holds its context, which holds the unit.
    ~AdUnitGroupTest() override {
        // Dropping the result breaks that cycle of shared pointers, which would otherwise keep
        // both alive after the test.
        for (const auto& banner : banners) {
            banner->presentResult = nullptr;
        }
    }

    // Shows the ad of the unit and lets the time pass since its start.
    std::shared_ptr<FakeAdUnitContext> Show(std::size_t index, std::chrono::milliseconds shownFor) {
        auto context = std::make_shared<FakeAdUnitContext>(banners[index], runtime.Runtime());
        auto result = FakeLoadResult::For(context)->Present(AdPlacement("BannerBottom"), nullptr, "visible-funnel", {});
        // The start has to come before the advance, or the time shown would not count from it.
        result->OnAdPresentStarted(result->Ad());
        // This is what makes a unit the visible one for the rotation; the fake never sets or
        // clears it by itself.
        banners[index]->presentResult = result;
        runtime.Advance(shownFor);
        return context;
    }

    ManualAdRuntime runtime;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<FakeAdUnit>> banners;
    std::vector<std::shared_ptr<IAdUnit>> units;
};

TEST_F(AdUnitGroupTest, NothingRotatesWithoutTwoRefreshableUnitsAndAVisibleOne) {
    // Sixty seconds is past the maximum of 30 and banner-0 has a loaded ad, so there are grounds
    // to rotate and only the condition named in each check prevents it.
    Show(1, 60s);
    banners[0]->Load(1.0);
    EXPECT_FALSE(AdUnitGroup::TryRotate({units[1]}, 0ms, 30s)) << "one unit";

    banners[0]->flags = AdUnitFlags::None;
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 30s)) << "the first unit is not refreshable";
    // Restored so that the last check depends on the missing visible banner alone.
    banners[0]->flags = AdUnitFlags::Refreshable;

    banners[1]->presentResult = nullptr;
    banners[2]->Load(2.0);
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 30s)) << "nothing visible";
    EXPECT_TRUE(journal->empty());
}

TEST_F(AdUnitGroupTest, ABetterLoadedAdReplacesTheVisibleOneOnlyAfterTheMinimumAndWhenItCanPresent) {
    // One millisecond short of the minimum of 5 s; the advance below reaches it exactly.
    auto context = Show(0, 4999ms);
    banners[1]->Load(0.5);
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 5s, 30s)) << "too soon";
    runtime.Advance(1ms);
    banners[1]->canPresent = false;
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 5s, 30s)) << "cannot present";
    EXPECT_TRUE(journal->empty());

    banners[1]->canPresent = true;
    // No time has passed since the last refusal, so exactly 5 s is enough: the minimum is
    // inclusive.
    EXPECT_TRUE(AdUnitGroup::TryRotate(units, 5s, 30s));
    // The old banner goes before the new one is presented, at the placement and with the funnel of
    // the visible result.
    EXPECT_EQ(*journal, (std::vector<std::string>{"dismiss banner-0", "present banner-1 at BannerBottom"}));
    EXPECT_EQ(banners[1]->presentCalls[0].Funnel, "visible-funnel");
    EXPECT_FALSE(banners[1]->presentCalls[0].OriginalAdUnit);
    // The rotation is logged by the context of the banner that was visible.
    const auto rotations = EntriesWithId(*context->records, 10041);
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].Message, "Banner Default at BannerBottom will be rotated to A: another ad loaded");
    EXPECT_EQ(rotations[0].Level, Logging::LogLevel::Debug);
}

TEST_F(AdUnitGroupTest, AStaleSegmentedBannerGoesBackToTheDefaultUnitAfterMoreThanTheMaximum) {
    // No unit gets a loaded ad in this test, so staleness is the only ground for a rotation.
    auto context = Show(2, 30s);
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 30s)) << "at exactly 30 s";
    runtime.Advance(1ms);
    // A maximum of zero switches the staleness rule off, although the banner has now been shown
    // for 30.001 s.
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 0ms)) << "without a maximum";
    banners[0]->canPresent = false;
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 30s)) << "the default unit cannot present";
    banners[0]->canPresent = true;
    EXPECT_TRUE(journal->empty());

    EXPECT_TRUE(AdUnitGroup::TryRotate(units, 0ms, 30s));
    EXPECT_EQ(*journal, (std::vector<std::string>{"dismiss banner-2", "present banner-0 at BannerBottom"}));
    const auto rotations = EntriesWithId(*context->records, 10041);
    ASSERT_EQ(rotations.size(), 1u);
    // The 30.001 s are written with two decimals, hence 30.00s.
    EXPECT_EQ(rotations[0].Message,
              "Banner B at BannerBottom will be rotated to Default: ad has not been refreshed for 30.00s");
}

TEST_F(AdUnitGroupTest, AVisibleDefaultBannerIsNeverRotatedForStaleness) {
    // Segment 0 is already where a stale banner would be sent, so even ten minutes change nothing.
    Show(0, 10min);
    EXPECT_FALSE(AdUnitGroup::TryRotate(units, 0ms, 30s));
    EXPECT_TRUE(journal->empty());
}

TEST_F(AdUnitGroupTest, OfTwoEqualAdsTheEarlierUnitIsTakenAndOnlyAHigherOneWinsOverIt) {
    Show(0, 10s);
    banners[1]->Load(0.5);
    banners[2]->Load(0.5);
    EXPECT_TRUE(AdUnitGroup::TryRotate(units, 0ms, 30s));
    EXPECT_EQ(journal->back(), "present banner-1 at BannerBottom");

    // The fake's Dismiss and Present leave presentResult alone, so banner-0 still counts as
    // visible and banner-1 still offers 0.5. The tiny lead of 0.50001 must win, so values are
    // compared without rounding.
    banners[2]->Load(0.50001);
    EXPECT_TRUE(AdUnitGroup::TryRotate(units, 0ms, 30s));
    EXPECT_EQ(journal->back(), "present banner-2 at BannerBottom");
}

} // namespace
} // namespace Corvella::Ads::Testing
