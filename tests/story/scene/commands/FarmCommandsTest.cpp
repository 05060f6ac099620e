// The farm, camera, task and tutorial commands: what each asks of the farm scene, the camera and the tutorial
// bridge, when the script goes on, the availability override, the farm switch, and the waits that would never
// end.

#include "story/scene/commands/UnendedWaits.h"

#include "backend/settings/DictionaryKeyValueStorage.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// The calls a line must make and the delay its command must report afterwards. The delay is
// nonzero only for the two fades, where it equals the fade's duration.
struct FarmCase {
    const char* line;
    Calls calls;
    float delay;
};

class FarmCommands : public ::testing::TestWithParam<FarmCase> {};

TEST_P(FarmCommands, EachStatementForwardsToTheFarmOrTheCamera) {
    CommandWorld world;
    world.Player().SetVarSafe("name", "Sam");
    // Gives the placing rows a known location at 5,6, so a position taken from the location can be
    // told from one written as x and y.
    world.links->locations->locations["pond"] = Location{1, "pond", 5.0f, 6.0f, 0.0f};
    std::shared_ptr<ICommand> command = world.ExecuteLine(GetParam().line);
    EXPECT_EQ(world.TakeCalls(), GetParam().calls);
    EXPECT_FLOAT_EQ(command->ExecDelay(), GetParam().delay);
    // Guards the rows that expect no calls, here @@scene Lobby: such a command must not ask the
    // script to wait while still incomplete, as no call was made that could end the wait.
    EXPECT_FALSE(command->WaitForCompletion() && !command->IsCompleted() && GetParam().calls.empty());
}

// A place line takes its position from x and y or from a named location: pond gives 5,6, and a
// name the world does not know gives 0,0 instead of dropping the object. The layer comes last in
// the recorded call although the script writes it before the position. Both runtask forms, fix and
// remove, end in the same farm call.
INSTANTIATE_TEST_SUITE_P(
    Table, FarmCommands,
    ::testing::Values(
        FarmCase{"@@pinchoff", {"camera.SetIsPinchOn(0)"}, 0.0f},
        FarmCase{"@@fadeout 1.5", {"farm.FadeOut(1.5)"}, 1.5f}, FarmCase{"@@fadein 0.5", {"farm.FadeIn(0.5)"}, 0.5f},
        FarmCase{"@@fadetext Dawn", {"farm.SetFadeText(Dawn)"}, 0.0f},
        FarmCase{"@@enablefade l: pond setstate: yes enable: 0", {"farm.EnableLocationFade(pond,1,0)"}, 0.0f},
        FarmCase{"place obj: cart layer: 3 x: 1 y: 2", {"farm.PlaceObject(cart,1,2,3)"}, 0.0f},
        FarmCase{"place obj: cart layer: 3 location: pond", {"farm.PlaceObject(cart,5,6,3)"}, 0.0f},
        FarmCase{"place obj: cart layer: 3 location: nowhere", {"farm.PlaceObject(cart,0,0,3)"}, 0.0f},
        FarmCase{"@@updatefake l: pond", {"farm.UpdateFake(pond)"}, 0.0f},
        FarmCase{"addtask group1 paint_barn", {"farm.AddTask(group1,paint_barn,1,1)"}, 0.0f},
        FarmCase{"@@nextbatch 101", {"farm.AddBatchTasks(1)"}, 0.0f},
        FarmCase{"@@nexttasks", {"farm.CheckForNextTasks(0,1)"}, 0.0f},
        FarmCase{"@@fc Venice", {"farm.MarkFarmCompleted(Venice)"}, 0.0f},
        FarmCase{"@@mt 4", {"farm.CheatTaskChanged(4)"}, 0.0f},
        FarmCase{"@@mtg 2", {"farm.CheatTaskGroupChanged(2)"}, 0.0f}, FarmCase{"@@scene Lobby", {}, 0.0f},
        FarmCase{"runtask fix object: fence image: new x: 1 y: 2 scale: 0.5", {"farm.RunFixAnimation"}, 0.0f},
        FarmCase{"runtask remove object: fence x: 1 y: 2 scale: 0.5", {"farm.RunFixAnimation"}, 0.0f}));

