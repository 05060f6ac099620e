/*
 * Plays the farm's tutorial strategies against a rig that records what they ask of the overlay,
 * the popups, the sorting and the log, and compares those records with the expected ones. A
 * strategy is attached to the rig before it starts, and each TutorialActionDoneHandler call stands
 * for an action of the player. One fake farm plays the tasks button, the camera, the re-choice and
 * the image loader, and most of its calls go into a single list, so that their order is checked
 * too. Delayed work waits in the rig until a test runs it.
 */
#include "story/tutorials/strategies/ButtonArrowTutorialStrategy.h"
#include "story/tutorials/strategies/CountyFairToVillaTransitionTutorialStrategy.h"
#include "story/tutorials/strategies/RechoiceTutorialStrategy.h"
#include "story/tutorials/strategies/TasksTutorialStrategy.h"

#include "StrategyFakes.h"

#include <gtest/gtest.h>

namespace Corvella::Story {
namespace {

using Testing::StrategyRig;

class FakeFarm final : public ITasksTutorialFarm, public IRechoiceTutorialFarm, public ICountyFairTransitionImages {
public:
    bool HasTasksButton() const override { return tasksButtonShown; }
    Engine::Vector3 TasksButtonPosition() const override { return {1.0f, -6.0f, 0.0f}; }
    // The answer says whether there was a button to move. It is set apart from HasTasksButton, so
    // a test can let the button vanish between the two calls.
    bool SetTasksButtonCanvasLayer(const std::string& layer) override {
        calls.push_back("tasks canvas " + layer);
        return tasksButtonLiftable;
    }

    std::string UserName() const override { return "Ada"; }
    bool RollCameraToSpot(const std::string& spot, std::function<void()> rolled) override {
        calls.push_back("roll " + spot);
        // Only barn exists here; for another spot the callback is dropped and rolled stays empty.
        if (spot != "barn") {
            return false;
        }
        // Kept and not called, so that the test decides when the camera arrives.
        this->rolled = std::move(rolled);
        return true;
    }
    void SetCameraGestures(bool on) override { calls.push_back(on ? "gestures on" : "gestures off"); }
    // Kept only as a flag and not written to calls, so the exact call lists below do not mention
    // it.
    void SetForceEnableRechoice(bool on) override { forceRechoice = on; }
    void CompleteRechoice() override {
        calls.push_back("rechoice completed");
        // Lets a test act while the strategy is still inside this call.
        if (onCompleteRechoice) {
            onCompleteRechoice();
        }
    }

    void Load(const std::string& background, const std::string& paper) override {
        calls.push_back("load " + background + " " + paper);
    }
    void Release() override { calls.push_back("release"); }

    std::vector<std::string> calls;
    std::function<void()> rolled;
    std::function<void()> onCompleteRechoice;
    bool forceRechoice = false;
    bool tasksButtonShown = true;
    bool tasksButtonLiftable = true;
};

// One text for each of the steps 0 to 8. The eighth has the placeholder twice, to show that each
// occurrence is replaced: it becomes "Ada, Ada".
const std::vector<std::string> RechoiceTexts{
    "Hello %%name%%!", "one", "two", "three", "Pick again, %%name%%", "five", "six", "%%name%%, %%name%%", "eight"};

class RechoiceTest : public ::testing::Test {
protected:
    RechoiceTest() {
        strategy->taskName = "barn";
        strategy->SetTutorialsTextList(RechoiceTexts);
        rig.Attach(*strategy);
    }

