/*
 * Tests the option of earning a task by watching videos: how many the player's group needs, how
 * many were watched, when the task can be claimed and what is saved. Start stores a configuration,
 * creates the feature and runs its initialization to the end, so the tests get one that is ready.
 * The ads are faked and the analytics recorded, while the group is read from the fixture.
 */
#include "tasks/model/TasksRvCostFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/app/MessengerExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Features;
using namespace Corvella::Features::Testing;
using ::testing::ElementsAre;

namespace {

// Answers with the two values a test sets and notes the placements asked for. Showing a video does
// nothing and never runs the callback, so the tests report views through UpdateRvWatched
// themselves.
class FakeAds final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string& placement) override {
        placements.push_back(placement);
        return canShow;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return left; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
    bool canShow = true;
    std::int32_t left = 10;
    std::vector<std::string> placements;
};

class TasksRvCost : public ::testing::Test, public FrameworkFixture {
protected:
    TasksRvCost() { services->Add<Analytics::IAnalyticsProvider>(analytics); }

    std::shared_ptr<TasksRvCostFeature> Start(std::vector<TaskRvCostDto> entries) {
        TasksRvCostConfig config;
        config.s = std::vector<std::int32_t>{0};
        config.sg = Segments::LogicGate::Or;
        config.tc = std::move(entries);
        // The configuration has to be in the records before the feature is initialized, since that
        // is when it is read.
        records->Set("tasksCosts", config);
        FeatureOptions options;
        options.Tag = "TasksRvCost";
        auto feature = AbstractFeature::Create<TasksRvCostFeature>(Context(), &options, ads, [this] { return group; });
        // Initialization is asynchronous, so it is pumped to its end before the feature is handed
        // out.
        Pump(feature->InitializeAsync({}));
        return feature;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::string group = "B";
};

TEST_F(TasksRvCost, VideosOfTheGroupCountUntilTheTaskCanBeClaimed) {
    // The three numbers are the videos needed by groups A, B and C, so group B needs 3 for the
    // pier. A need of 0 means that the task has no video option.
    auto feature = Start({{"pier", 1, 3, 5}, {"pier", 9, 9, 9}, {"free", 0, 0, 0}});
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    EXPECT_TRUE(feature->IsRvOptionAvailable("pier"));
    EXPECT_FALSE(feature->IsRvOptionAvailable("free"));
    EXPECT_FALSE(feature->IsRvOptionAvailable("unknown"));
    EXPECT_EQ(feature->GetRvProgress("pier").MaxValue(), 3) << "the first entry of an id wins";
    // The answer is true for the view that reaches the goal, here the third, and false for those
    // before it.
    EXPECT_FALSE(feature->UpdateRvWatched("pier"));
    EXPECT_FALSE(feature->UpdateRvWatched("pier"));
    EXPECT_FALSE(feature->CanClaimCompletedTask("pier"));
    EXPECT_TRUE(feature->UpdateRvWatched("pier"));
    EXPECT_TRUE(feature->CanClaimCompletedTask("pier"));
    // A task without the option counts nothing and sends no event, as the list below shows.
    EXPECT_FALSE(feature->UpdateRvWatched("free"));
    EXPECT_THAT(analytics->EventTexts(), ElementsAre("task_rv_watched(task_id=pier, goal=3, step=1)",
                                                     "task_rv_watched(task_id=pier, goal=3, step=2)",
                                                     "task_rv_watched(task_id=pier, goal=3, step=3)"));
    EXPECT_TRUE(HasFlag(feature->Flags(), StateFlags::Dirty));

    // Completing the task sets its watched count back to 0, so it can't be claimed a second time
    // on the old views.
    MessengerExtensions::Send(*messenger, VistaraTaskCompletedMessage("Venice", "Harbor", "pier", false));
    EXPECT_EQ(feature->GetRvProgress("pier").Value(), 0);
    EXPECT_FALSE(feature->CanClaimCompletedTask("pier"));
}

// One of 3 videos is watched, so 2 are still needed. The ads left must exceed that number: 2 left
// is refused, 3 left is enough. A task without the option isn't held back even with 0 left.
TEST_F(TasksRvCost, CanShowVideoForTaskComparesTheVideosStillNeededWithTheAdsLeft) {
    auto feature = Start({{"pier", 3, 3, 3}});
    feature->UpdateRvWatched("pier");
    struct Case {
        const char* name;
        bool canShow;
        std::int32_t left;
        std::string task;
        bool shown;
    };
    const std::vector<Case> cases{
        {"2 needed, 2 left", true, 2, "pier", false},
        {"2 needed, 3 left", true, 3, "pier", true},
        {"no video at all", false, 10, "pier", false},
        {"a task without a video option", true, 0, "bench", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->canShow = c.canShow;
        ads->left = c.left;
        EXPECT_EQ(feature->CanShowVideoForTask(c.task), c.shown);
    }
    // The ads are asked about under one common placement, not under the task's id.
    EXPECT_EQ(ads->placements.back(), "Task");
    ads->canShow = true;
    ads->left = 0;
    // Two more views make 3 of 3. Nothing is left to watch, so having no ads left no longer
    // matters.
    feature->UpdateRvWatched("pier");
    feature->UpdateRvWatched("pier");
    EXPECT_TRUE(feature->CanShowVideoForTask("pier")) << "a claimable task";
}

// There are counts for A, B and C alone. Any other group gets a need of 0, which also removes the
// option.
TEST_F(TasksRvCost, GroupsOutsideABCNeedNothing) {
    group = "Z";
    auto feature = Start({{"pier", 3, 3, 3}});
    EXPECT_FALSE(feature->IsRvOptionAvailable("pier"));
    EXPECT_EQ(feature->GetRvProgress("pier").MaxValue(), 0);
}

TEST_F(TasksRvCost, WatchedCountsAreSavedAndRestored) {
    {
        auto feature = Start({{"pier", 3, 3, 3}, {"gate", 2, 2, 2}});
        feature->UpdateRvWatched("pier");
        feature->UpdateRvWatched("gate");
        feature->UpdateRvWatched("gate");
        // Writes the changed counts into the player's saved features, from where the second
        // feature restores them.
        feature->Update();
    }
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue("TasksRvCost", saved));
    // The entries come out ordered by id, gate before pier, although the pier was watched first.
    EXPECT_EQ(saved, R"({"ts":[{"id":"gate","c":2},{"id":"pier","c":1}]})");
    auto restored = Start({{"pier", 3, 3, 3}, {"gate", 2, 2, 2}});
    EXPECT_EQ(restored->GetRvProgress("pier").Value(), 1);
    EXPECT_TRUE(restored->CanClaimCompletedTask("gate"));
}

// A feature whose configuration arrives again.
class Reconfigurable final : public TasksRvCostFeature {
public:
    using TasksRvCostFeature::TasksRvCostFeature;
    // The task is dropped without pumping, so the new counts must be in force by the time the call
    // returns.
    void Reconfigure(std::vector<TaskRvCostDto> entries) {
        auto config = std::make_shared<TasksRvCostConfig>();
        config->tc = std::move(entries);
        (void)InitializeWithConfigAsync(config, {});
    }
};

TEST_F(TasksRvCost, ANewConfigurationReplacesTheNeededCountsAndKeepsTheWatched) {
    // Set up by hand because Start creates the base feature, which has no Reconfigure.
    TasksRvCostConfig config;
    config.s = std::vector<std::int32_t>{0};
    config.sg = Segments::LogicGate::Or;
    config.tc = std::vector<TaskRvCostDto>{{"pier", 3, 3, 3}, {"gate", 2, 2, 2}};
    records->Set("tasksCosts", config);
    FeatureOptions options;
    options.Tag = "TasksRvCost";
    auto feature = AbstractFeature::Create<Reconfigurable>(Context(), &options, ads, [this] { return group; });
    Pump(feature->InitializeAsync({}));
    feature->UpdateRvWatched("pier");
    // The pier keeps its 1 view and now needs 5. The gate is missing from the new entries and so
    // loses its option.
    feature->Reconfigure({{"pier", 5, 5, 5}});
    EXPECT_EQ(feature->GetRvProgress("pier").MaxValue(), 5);
    EXPECT_EQ(feature->GetRvProgress("pier").Value(), 1);
    EXPECT_FALSE(feature->IsRvOptionAvailable("gate"));
}

} // namespace