TEST(FadeCommand, SkippingAppliesAFadeInAndDropsAFadeOut) {
    CommandWorld world;
    for (const char* line : {"@@fadeout 1", "@@fadein 1"}) {
        // Calls the skip path directly, without a running program. Both lines share one world, so
        // the single list below shows that the fade-out left nothing and the fade-in was still
        // applied. Dropping the fade-in too could leave the screen dark after a skip.
        world.Compile(line)->Commands()->front()->ExecuteSkipMode(world.Env(), {});
    }
    EXPECT_EQ(world.TakeCalls(), Calls{"farm.FadeIn(1)"});
}

struct CameraCase {
    const char* line;
    const char* call;
};

class CameraMoves : public ::testing::TestWithParam<CameraCase> {};

// Three frames pass without the camera reporting back, and the program must still be running. Only
// completing the object that the fake camera handed out lets it finish, so the wait depends on the
// arrival and not on a number of frames.
TEST_P(CameraMoves, TheCameraFliesToTheSpotAndTheScriptGoesOnWhenItArrives) {
    CommandWorld world;
    // The last two numbers are the zoom range of the spot, seen as z3.5-5 in the rows that do not
    // override it.
    world.links->farm->spots["Square"] = CameraSpot{"Square", 1.0f, 2.0f, 3.5f, 5.0f};
    auto program = world.Start(GetParam().line);
    EXPECT_EQ(world.TakeCalls(), Calls{GetParam().call});
    world.Frames(3);
    EXPECT_FALSE(program->IsFinished());
    world.links->camera->completions.back()->SetCompleted();
    EXPECT_TRUE(world.RunToEnd(program));
}

// A z in the script replaces both ends of the spot's range, so z: 3 gives 3-3. With zMax: 8 the
// upper end becomes 8 and the lower end moves as well, from 3.5 to 6.6. The fourth number of @cam
// does not appear in the recorded call.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraMoves,
    ::testing::Values(CameraCase{"@@cam l: Square", "camera.RollCamera('Square' 1,2 z3.5-5)"},
                      CameraCase{"@@cam l: Square z: 3", "camera.RollCamera('Square' 1,2 z3-3)"},
                      // A spot the farm does not have: the default spot.
                      CameraCase{"@@cam l: nowhere", "camera.RollCamera('' 0,0 z4-4)"},
                      CameraCase{"@@movecam l: Square", "camera.CustomRollCamera('Square' 1,2 z3.5-5,3,1)"},
                      CameraCase{"@@movecam l: Square zMax: 8", "camera.CustomRollCamera('Square' 1,2 z6.6-8,3,1)"},
                      CameraCase{"@cam 1 2 3 9", "camera.RollCamera(1,2,3)"}));

TEST(CameraMoves, ACustomMoveToAMissingSpotIsLoggedAndNotWaitedFor) {
    CommandWorld world;
    // @@cam with an unknown name still moves, to the default spot. This command makes no camera
    // call at all, so it has to be complete at once or the script would wait for a move that never
    // began.
    auto command = world.ExecuteLine("@@movecam l: nowhere");
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(world.TakeCalls(), Calls{});
    EXPECT_TRUE(world.Logged("<b><color=#A20000>[Novel script cam location faillure]: no nowhere </color></b>"));
}

// The script must stay unfinished until the farm's completion is set, whichever farm call began
// the wait. The waitanim: no row changes only the last field of the call from 1 to 0: the script
// still waits for the farm.
TEST(FarmWaits, StateChangesTasksAndTutorialsHoldTheScriptUntilTheFarmIsDone) {
    const std::pair<const char*, const char*> cases[] = {
        {"move obj: fountain state: 1 duration: 1", "farm.ChangeObjectState(fountain,1,1,1)"},
        {"@@staten obj: barn state: open duration: 2", "farm.ChangeObjectState(barn,open,2)"},
        {"@@runtask paint_barn", "farm.RunPreparedTask(paint_barn,1)"},
        {"@@runtask t: paint_barn waitanim: no", "farm.RunPreparedTask(paint_barn,0)"},
        {"@@forcetutorial Intro", "farm.RunTutorial(Intro,1)"},
    };
    for (const auto& [line, call] : cases) {
        // A fresh world for each line keeps the calls and completions of one case out of the next.
        // The line is added to each failure message, since the loop does not name its cases.
        CommandWorld world;
        auto program = world.Start(line, 5);
        EXPECT_EQ(world.TakeCalls(), Calls{call}) << line;
        EXPECT_FALSE(program->IsFinished()) << line;
        world.links->farm->completions.back()->SetCompleted();
        EXPECT_TRUE(world.RunToEnd(program)) << line;
    }
}