    std::shared_ptr<FakeFarm> farm = std::make_shared<FakeFarm>();
    // Takes the farm, which therefore has to be declared above it.
    std::shared_ptr<RechoiceTutorialStrategy> strategy = std::make_shared<RechoiceTutorialStrategy>(farm);
    StrategyRig rig;
};

TEST_F(RechoiceTest, FirstStepPutsInTheNameAndRollsTheCameraToTheTask) {
    strategy->StartTutorial();
    EXPECT_EQ(rig.overlay.text, "Hello Ada!");
    EXPECT_TRUE(rig.overlay.Saw("text:Hello Ada!@-890"));
    EXPECT_TRUE(rig.overlay.Saw("next:on"));
    EXPECT_TRUE(rig.overlay.Saw("blocker:on"));
    EXPECT_EQ(farm->calls, (std::vector<std::string>{"roll barn", "gestures off"}));
    // Empties the record, so that the next Take shows only what the camera's arrival adds.
    rig.overlay.Take();
    ASSERT_TRUE(farm->rolled);
    // The arrival asks for the next button once more and changes nothing else on the overlay.
    farm->rolled();
    EXPECT_EQ(rig.overlay.Take(), std::vector<std::string>{"next:on"});
}

TEST_F(RechoiceTest, EachActionShowsItsStep) {
    struct Step {
        std::vector<std::string> lines;
        bool forceRechoice;
    };
    // Entry i is what action i + 1 adds to the overlay. The fourth action takes the dimming away
    // and forces the re-choice on, with an arrow to point at it; the fifth takes the force back,
    // and the sixth brings the dimming and the blocker back.
    const Step steps[] = {
        {{"text:one@-890"}, false},
        {{"text:two@-890"}, false},
        {{"text:three@-890"}, false},
        {{"text:Pick again, Ada@-890", "dim:none", "next:off", "blocker:off", "arrow:Down+3@(0,0,0)"}, true},
        {{"arrow:off", "textbox:on", "text:five@-550", "blocker:off", "next:off"}, false},
        {{"dim:full", "next:on", "blocker:on", "text:six@-890"}, true},
        {{"text:Ada, Ada@-890"}, true},
    };
    strategy->StartTutorial();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i + 1);
        if (i == 5) {
            // Step 6 keeps what step 5 left; the flag shows that step 6 does not touch it.
            farm->forceRechoice = true;
        }
        // Drops the lines of the step before, so each comparison sees one action only.
        rig.overlay.Take();
        strategy->TutorialActionDoneHandler();
        EXPECT_EQ(rig.overlay.Take(), steps[i].lines);
        EXPECT_EQ(farm->forceRechoice, steps[i].forceRechoice);
        EXPECT_TRUE(rig.ends.empty());
    }
}

TEST_F(RechoiceTest, StepEightCompletesTheRechoiceAndEndsOnceWhileStepNineDoesNothing) {
    // The re-choice controller's completion notifies the tutorial once more, as the farm's notificator does.
    farm->onCompleteRechoice = [this] {
        // The tutorial is still active while step 8 waits for CompleteRechoice to return, so the
        // handler is entered a second time from within itself.
        if (strategy->IsTutorialActive()) {
            strategy->TutorialActionDoneHandler();
        }
    };
    strategy->StartTutorial();
    // Seven actions lead up to step 7; the eighth, under test, comes after the records are
    // cleared.
    for (int step = 1; step <= 7; ++step) {
        strategy->TutorialActionDoneHandler();
    }
    farm->forceRechoice = true;
    farm->calls.clear();
    strategy->TutorialActionDoneHandler();

    EXPECT_FALSE(farm->forceRechoice);
    EXPECT_EQ(farm->calls, (std::vector<std::string>{"rechoice completed", "gestures on"}));
    // The nested notification has moved the count from 8 to 9, yet only one end is recorded: step
    // 9 must not end the tutorial again.
    EXPECT_EQ(strategy->TutorialStep(), 9);
    EXPECT_EQ(rig.ends, std::vector<std::string>{"Rechoices"});
    EXPECT_FALSE(rig.overlay.shown);
    EXPECT_FALSE(strategy->IsTutorialActive());
}

TEST_F(RechoiceTest, ASecondRunStartsAgainFromTheFirstStep) {
    strategy->StartTutorial();
    for (int step = 1; step <= 3; ++step) {
        strategy->TutorialActionDoneHandler();
    }
    strategy->SetCompleted();
    strategy->StartTutorial();
    // Three steps were already done. Had the count been kept, the next action would show the
    // fourth step's text and not "one".
    EXPECT_EQ(strategy->TutorialStep(), 0);
    strategy->TutorialActionDoneHandler();
    EXPECT_EQ(rig.overlay.text, "one");
}

// An unknown spot is asked for and refused, so no callback is kept. With no task name the farm is
// not even asked to roll, and only the gestures are switched off.
TEST_F(RechoiceTest, WithoutTheSpotTheCameraStays) {
    strategy->taskName = "pond";
    strategy->StartTutorial();
    EXPECT_FALSE(farm->rolled);
    strategy->taskName.clear();
    farm->calls.clear();
    strategy->StartTutorial();
    EXPECT_EQ(farm->calls, std::vector<std::string>{"gestures off"});
}

