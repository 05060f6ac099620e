// The action that opens the choices popup: what its in-data carries (the design points of a running campaign
// only), hiding a single open task list 400 ms later, and the close callback once the popup has closed.

#include "ui/popups/framework/PopupTestSupport.h"

#include "farm/scene/choices/ChoicePopupAction.h"
#include "rewards/DesignPointsFeature.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;
using ::testing::ElementsAre;

// A design points feature whose two public fields, enabled and campaign, a test can change between
// calls; the shared pointer in the fixture keeps it reachable after it is handed to the services.
// IsInitialized stays true even with enabled off, so a test that clears enabled covers the
// switched-off case and not the uninitialized one.
class FakeDesignPointsFeature final : public DesignPointsFeature {
public:
    bool enabled = true;
    std::shared_ptr<const DesignPointsCampaign> campaign = std::make_shared<DesignPointsCampaign>();
    bool IsInitialized() const override { return true; }
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::shared_ptr<const DesignPointsCampaign> CurrentCampaign() const override { return campaign; }
    // This 120 and the 27 hours of TimeLeft are read back from the popup's in-data in the first
    // test, so they change together with its expectations.
    std::int32_t DesignPointsCount() const override { return 120; }
    std::int32_t DesignPointsFromOffers() const override { return 0; }
    void SetDesignPointsFromOffers(std::int32_t) override {}
    std::chrono::seconds TimeLeft() override { return std::chrono::hours(27); }
    float Progress() const override { return 0.5f; }
    bool IsCampaignCompleted() const override { return false; }
    std::shared_ptr<const SkuBundle> CommitSelection(std::int32_t, std::shared_ptr<const Funnel>, std::int32_t,
                                                     std::int32_t, bool) override {
        return SkuBundle::Empty();
    }
    std::shared_ptr<const SkuBundle> GetReward(std::int32_t, std::shared_ptr<const Funnel>) override {
        return SkuBundle::Empty();
    }
    void ResetCurrentOffer() override {}
};

// Keeps the in-data it was shown with.
class InDataProbe final : public Popups::GenericPopup<ChoicesPopupInData, Popups::DummyPopupData> {
public:
    // Declaring the copy constructor below removes the implicit default constructor, so it has to
    // be asked for here.
    InDataProbe() = default;
    InDataProbe(const InDataProbe&) = default;
    // Null until OnShowing has run, which is why a test asserts it before reading through it.
    std::shared_ptr<ChoicesPopupInData> shownWith;

protected:
    void OnShowing(std::shared_ptr<ChoicesPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        // Stored before the base class goes on with showing. The base call stays because this is
        // still a real popup to the manager: it has to be shown and later closed with its
        // completion.
        shownWith = inData;
        GenericPopup::OnShowing(inData, completionAware);
    }
};

class ChoicePopupActionTest : public Popups::Testing::PopupTest {
protected:
    ChoicePopupActionTest() {
        services.DesignPoints = feature;
        // Asks the manager at the moment of the call, so the action sees the popups open right
        // then and not those open when the fixture was built.
        services.ActivePopups = [this] {
            std::vector<PopupID> ids;
            for (Popups::APopup* open : manager->ActivePopups()) {
                ids.push_back(open->ID());
            }
            return ids;
        };
        services.HidePopup = [this](PopupID id, bool cancelled) { manager->HidePopupByID(id, cancelled); };
        // Records the call instead of waiting: the action stays in the list until RunDelayed, and
        // the delay can be checked as a plain number.
        services.CallAfter = [this](float seconds, std::function<void()> action) {
            delayed.emplace_back(seconds, std::move(action));
        };
        task->name = "clean_fountain";
    }
    // The popups call back into this fixture while they go: they go first.
    ~ChoicePopupActionTest() override { ReleaseScene(); }