TEST(InGameTutorial, ARequiredTutorialStartsOnTheFarmsControllerAndItsEndEndsTheWait) {
    CommandWorld world;
    // Both lists are needed for a start. The unended-wait table below fills just one of them at a
    // time and gets a different warning for each.
    world.tutorials->required = {"Moves"};
    world.tutorials->known = {"Moves"};
    auto program = world.Start("@@ingametutorial Moves", 5);
    EXPECT_EQ(world.TakeCalls(), Calls{"tutorials.StartInGameTutorial(Moves)"});
    EXPECT_FALSE(program->IsFinished());
    // The end is reported through the tutorial bridge here, not through a farm completion as in
    // the test above.
    world.tutorials->FinishInGame("Moves");
    EXPECT_TRUE(world.RunToEnd(program));
}

class FarmUnendedWaits : public ::testing::TestWithParam<UnendedWait> {};

// Each row removes one thing that a wait depends on, and the shared helper then checks the
// outcome. A command that waited anyway would hold its script for good, as nothing is left to end
// it.
TEST_P(FarmUnendedWaits, AWaitThatNothingWouldEndCompletesAtOnceWithAWarning) {
    ExpectEndsAtOnceWithWarning(GetParam());
}

// Shared by the rows that lack a farm. It runs on the world as the row's setup step, so the farm
// is already gone when the script line needs it.
const auto noFarm = [](CommandWorld& w) { w.links->withFarm = false; };

INSTANTIATE_TEST_SUITE_P(
    Table, FarmUnendedWaits,
    ::testing::Values(
        UnendedWait{"StateNoFarm", noFarm, "move obj: a state: 1 duration: 0",
                    "changestate (line 1) does not wait: no farm scene"},
        UnendedWait{"TaskNoFarm", noFarm, "@@wait 0\n@@runtask paint_barn",
                    "runtaskx (line 2) does not wait: no farm scene"},
        UnendedWait{"TutorialNoFarm", noFarm, "@@tutorial Intro", "tutorial (line 1) does not wait: no farm scene"},
        UnendedWait{"InGameNoFarm", noFarm, "@@ingametutorial hint",
                    "ingametutorial (line 1) does not wait: no farm scene"},
        UnendedWait{"CameraMissing", [](CommandWorld& w) { w.links->withCamera = false; }, "@@cam l: Square",
                    "camlocation (line 1) does not wait: no farm camera"},
        UnendedWait{"RollNoCamera", [](CommandWorld& w) { w.links->withCamera = false; }, "@cam 1 2 3 4",
                    "cam (line 1) does not wait: no farm camera"},
        UnendedWait{"TutorialSeen", [](CommandWorld& w) { w.links->farm->tutorialStarts = false; }, "@@tutorial Intro",
                    "tutorial (line 1) does not wait: the tutorial Intro did not start"},
        UnendedWait{"InGameNotRequired", [](CommandWorld& w) { w.tutorials->known = {"Moves"}; },
                    "@@ingametutorial hint",
                    "ingametutorial (line 1) does not wait: the tutorial hint is not required"},
        UnendedWait{"InGameUnknown", [](CommandWorld& w) { w.tutorials->required = {"hint"}; }, "@@ingametutorial hint",
                    "ingametutorial (line 1) does not wait: the tutorial hint did not start"},
        UnendedWait{"NoTutorialBridge", [](CommandWorld& w) { w.services->Tutorials = nullptr; },
                    "@@ingametutorial hint", "ingametutorial (line 1) does not wait: no tutorial controller"}),
    WaitName);

// Keeps the stored text apart from the log text because the two can differ: the log repeats the
// number as typed, and the store holds the adjusted one.
struct AvailabilityCase {
    const char* line;
    const char* key;
    const char* stored;
    const char* log;
};