TEST(TasksTutorialTest, PointsDownAtTheTasksButtonThenPutsItBackAndEndsTwice) {
    StrategyRig rig;
    auto farm = std::make_shared<FakeFarm>();
    // The controller pointer is empty: a strategy started directly has to get through its steps
    // without one.
    auto strategy = std::make_shared<TasksTutorialStrategy>(farm, std::weak_ptr<InGameTutorialController>());
    strategy->disappearEffectTime = 0.5f;
    rig.Attach(*strategy);
    strategy->StartTutorial();

    EXPECT_EQ(rig.popups->shows, std::vector<bool>{true});
    EXPECT_EQ(rig.overlay.Take(),
              (std::vector<std::string>{"blocker:on", "arrow:Down+1.2@(1,-6,0)", "dim:full",
                                        "text:Unveil your family story & win unique prizes@890/bottom", "hand:off",
                                        "next:off"}));
    // Moves the button's canvas to the lifted layer for as long as the tutorial points at it; the
    // action below puts it back on Game UI.
    EXPECT_EQ(farm->calls, std::vector<std::string>{"tasks canvas Tutorial"});

    strategy->TutorialActionDoneHandler();
    EXPECT_EQ(farm->calls.back(), "tasks canvas Game UI");
    EXPECT_EQ(rig.ends, std::vector<std::string>{"Tasks"});
    EXPECT_FALSE(rig.overlay.shown);
    ASSERT_EQ(rig.delays.size(), 1u);
    // The delay is the disappear time plus a margin of 0.05 s: 0.5 + 0.05 = 0.55.
    EXPECT_FLOAT_EQ(rig.delays[0], 0.55f);
    // The end is told a second time by the delayed call, after the first one that came with the
    // action.
    rig.RunDelayed();
    EXPECT_EQ(rig.ends.size(), 2u);

    // The second dialog's text is entry 1 (its fallback here).
    strategy->StartTutorial();
    strategy->ShowSecondDialog();
    EXPECT_EQ(rig.overlay.text, "Tap to complete this task");
}

