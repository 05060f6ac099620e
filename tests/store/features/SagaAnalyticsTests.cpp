// The saga's analytics events as the running saga feature sends them through the adapter.

#include "store/features/SagaAnalytics.h"

#include "events/saga/SagaTestSupport.h"
#include "support/AnalyticsEventLines.h"

#include "framework/common/Funnel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Puts the real adapter between the saga and a recorder of event lines, so the tests compare the
// text that is sent and not the calls made.
class SagaAnalyticsWorld : public SagaTesting::SagaWorld {
public:
    // The saga over the adapter, the player at main level `level`.
    std::shared_ptr<SagaFeature> StartAt(std::int32_t level, const std::string& record) {
        // The level and the record are set before the feature is created and initialized, so its
        // first look at the player already finds both.
        player->SetLevel(level);
        Configure(record);
        feature = Features::AbstractFeature::Create<SagaFeature>(Context(), adapter, bank, Features::FeatureOptions{});
        Pump(feature->InitializeAsync({}));
        Pump(Task<>::CompletedTask());
        return feature;
    }

    // Has to stay declared above the adapter: members are initialized in order of declaration, and
    // the adapter's initializer copies this pointer.
    std::shared_ptr<Analytics::Testing::AnalyticsEventLines> lines =
        std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    std::shared_ptr<SagaAnalytics> adapter = std::make_shared<SagaAnalytics>(lines);
};

TEST(SagaAnalytics, EachTrialStartTellsItsLevelsItsEndAndWhetherItIsTheFirst) {
    SagaAnalyticsWorld world;
    auto feature = world.StartAt(3, SagaTesting::TrialRecord(10, 3));
    ASSERT_NE(feature->Campaign(), nullptr);
    // The adapter is called directly, so the numbers come from the arguments: trial 1 of 10 levels
    // ending at level 25 is told as the first, trial 2 ending at 35 is not.
    world.adapter->SendTrialStarted(*feature->Campaign(), 1, 10, 25);
    world.adapter->SendTrialStarted(*feature->Campaign(), 2, 10, 35);
    EXPECT_EQ(world.lines->sent,
              (std::vector<std::string>{"vip_trial_started duration=10 trial_end_level=25 is_firt_trial=True",
                                        "vip_trial_started duration=10 trial_end_level=35 is_firt_trial=False"}));
}

// Follows two trials of one level each. The first ends at level 1; once that level is completed
// and another 60 seconds have passed, the next step leads to the second, which ends at level 2.
// The comparison covers the whole list, so an extra event from any step would fail it.
TEST(SagaAnalytics, TheRunningSagaSendsTheFirstAndTheSecondTrial) {
    SagaAnalyticsWorld world;
    auto feature = world.StartAt(3, SagaTesting::TrialRecord(1));
    world.Wait(std::chrono::seconds(60));
    feature->Step();
    feature->Step();
    // The empty bundle lives only until the end of this statement, which is long enough for the
    // call that receives it by dereference.
    feature->CompleteLevel(1, feature->MakeFunnel("LevelCompleted"), *std::make_shared<SkuBundle>());
    world.Wait(std::chrono::seconds(60));
    feature->Step();
    EXPECT_EQ(world.lines->sent,
              (std::vector<std::string>{"vip_trial_started duration=1 trial_end_level=1 is_firt_trial=True",
                                        "vip_trial_started duration=1 trial_end_level=2 is_firt_trial=False"}))
        << "a started campaign and a collected reward send nothing";
}

// A null funnel adds no fields. With a funnel its id, source, trigger and type follow the click's
// own type, so "type=saga" appears twice in the second line.
TEST(SagaAnalytics, TheIconClickNamesTheSagaThenTheFunnel) {
    SagaAnalyticsWorld world;
    auto feature = world.StartAt(3, SagaTesting::TrialRecord());
    world.adapter->SendIconClicked(*feature->Campaign(), nullptr);
    world.adapter->SendIconClicked(*feature->Campaign(), Funnel::CreateExplicit("f-1", "lobby", "saga_button", "saga"));
    EXPECT_EQ(world.lines->sent,
              (std::vector<std::string>{
                  "icon_clicked type=saga",
                  "icon_clicked type=saga purchase_funnel_id=f-1 source=lobby trigger=saga_button type=saga"}));
}

TEST(SagaAnalytics, WithoutAnEventManagerNothingIsSent) {
    SagaAnalyticsWorld world;
    auto feature = world.StartAt(3, SagaTesting::TrialRecord());
    // This adapter has no link to the world's lines: its two calls only have to return without
    // failing, and the empty list shows that starting the saga sent nothing either.
    SagaAnalytics silent(nullptr);
    silent.SendTrialStarted(*feature->Campaign(), 1, 3, 5);
    silent.SendIconClicked(*feature->Campaign(), nullptr);
    EXPECT_TRUE(world.lines->sent.empty());
}

} // namespace
} // namespace Corvella::Tillora
