/*
 * Drives the in-game tutorial controller with small recording strategies, from a start by name
 * through forwarded actions to the end. A start reaches the strategy of that name, an action moves
 * it one step on, and its end comes back to the controller, which tells the completion and the
 * callback. Delayed calls are collected in a list and run by hand, so the tests decide when the
 * second end event arrives. The later tests cover the name checks, the level table, the name texts
 * and the notificator that passes a finished action to a controller.
 */
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"

#include "TutorialTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

namespace {

// A two-step tutorial: step 0 at start, the action moves to step 1, which ends it.
class TwoStepStrategy final : public AInGameTutorialStrategy {
public:
    // The name is what the controller finds the strategy by, so it is set before the strategy is
    // registered.
    explicit TwoStepStrategy(TutorialNamesEnum name) { inGameTutorialName = name; }
    // The base start goes first, then step 0 is entered. Nothing in this class sets tutorialStep_
    // back, so a second run counts on the base class for that.
    void StartTutorial() override {
        AInGameTutorialStrategy::StartTutorial();
        NextStep(0);
    }
    // The step is recorded before the end is raised, so step 1 is in the list even though entering
    // it finishes the tutorial.
    void NextStep(std::int32_t newStep) override {
        steps.push_back(newStep);
        if (newStep == 1) {
            EndTutorialImmediateAndDelayed();
        }
    }
    // The counter goes up first: an action at step 0 enters step 1, which ends the run.
    void TutorialActionDoneHandler() override {
        ++tutorialStep_;
        NextStep(tutorialStep_);
    }
    // Kept across runs and never cleared, so two full runs read 0, 1, 0, 1.
    std::vector<std::int32_t> steps;
};

// The order of the members matters: they are initialised as declared, and Add needs both the
// controller and the delayed list when moves and tasks are built.
struct ControllerWorld {
    std::vector<std::function<void()>> delayed;
    std::shared_ptr<InGameTutorialController> controller = std::make_shared<InGameTutorialController>();
    std::shared_ptr<TwoStepStrategy> moves = Add(TutorialNamesEnum::Moves);
    std::shared_ptr<TwoStepStrategy> tasks = Add(TutorialNamesEnum::Tasks);
    int callbacks = 0;