// A screen without its tasks button (from the start, or gone by the time the popup shows) ends the tutorial with a
// logged error and leaves no popup over it.
TEST(TasksTutorialTest, WithoutItsTasksButtonItEndsAndLeavesNothingDimmed) {
    struct Case {
        const char* what;
        bool shown;
        bool liftable;
        std::vector<bool> popupShows;
        const char* error;
    };
    // An empty popupShows means that the popup must not open at all. In the second case it opens
    // once, because the lift comes after it, and the overlay must be gone again by the end.
    const Case cases[] = {
        {"no button on the screen",
         false,
         false,
         {},
         "The tasks tutorial found no tasks button on the screen: it ends"},
        {"the button gone at the lift",
         true,
         false,
         {true},
         "The tasks tutorial found no tasks button to lift: it ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrategyRig rig;
        auto farm = std::make_shared<FakeFarm>();
        farm->tasksButtonShown = c.shown;
        farm->tasksButtonLiftable = c.liftable;
        auto controller = std::make_shared<InGameTutorialController>();
        auto strategy = std::make_shared<TasksTutorialStrategy>(farm, controller);
        rig.Attach(*strategy);
        controller->Register(strategy);
        controller->Init();
        int callbacks = 0;
        controller->TutorialStartCommand(
            "Tasks", [&callbacks] { ++callbacks; }, nullptr);
        // Runs what is still waiting before the checks, so that a start callback told twice would
        // show as a count of 2.
        rig.RunDelayed();

        EXPECT_EQ(rig.popups->shows, c.popupShows);
        EXPECT_FALSE(rig.overlay.shown);
        EXPECT_FALSE(strategy->IsTutorialActive());
        EXPECT_FALSE(controller->IsTutorialActive());
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(rig.logger->Logged(c.error)) << ::testing::PrintToString(rig.logger->messages);
    }
}

// A screen without the button ends the tutorial as it starts, with a logged error and no popup.
TEST(ButtonArrowTutorialTest, WithoutItsButtonOnTheScreenItEndsAtOnce) {
    StrategyRig rig;
    // The position function would still give a point, so the strategy has to go by shown to find
    // that the button is missing.
    auto strategy = std::make_shared<MovesTutorialStrategy>(TutorialButtonTarget{
        .position = [] { return Engine::Vector3{}; }, .sortingName = "button", .shown = [] { return false; }});
    rig.Attach(*strategy);
    strategy->StartTutorial();

    EXPECT_TRUE(rig.popups->shows.empty());
    EXPECT_TRUE(rig.sorting->lifted.empty());
    EXPECT_FALSE(strategy->IsTutorialActive());
    EXPECT_EQ(rig.ends, std::vector<std::string>{"Moves"});
    EXPECT_TRUE(rig.logger->Logged("The Moves tutorial found no button to point at on the screen: it ends"))
        << ::testing::PrintToString(rig.logger->messages);
}

TEST(TasksTutorialTest, AsACompletionItStartsItselfOnTheFarmController) {
    StrategyRig rig;
    auto controller = std::make_shared<InGameTutorialController>();
    auto strategy = std::make_shared<TasksTutorialStrategy>(std::make_shared<FakeFarm>(), controller);
    rig.Attach(*strategy);
    controller->Register(strategy);
    controller->Init();

    // Completing this strategy means starting it, so it can be handed over as the completion of
    // something else. It starts through its controller, hence the registration and Init above.
    strategy->SetCompleted();
    EXPECT_TRUE(strategy->IsTutorialActive());
    EXPECT_EQ(controller->ActiveTutorialName(), "Tasks");
    // A single action is enough to end it, and the controller has to see that too.
    strategy->TutorialActionDoneHandler();
    EXPECT_FALSE(controller->IsTutorialActive());
}

// Both strategies share one behaviour and differ in their name and in the message for a missing
// sorting, so one table drives them.
TEST(ButtonArrowTutorialTest, MovesAndShufflePointAtTheirButtonAndLiftIt) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AInGameTutorialStrategy>(TutorialButtonTarget)> make;
        const char* name;
        const char* missingSorting;
    };
    const Case cases[] = {
        {"moves", [](TutorialButtonTarget b) { return std::make_shared<MovesTutorialStrategy>(std::move(b)); }, "Moves",
         "UISortingChangeble not set on moves object"},
        {"shuffle", [](TutorialButtonTarget b) { return std::make_shared<ShuffleTutorialStrategy>(std::move(b)); },
         "Shuffle", "UISortingChangeble not set on shuffle object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each strategy runs with and without a sorting name. Without one it still shows its
        // arrow, text and dimming, but lifts nothing and logs a message. The shown function is
        // left null, and the button then counts as being there.
        for (const std::string sortingName : {"button", ""}) {
            StrategyRig rig;
            auto strategy = c.make({.position =
                                        [] {
                                            return Engine::Vector3{9.0f, 4.0f, 1.0f};
                                        },
                                    .sortingName = sortingName,
                                    .shown = nullptr});
            strategy->SetTutorialsTextList({"Tap here"});
            rig.Attach(*strategy);
            strategy->StartTutorial();

            EXPECT_EQ(strategy->InGameTutorialName(), c.name);
            // The arrow's target lies 6.5 to the left of the button: 9 - 6.5 = 2.5, with y and z
            // unchanged.
            EXPECT_TRUE(rig.overlay.Saw("arrow:Right+1@(2.5,4,1)"));
            EXPECT_TRUE(rig.overlay.Saw("text:Tap here@0"));
            EXPECT_TRUE(rig.overlay.Saw("dim:full"));
            if (sortingName.empty()) {
                EXPECT_TRUE(rig.sorting->lifted.empty());
                EXPECT_TRUE(rig.logger->Logged(c.missingSorting));
            } else {
                EXPECT_EQ(rig.sorting->lifted, std::vector<std::string>{"button>Tutorial:5"});
            }

            strategy->TutorialActionDoneHandler();
            // The lift is undone by the action itself, before any delayed work runs.
            EXPECT_TRUE(rig.sorting->lifted.empty());
            EXPECT_FALSE(rig.overlay.shown);
            rig.RunDelayed();
            // One end comes with the action and one with the delayed call, as in the tasks
            // tutorial.
            EXPECT_EQ(rig.ends, (std::vector<std::string>{c.name, c.name}));
        }
    }
}

TEST(CountyFairTransitionTest, EndsDuringItsStartAndReleasesItsImages) {
    StrategyRig rig;
    auto farm = std::make_shared<FakeFarm>();
    auto strategy = std::make_shared<CountyFairToVillaTransitionTutorialStrategy>(farm);
    strategy->_bgImagePath = "bg";
    strategy->_paperSheetPath = "paper";
    rig.Attach(*strategy);
    // Loading, ending and releasing all happen within this one call; no action of the player is
    // needed.
    strategy->StartTutorial();

    EXPECT_EQ(rig.ends, std::vector<std::string>{"CountyFairComplete"});
    EXPECT_FALSE(strategy->IsTutorialActive());
    EXPECT_EQ(farm->calls, (std::vector<std::string>{"load bg paper", "release"}));
    // Destroying the strategy must not release the images again, so the list stays at its two
    // calls.
    strategy.reset();
    EXPECT_EQ(farm->calls.size(), 2u);
}

} // namespace
} // namespace Corvella::Story
