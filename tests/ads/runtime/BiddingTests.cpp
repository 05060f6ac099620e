// The bidding presenter over fake units: which ad stands in for the requested one, in which order, and what is
// never tried (an override that cannot be shown now, a value that is not a number).

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/IAdRegistry.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/runtime/BiddingAdPresenter.h"
#include "ads/runtime/HighestValueBiddingProvider.h"
#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace Corvella::Ads::Testing {
namespace {

using ::testing::ElementsAre;

class FakeGroup final : public IAdUnitGroup {
public:
    const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const override { return units; }
    std::vector<std::shared_ptr<IAdUnit>> units;
};

// Keeps the same units twice, as one flat list and grouped by format name. Add updates both, so
// each keeps the order of registration, which the tests on ties and on banners depend on.
class FakeRegistry final : public IAdRegistry {
public:
    const std::vector<std::shared_ptr<IAdUnit>>& AdUnits() const override { return units; }
    bool TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const override {
        const auto found = groups.find(std::string(name));
        // The out parameter is written on a miss too, so a group left from an earlier lookup
        // cannot survive.
        group = found == groups.end() ? nullptr : found->second;
        return group != nullptr;
    }
    void Add(const std::shared_ptr<FakeAdUnit>& unit) {
        units.push_back(unit);
        // Indexing inserts a null pointer for a name not seen before; the check below turns it
        // into an empty group.
        auto& group = groups[unit->AdUnitName()];
        if (!group) {
            group = std::make_shared<FakeGroup>();
        }
        group->units.push_back(unit);
    }
    std::vector<std::shared_ptr<IAdUnit>> units;
    std::map<std::string, std::shared_ptr<FakeGroup>> groups;
};

class BiddingTest : public ::testing::Test {
protected:
    BiddingTest() {
        video->value = 0.010;
        interstitial->value = 0.030;
        // The order here is the registry's order. One journal is shared by all five units, so its
        // lines show the sequence of presentations across units and not just within one.
        for (const auto& unit : {video, videoA, interstitial, banner, bannerA}) {
            registry->Add(unit);
            unit->journal = journal;
        }
    }
    BiddingAdPresenter Presenter() { return BiddingAdPresenter(bidding, registry); }
    std::vector<std::string> Presented() const {
        std::vector<std::string> presented;
        for (const std::string& line : *journal) {
            presented.push_back(line);
        }
        return presented;
    }

    std::shared_ptr<HighestValueBiddingProvider> bidding = std::make_shared<HighestValueBiddingProvider>();
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>();
    std::shared_ptr<FakeAdUnit> video = FakeAdUnit::RewardedVideo("video-0", 0);
    std::shared_ptr<FakeAdUnit> videoA = FakeAdUnit::RewardedVideo("video-1", 1);
    std::shared_ptr<FakeAdUnit> interstitial = FakeAdUnit::Interstitial("inter-0", 0);
    std::shared_ptr<FakeAdUnit> banner = FakeAdUnit::Banner("banner-0", 0);
    std::shared_ptr<FakeAdUnit> bannerA = FakeAdUnit::Banner("banner-1", 1);
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(BiddingTest, AnInterstitialWorthMoreStandsInForTheVideoWhileItsWeightedScoreBeatsTheVideos) {
    struct Case {
        float multiplier;
        const char* presented;
        bool withOriginal;
    };
    // The multiplier raises the bar the interstitial has to clear. Its 0.030 beats 0.010 * 1.5 =
    // 0.015 and 0.010 * 2 = 0.020, but not 0.010 * 4 = 0.040, where the video keeps its place.
    const Case cases[] = {{1.5f, "inter-0", true}, {2.0f, "inter-0", true}, {4.0f, "video-0", false}};
    for (const Case& c : cases) {
        bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", c.multiplier);
        // The fixture lives through all cases, so earlier records must go; otherwise front() and
        // calls[0] would still describe the first case.
        journal->clear();
        video->presentCalls.clear();
        interstitial->presentCalls.clear();
        auto presenter = Presenter();
        AdUnavailableReason reason;
        std::shared_ptr<IAdUnitInfo> winner;
        ASSERT_TRUE(presenter.CanPresent("LevelEnd", "RewardedVideo", reason, winner)) << c.multiplier;
        EXPECT_EQ(winner->AdUnitId(), c.presented) << c.multiplier;
        presenter.Present("LevelEnd", "RewardedVideo", "funnel", {});
        ASSERT_FALSE(journal->empty()) << c.multiplier;
        EXPECT_EQ(journal->front(), std::string("present ") + c.presented + " at LevelEnd") << c.multiplier;
        const auto& calls = c.withOriginal ? interstitial->presentCalls : video->presentCalls;
        ASSERT_FALSE(calls.empty()) << c.multiplier;
        // The requested unit is passed along only when another format stands in for it. A video
        // presented for its own format gets null.
        EXPECT_EQ(calls[0].OriginalAdUnit, c.withOriginal ? std::shared_ptr<IAdUnitInfo>(video) : nullptr)
            << c.multiplier;
    }
}

TEST_F(BiddingTest, AWeightOfZeroOrAFormatWithoutEntryTakesNoPart) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* format;
        const char* winner;
    };
    // The cases share one provider and run in order, so each weight replaces the one before. The
    // function answering 1 shows that a weight of 0 does not shut the pair out for good: 0.030
    // then beats 0.010 again.
    const Case cases[] = {
        {"a multiplier of 0", [&] { bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", 0.0f); },
         "RewardedVideo", "video-0"},
        {"a function that answers 0",
         [&] {
             bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial",
                                            [](const IAdUnitInfo&, const IAdUnitInfo&) { return 0.0f; });
         },
         "RewardedVideo", "video-0"},
        {"a function that answers 1",
         [&] {
             bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial",
                                            [](const IAdUnitInfo&, const IAdUnitInfo&) { return 1.0f; });
         },
         "RewardedVideo", "inter-0"},
        {"banners have no entry: the first presentable one, not the best",
         [&] {
             // The second banner is worth 500 times the first, yet banner-0 wins because it was
             // registered first and no weight was set for banners.
             banner->value = 0.001;
             bannerA->value = 0.5;
         },
         "Banner", "banner-0"},
    };
    for (const Case& c : cases) {
        c.arrange();
        AdUnavailableReason reason;
        std::shared_ptr<IAdUnitInfo> winner;
        auto presenter = Presenter();
        ASSERT_TRUE(presenter.CanPresent("LevelEnd", c.format, reason, winner)) << c.name;
        EXPECT_EQ(winner->AdUnitId(), c.winner) << c.name;
    }
    // An empty function is refused when it is set, before any bidding could call it.
    EXPECT_THROW(bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial",
                                                HighestValueBiddingProvider::MultiplierDelegate{}),
                 ArgumentNullException);
}