    // The defaults used by the tests here: related choice 1 and the flag that comes out as
    // IgnoreNonExistentTasks set to true. The close callback just counts, so a second call would
    // show up as 2.
    std::shared_ptr<ChoicePopupAction> Action(ChoiceSelectionMode mode = ChoiceSelectionMode::Initial) {
        return std::make_shared<ChoicePopupAction>(
            task, mode, 1, [this] { ++closeCallbacks; }, true, services);
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : journal) {
            // With a start position of 0, rfind can match at the beginning of the line alone, so
            // this is a prefix test: "tasks" accepts "tasks(cancelled=1,onStack=1)" but no line
            // that has the word further in.
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    void RunDelayed() {
        // The list is emptied before the first action runs. An action that schedules another call
        // then appends to the fresh list, not to the one being walked, and that call waits for the
        // next RunDelayed.
        for (auto& [seconds, action] : std::exchange(delayed, {})) {
            action();
        }
    }

    std::shared_ptr<FakeDesignPointsFeature> feature = std::make_shared<FakeDesignPointsFeature>();
    ChoicePopupActionServices services;
    std::shared_ptr<TaskInfo> task = std::make_shared<TaskInfo>();
    std::vector<std::pair<float, std::function<void()>>> delayed;
    int closeCallbacks = 0;
};

TEST_F(ChoicePopupActionTest, TheInDataCarriesTheTaskTheModeAndTheRunningCampaign) {
    auto* probe = ScenePopup<InDataProbe>(PopupID::choices);
    auto action = Action(ChoiceSelectionMode::Change);
    auto running = action->InvokeAsync({});
    Run(0.3);
    // An assertion that stops the test, because the lines below dereference the pointer; the same
    // goes for the optional design points.
    ASSERT_TRUE(probe->shownWith);
    EXPECT_EQ(probe->shownWith->TaskInfo, task);
    EXPECT_EQ(probe->shownWith->ChoiceSelectionMode, ChoiceSelectionMode::Change);
    EXPECT_EQ(probe->shownWith->RelatedChoiceId, 1);
    EXPECT_TRUE(probe->shownWith->IgnoreNonExistentTasks);
    ASSERT_TRUE(probe->shownWith->DesignPoints.has_value());
    EXPECT_EQ(probe->shownWith->DesignPoints->count, 120);
    EXPECT_EQ(probe->shownWith->DesignPoints->timer, std::chrono::hours(27));
    // Compares pointers: the popup gets the campaign object of the feature itself, not an equal
    // copy.
    EXPECT_EQ(probe->shownWith->DesignPoints->data, feature->campaign);
    EXPECT_TRUE(probe->shownWith->Funnel) << "a default funnel";
}

// One condition is broken at a time: a campaign with the feature off, the feature on without a
// campaign, and no feature at all. A null feature is valid input and gives an empty optional.
TEST_F(ChoicePopupActionTest, NoDesignPointsWithoutAnEnabledFeatureOrACampaign) {
    feature->enabled = false;
    EXPECT_FALSE(ChoicePopupAction::CurrentDesignPoints(feature.get()).has_value());
    feature->enabled = true;
    feature->campaign = nullptr;
    EXPECT_FALSE(ChoicePopupAction::CurrentDesignPoints(feature.get()).has_value());
    EXPECT_FALSE(ChoicePopupAction::CurrentDesignPoints(nullptr).has_value());
}

// Joins the fixture with a popup ID as parameter, so the body below runs once for each task list
// popup with a new fixture.
class SingleTasksPopupTable : public ChoicePopupActionTest, public ::testing::WithParamInterface<PopupID> {};

TEST_P(SingleTasksPopupTable, IsHiddenCancelled400MsLater) {
    ScenePopup<InDataProbe>(PopupID::choices);
    ScenePopup(GetParam());
    ASSERT_TRUE(manager->Show(GetParam(), nullptr, Closed("tasks")));
    Run(0.3);
    auto running = Action()->InvokeAsync({});
    // Checked without running time after InvokeAsync, so the hiding has to be scheduled during
    // that call, while the task list is the one open popup.
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_FLOAT_EQ(delayed[0].first, 0.4f);
    EXPECT_TRUE(Lines("tasks").empty()) << "not before the delay";
    RunDelayed();
    EXPECT_THAT(Lines("tasks"), ElementsAre("tasks(cancelled=1,onStack=1)"));
}

INSTANTIATE_TEST_SUITE_P(TaskLists, SingleTasksPopupTable,
                         ::testing::Values(PopupID::choose_tasks_popup, PopupID::seasonal_room_tasks_popup,
                                           PopupID::tasks_buttons_popup));

// Two reasons to leave popups alone, in turn. First, one popup is open but it is the settings.
// Then a task list is open too, but it is not alone.
TEST_F(ChoicePopupActionTest, TwoOpenPopupsOrAnotherPopupStayOpen) {
    ScenePopup<InDataProbe>(PopupID::choices);
    ScenePopup(PopupID::tasks_buttons_popup);
    ScenePopup(PopupID::settings);
    ASSERT_TRUE(manager->Show(PopupID::settings));
    Run(0.3);
    auto first = Action()->InvokeAsync({});
    EXPECT_TRUE(delayed.empty()) << "another popup";
    ASSERT_TRUE(manager->Show(PopupID::tasks_buttons_popup));
    Run(0.3);
    // The three are the settings, the choices popup opened by the first action, and the task list.
    // The count proves that the list really is open when the second action leaves it alone.
    EXPECT_EQ(manager->ActivePopupsCount(), 3);
    auto second = Action()->InvokeAsync({});
    EXPECT_TRUE(delayed.empty()) << "more than one popup";
}

TEST_F(ChoicePopupActionTest, TheCloseCallbackRunsOnceWhenThePopupHasClosed) {
    auto* probe = ScenePopup<InDataProbe>(PopupID::choices);
    auto running = Action()->InvokeAsync({});
    Run(0.3);
    EXPECT_EQ(closeCallbacks, 0);
    // Hiding takes time as well, so the callback count and the finished task are read after
    // another half second.
    probe->Hide(true);
    Run(0.5);
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_TRUE(running.IsCompleted());
}

// No popup is registered for the choices ID in this scene. Whoever opened it still gets the close
// callback, once, and is not left waiting.
TEST_F(ChoicePopupActionTest, APopupThatCannotShowStillEndsTheOpenersWait) {
    auto running = Action()->InvokeAsync({});
    Run(0.3);
    EXPECT_EQ(closeCallbacks, 1);
}

} // namespace
} // namespace Corvella::Tillora::Testing