    // Runs after the member initialisers, so both strategies are registered by the time Init
    // checks them.
    ControllerWorld() { controller->Init(); }
    std::shared_ptr<TwoStepStrategy> Add(TutorialNamesEnum name) {
        auto strategy = std::make_shared<TwoStepStrategy>(name);
        // CallAfter drops the time and stores the callback. It captures this, so the world must
        // stay where it is while a strategy can still call it. The other services stay empty
        // because these strategies have no popups, texts or logging to do.
        strategy->SetServices(TutorialStrategyServices{
            .Popups = nullptr,
            .Sorting = nullptr,
            .CallAfter = [this](float, std::function<void()> callback) { delayed.push_back(std::move(callback)); },
            .Localized = nullptr,
            .Logger = nullptr,
            .SetTutorialWatched = nullptr});
        controller->Register(strategy);
        return strategy;
    }
    void RunDelayed() {
        // The list is moved out first, so a callback that asks for another delayed call adds to
        // the emptied member and not to the vector being walked; that call waits for the next
        // RunDelayed.
        auto calls = std::move(delayed);
        for (auto& call : calls) {
            call();
        }
    }
};

TEST(InGameTutorialController, StartsByNameForwardsTheActionAndEndsOnce) {
    ControllerWorld world;
    auto completion = std::make_shared<CountingCompletion>();
    world.controller->TutorialStartCommand(
        "Moves", [&world] { ++world.callbacks; }, completion);
    EXPECT_TRUE(world.controller->IsTutorialActive());
    EXPECT_EQ(world.controller->ActiveTutorialName(), "Moves");
    EXPECT_TRUE(world.moves->IsTutorialActive());
    EXPECT_EQ(world.moves->steps, std::vector<std::int32_t>{0});

    // Another tutorial's action, or one for a tutorial that is not running, changes nothing.
    world.controller->TutorialTriggerActionHandler("Tasks");
    // Shuffle is a known name, but no strategy is registered for it in this world.
    world.controller->TutorialTriggerActionHandler("Shuffle");
    EXPECT_TRUE(world.tasks->steps.empty());
    EXPECT_EQ(world.moves->steps.size(), 1u);

    world.controller->TutorialTriggerActionHandler("Moves");
    EXPECT_EQ(world.moves->steps, (std::vector<std::int32_t>{0, 1}));
    EXPECT_FALSE(world.controller->IsTutorialActive());
    // The name outlives the run, so it cannot be used to tell whether a tutorial is active.
    EXPECT_EQ(world.controller->ActiveTutorialName(), "Moves");
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(world.callbacks, 1);

    // The delayed second end event reaches nobody.
    world.RunDelayed();
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(world.callbacks, 1);
}

// A null callback means "leave the stored one", not "clear it": the second run was started without
// one, yet the count reaches 2. The step is back at 0 before the second run's first action.
TEST(InGameTutorialController, AStartWithoutCallbackKeepsTheEarlierOneAndEachRunStartsAtStepZero) {
    ControllerWorld world;
    world.controller->TutorialStartCommand(
        "Moves", [&world] { ++world.callbacks; }, nullptr);
    world.controller->TutorialTriggerActionHandler("Moves");
    world.controller->TutorialStartCommand("Moves", nullptr, nullptr);
    EXPECT_EQ(world.moves->TutorialStep(), 0);
    world.controller->TutorialTriggerActionHandler("Moves");
    EXPECT_EQ(world.moves->steps, (std::vector<std::int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(world.callbacks, 2);
}

// The completion is told at once so that a script waiting on it goes on, while the callback stays
// silent because no tutorial ended. Each name gets a fresh world, so the counts start from zero.
TEST(InGameTutorialController, AnUnknownOrEmptyNameCompletesAtOnceWithoutCallback) {
    for (const std::string name : {"Shuffle", "", "NoSuchTutorial"}) {
        SCOPED_TRACE(name);
        ControllerWorld world;
        auto completion = std::make_shared<CountingCompletion>();
        world.controller->TutorialStartCommand(
            name, [&world] { ++world.callbacks; }, completion);
        EXPECT_EQ(completion->calls, 1);
        EXPECT_EQ(world.callbacks, 0);
        EXPECT_FALSE(world.controller->IsTutorialActive());
    }
}

// The refused start must answer its own completion without replacing the stored one. Otherwise the
// end of Moves would tell refused a second time and running would never hear of it.
TEST(InGameTutorialController, AnUnknownStartWhileATutorialRunsLeavesThatTutorialsCompletion) {
    ControllerWorld world;
    auto running = std::make_shared<CountingCompletion>();
    auto refused = std::make_shared<CountingCompletion>();
    world.controller->TutorialStartCommand("Moves", nullptr, running);
    world.controller->TutorialStartCommand("Shuffle", nullptr, refused);
    EXPECT_EQ(refused->calls, 1);
    world.controller->TutorialTriggerActionHandler("Moves");
    EXPECT_EQ(running->calls, 1);
    EXPECT_EQ(refused->calls, 1);
}

TEST(InGameTutorialController, NamesAreCheckedAgainstTheRegisteredStrategies) {
    // A controller with no strategies can be initialised; it just knows no name.
    InGameTutorialController empty;
    empty.Init();
    EXPECT_FALSE(empty.CheckForTutorialName("Moves"));
    ControllerWorld world;
    EXPECT_TRUE(world.controller->CheckForTutorialName("Moves"));
    // The case of the letters counts: "moves" is not "Moves".
    EXPECT_FALSE(world.controller->CheckForTutorialName("moves"));
    EXPECT_FALSE(world.controller->CheckForTutorialName(""));
    EXPECT_EQ(world.controller->FindStrategy<TwoStepStrategy>(TutorialNamesEnum::Tasks), world.tasks);
    // Registering a second strategy with a name already taken is accepted; the clash is found by
    // the next Init, which throws.
    world.Add(TutorialNamesEnum::Moves);
    EXPECT_THROW(world.controller->Init(), ArgumentException);
}

TEST(InGameTutorialController, IsTutorialExistReadsTheLevelTable) {
    InGameTutorialController controller;
    // The entry for level 10 stands before the one for level 8, so taking the last entry instead
    // of the highest level would answer Dictionary and fail.
    controller.tutorialsSettings = {{.startOnLevel = 3, .tutorialName = TutorialNamesEnum::Moves},
                                    {.startOnLevel = 5, .tutorialName = TutorialNamesEnum::Shuffle},
                                    {.startOnLevel = 10, .tutorialName = TutorialNamesEnum::Tasks},
                                    {.startOnLevel = 8, .tutorialName = TutorialNamesEnum::Dictionary}};
    // Level 4 has no entry and is refused. Level 8 has one for Dictionary, but Tasks is returned,
    // from the entry for level 10. Level 9 is past 8 and still refused, since no entry names it.
    struct Case {
        std::int32_t level;
        bool exists;
        TutorialNamesEnum name;
    };
    // From level 8 on the entry of the highest level answers.
    for (const Case& c : {Case{3, true, TutorialNamesEnum::Moves}, Case{4, false, TutorialNamesEnum::Moves},
                          Case{5, true, TutorialNamesEnum::Shuffle}, Case{10, true, TutorialNamesEnum::Tasks},
                          Case{8, true, TutorialNamesEnum::Tasks}, Case{9, false, TutorialNamesEnum::Moves}}) {
        SCOPED_TRACE(c.level);
        // No case expects Hammer, so the check below proves that the name is written on a miss
        // too, where it becomes Moves.
        TutorialNamesEnum name = TutorialNamesEnum::Hammer;
        EXPECT_EQ(controller.IsTutorialExist(c.level, name), c.exists);
        EXPECT_EQ(name, c.name);
    }
}

TEST(TutorialNames, TextsAreTheMemberNames) {
    TutorialNamesEnum name = TutorialNamesEnum::Moves;
    EXPECT_EQ(TutorialNames::ToString(TutorialNamesEnum::ChangeTileInGame), "ChangeTileInGame");
    // Pins the numeric value, which a member inserted earlier in the enum would shift.
    EXPECT_EQ(static_cast<int>(TutorialNamesEnum::SagaFirstWord), 16);
    EXPECT_TRUE(TutorialNames::TryParse("SagaFirstWord", name));
    EXPECT_EQ(name, TutorialNamesEnum::SagaFirstWord);
    EXPECT_FALSE(TutorialNames::TryParse("sagafirstword", name));
    // A number without a text gives an empty string instead of failing.
    EXPECT_EQ(TutorialNames::ToString(static_cast<TutorialNamesEnum>(4)), "");
}

TEST(TutorialActionDoneNotificator, TellsEachNameToTheFixedOrTheModesControllerAndNothingWithoutOne) {
    ControllerWorld world;
    world.controller->TutorialStartCommand("Moves", nullptr, nullptr);
    // Starting Tasks does not stop Moves: its action still takes it to step 1 below.
    world.controller->TutorialStartCommand("Tasks", nullptr, nullptr);
    TutorialActionDoneNotificator notificator;
    notificator.relatedTutorialName = {TutorialNamesEnum::Moves};
    // No fixed controller and a mode without one (neither farm nor level).
    notificator.controllerForMode = []() -> InGameTutorialController* { return nullptr; };
    notificator.TutorialEventTriggered();
    EXPECT_EQ(world.moves->steps.size(), 1u);

    notificator.controllerForMode = [&world] { return world.controller.get(); };
    notificator.TutorialEventTriggered();
    EXPECT_EQ(world.moves->steps, (std::vector<std::int32_t>{0, 1}));

    // Now the mode's function is cleared and the fixed controller is set, so the event can reach
    // Tasks only through the latter.
    notificator.relatedTutorialName = {TutorialNamesEnum::Tasks};
    notificator.controllerForMode = nullptr;
    notificator.inGameTutorialController = world.controller;
    notificator.TutorialEventTriggered();
    EXPECT_EQ(world.tasks->steps, (std::vector<std::int32_t>{0, 1}));
}

} // namespace