TEST_F(BiddingTest, ABetterSegmentOfTheSameFormatIsPresentedWithoutOriginalUnit) {
    // A format can be weighted against itself, which lets its segments compete: 0.02 in segment 1
    // beats the 0.010 of the requested segment 0.
    bidding->SetOverrideMultiplier("RewardedVideo", "RewardedVideo", 1.0f);
    interstitial->value = 0;
    videoA->value = 0.02;
    auto presenter = Presenter();
    presenter.Present("LevelEnd", "RewardedVideo", std::nullopt, {});
    ASSERT_EQ(videoA->presentCalls.size(), 1u);
    // Null although another unit was shown, because the winner belongs to the requested format.
    EXPECT_EQ(videoA->presentCalls[0].OriginalAdUnit, nullptr);
}

TEST_F(BiddingTest, AnOverrideThatCannotBePresentedNowIsPassedByAndTheVideoStillShows) {
    bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", 1.0f);
    // Its value stays at 0.030, enough to win at weight 1, so being unable to present is the one
    // thing that rules it out.
    interstitial->canPresent = false;
    auto presenter = Presenter();
    AdUnavailableReason reason;
    std::shared_ptr<IAdUnitInfo> winner;
    ASSERT_TRUE(presenter.CanPresent("LevelEnd", "RewardedVideo", reason, winner));
    EXPECT_EQ(winner, video);
    presenter.Present("LevelEnd", "RewardedVideo", std::nullopt, {});
    EXPECT_TRUE(interstitial->presentCalls.empty()) << "a disabled, capped or busy override would raise";
    // The exact match also proves that there was a single attempt and no failed one before it.
    EXPECT_THAT(*journal, ElementsAre("present video-0 at LevelEnd"));
}