class Availability : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(Availability, WithTheDebugConsoleTheOverrideIsStoredAndTheFarmReloaded) {
    CommandWorld world;
    auto preferences = std::make_shared<DictionaryKeyValueStorage>();
    world.services->Preferences = preferences;
    // The override depends on this flag. The test without it, further down, expects an empty store
    // and no farm calls for the same kind of line.
    world.services->DebugConsole = true;
    auto command = world.ExecuteLine(GetParam().line);
    EXPECT_TRUE(command->IsCompleted());
    std::string stored;
    // Stops here if the key was not written, so a missing entry is not mistaken for a wrong value.
    ASSERT_TRUE(preferences->TryGetValue(GetParam().key, stored));
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_TRUE(world.Logged(GetParam().log));
    // The order counts: the fake locations are updated first, then the state, and only then does
    // the farm continue.
    EXPECT_EQ(world.TakeCalls(),
              (Calls{"farm.UpdateAllFakeLocations", "farm.UpdateVistaraStateExternal", "farm.ContinueVistara"}));
}

// The farm number is kept as typed but not below 0, so -3 is stored as 0. A location is stored one
// lower than typed, so 1 becomes 0 and 4 becomes 3. A sub location is not shifted but is raised to
// at least 1, so 0 becomes 1 and 5 stays 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Availability,
    ::testing::Values(
        AvailabilityCase{"@@setvistara f: 2", "QAF", "2", "hacked vistara availability farm to 2"},
        AvailabilityCase{"@@setvistara f: -3", "QAF", "0", "hacked vistara availability farm to -3"},
        AvailabilityCase{"@@setvistara l: 1", "QAL", "0", "hacked vistara availability location to 1"},
        AvailabilityCase{"@@setvistara l: 4", "QAL", "3", "hacked vistara availability location to 4"},
        AvailabilityCase{"@@setvistara sl: 0", "QASL", "1", "hacked vistara availability sub location to 0"},
        AvailabilityCase{"@@setvistara sl: 5", "QASL", "5", "hacked vistara availability sub location to 5"}));

TEST(Availability, WithoutTheDebugConsoleNothingIsStoredOrReloaded) {
    CommandWorld world;
    auto preferences = std::make_shared<DictionaryKeyValueStorage>();
    world.services->Preferences = preferences;
    auto command = world.ExecuteLine("@@setvistara f: 2");
    // The command still completes, so a script that holds this line goes on in a build without the
    // console.
    EXPECT_TRUE(command->IsCompleted());
    std::string stored;
    EXPECT_FALSE(preferences->TryGetValue("QAF", stored));
    EXPECT_EQ(world.TakeCalls(), Calls{});
    EXPECT_TRUE(world.Logged("this build has no debug console"));
}

TEST(MoveToFarm, TheCurrentFarmOnlyClosesThePopupAnotherIsSwitchedTo) {
    CommandWorld world;
    std::vector<std::string> switches;
    world.services->SwitchFarms = [&](const std::string& farm) { switches.push_back(farm); };
    // The test rests on Venice being the starting farm. With another start, the first line would
    // be a switch and the check for no switches would fail for the wrong reason.
    ASSERT_EQ(world.Player().CurrentFarm(), "Venice");
    world.ExecuteLine("@@loadfarm Venice");
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.CloseActivePopup"});
    EXPECT_TRUE(switches.empty());
    // Another farm closes the popup as well and then also asks for the switch, so closing is
    // common to both cases.
    world.ExecuteLine("@@loadfarm Rome");
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.CloseActivePopup"});
    EXPECT_EQ(switches, std::vector<std::string>{"Rome"});

    // Builds the command directly to give it an empty farm name. It must log and make no calls, so
    // the popup is not closed either.
    world.context->FarmCommands().MoveToFarm("")->Execute(world.Env(), {});
    EXPECT_TRUE(world.Logged("move_to_farm :: The farm type was not recognized  "));
    EXPECT_EQ(world.TakeCalls(), Calls{});
}

TEST(SkipInitialTutorial, TheSaveIsReplacedOnlyOnAFarm) {
    CommandWorld world;
    int cleaned = 0;
    world.services->CleanSaveDataOfTutorial = [&] { ++cleaned; };
    world.ExecuteLine("@@st first");
    EXPECT_EQ(cleaned, 1);
    // Taking the farm away and repeating the same line must leave the count at 1, which shows that
    // the check is made on each execution.
    world.links->withFarm = false;
    world.ExecuteLine("@@st first");
    EXPECT_EQ(cleaned, 1);
}

} // namespace
} // namespace Corvella::Story::Testing