TEST_F(BiddingTest, AValueThatIsNotANumberTakesNoPartAndAnOriginalWithoutAValueGetsNoOverrides) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", 1.0f);
    bidding->SetOverrideMultiplier("RewardedVideo", "Banner", 1.0f);
    struct Case {
        const char* name;
        double videoValue;
        double interstitialValue;
        double bannerValue;
        std::vector<std::string> overrides;
    };
    // At weight 1 the finite values sort as 0.03, 0.02, 0.01, with the requested video in the list
    // as well. A candidate that is NaN or infinite drops out alone, while such an original empties
    // the whole list, itself included.
    const Case cases[] = {
        {"finite values", 0.01, 0.03, 0.02, {"inter-0", "banner-0", "video-0"}},
        {"a candidate that is not a number", 0.01, nan, 0.02, {"banner-0", "video-0"}},
        {"an infinite candidate", 0.01, infinity, 0.02, {"banner-0", "video-0"}},
        {"an original that is not a number", nan, 0.03, 0.02, {}},
        {"an infinite original", infinity, 0.03, 0.02, {}},
    };
    for (const Case& c : cases) {
        video->value = c.videoValue;
        interstitial->value = c.interstitialValue;
        banner->value = c.bannerValue;
        // One slot per registered unit. The entries are plain pointers to shared_ptr objects held
        // elsewhere, so the buffer keeps no unit alive, and only the first count slots may be
        // read.
        std::vector<const std::shared_ptr<IAdUnit>*> buffer(registry->units.size());
        const std::size_t count = bidding->GetOverrides(video, registry->units, buffer);
        std::vector<std::string> overrides;
        for (std::size_t i = 0; i < count; ++i) {
            overrides.push_back((*buffer[i])->AdUnitId());
        }
        EXPECT_EQ(overrides, c.overrides) << c.name;
    }
    // Without a value the requested video is not shown either.
    video->value = nan;
    AdUnavailableReason reason;
    std::shared_ptr<IAdUnitInfo> winner;
    // With the interstitial and the banner unable to present, neither can stand in and hide the
    // reason that belongs to the video.
    interstitial->canPresent = false;
    banner->canPresent = false;
    EXPECT_FALSE(Presenter().CanPresent("LevelEnd", "RewardedVideo", reason, winner));
    EXPECT_EQ(reason, AdUnavailableReason::InvalidValue);
}

TEST_F(BiddingTest, EqualScoresKeepTheRegistrysOrder) {
    bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", 1.0f);
    bidding->SetOverrideMultiplier("RewardedVideo", "Banner", 1.0f);
    // Three candidates tie at 0.02, above the video's 0.010. They must come out in the order they
    // were added, so a sort that reorders equal scores would break this.
    interstitial->value = 0.02;
    banner->value = 0.02;
    bannerA->value = 0.02;
    std::vector<const std::shared_ptr<IAdUnit>*> buffer(registry->units.size());
    const std::size_t count = bidding->GetOverrides(video, registry->units, buffer);
    // The three tied units plus the requested video. This has to stop the test on a mismatch,
    // since slots past count may still be null and are dereferenced below.
    ASSERT_EQ(count, 4u);
    EXPECT_EQ((*buffer[0])->AdUnitId(), "inter-0");
    EXPECT_EQ((*buffer[1])->AdUnitId(), "banner-0");
    EXPECT_EQ((*buffer[2])->AdUnitId(), "banner-1");
    EXPECT_EQ((*buffer[3])->AdUnitId(), "video-0");
}

TEST_F(BiddingTest, ARunningPresentationOfTheFormatAnswersAlreadyPresentedAndNamesAreChecked) {
    // The presentation sits on segment 1 while segment 0 is free, yet the whole format is refused:
    // one running presentation blocks every segment.
    videoA->presentResult = AdPresentResult::CreateExpired(videoA, videoA->Load(0.01), AdPlacement("LevelEnd"));
    auto presenter = Presenter();
    AdUnavailableReason reason;
    EXPECT_FALSE(presenter.CanPresent("LevelEnd", "RewardedVideo", reason));
    EXPECT_EQ(reason, AdUnavailableReason::AlreadyPresented);
    try {
        presenter.Present("LevelEnd", "RewardedVideo", std::nullopt, {});
        // Reached only if Present returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "nothing to present";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Ad unit RewardedVideo cannot be presented: AlreadyPresented.");
    }
    // A name the registry does not know is an ordinary refusal with a reason, whereas an empty
    // name is a caller's error and throws.
    EXPECT_FALSE(presenter.CanPresent("LevelEnd", "MRec", reason));
    EXPECT_EQ(reason, AdUnavailableReason::NotRegistered);
    EXPECT_THROW(presenter.CanPresent("LevelEnd", "", reason), ArgumentException);
    // Dismissing reaches both banner segments, though neither was presented here, and an
    // unregistered format is passed over without an exception.
    presenter.Dismiss("Banner");
    presenter.Dismiss("MRec");
    EXPECT_EQ(banner->dismissCalls, 1);
    EXPECT_EQ(bannerA->dismissCalls, 1);
    // Both collaborators are checked in the constructor, so a presenter cannot exist without them.
    EXPECT_THROW(BiddingAdPresenter(nullptr, registry), ArgumentNullException);
    EXPECT_THROW(BiddingAdPresenter(bidding, nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Ads::Testing
