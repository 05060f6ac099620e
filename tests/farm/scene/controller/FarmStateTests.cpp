// Saved object states and fakes applied on start, a scene without locations, late locations, progress and the
// farm-name sign, and the operations story scripts call.

#include "ControllerTest.h"

#include "farm/scene/GenericICompletion.h"
#include "platform/tween/engine/EngineTweens.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Drives a real farm controller on a headless rig and checks what it leaves behind: journal lines,
// log messages, the player's saved state and returned values. The constructor starts the placement
// queues and gives the player some progress but does not start the controller, so a test can still
// arrange statuses, locations or limits before it calls Initialize. Tests that care only about
// later effects clear the journal after that call. Work the controller postpones collects in
// rig.delayed and runs when the test invokes it. Derived fixtures add a name sign and fake
// locations.
class FarmStateTest : public ControllerTest {
protected:
    FarmStateTest() {
        rig.StartPlacements();
        rig.StartedPlayer();
    }
};

TEST_F(FarmStateTest, SavedStatesOfThisFarmAreAppliedOnStart) {
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
    rig.player().AddVistaraSafe(StateData("clean_fountain", 2));
    rig.player().AddVistaraSafe(StateData("open_gate", 1)); // a Villa object: not of this farm
    rig.Initialize();
    // ElementsAre allows exactly one line, so a state applied for open_gate would fail here. The
    // line also lacks the "animated" ending of the script tests below: saved states are put in
    // place without animation.
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square clean_fountain=2"));
    EXPECT_EQ(rig.Location("Square").states["clean_fountain"], 2);
}

TEST_F(FarmStateTest, AFarmWithoutSceneLocationsIsLoggedAndNotSetUp) {
    std::vector<LocationBehaviourPtr> none;
    // An empty list, not a null pointer: the controller is told of a scene that holds no
    // locations.
    rig.content->SetLocations(&none);
    rig.Initialize();
    EXPECT_TRUE(rig.Logged("[LOCATION SETUP]"));
    // The continue step writes the trace and asks the switch controller about the farm's story, so
    // both being empty shows that the start stopped before it.
    EXPECT_TRUE(rig.Trace().empty()) << "no continue step";
    EXPECT_TRUE(rig.JournalWith("IsFarmCompleteStory").empty());
}

TEST_F(FarmStateTest, AMissingEntryInTheSceneListIsLoggedAndNotSetUp) {
    // A copy, so the null entry does not get into the rig's own list.
    auto broken = rig.locations;
    broken.push_back(nullptr);
    rig.content->SetLocations(&broken);
    rig.Initialize();
    EXPECT_TRUE(rig.Logged("[LOCATION SETUP]"));
    // Venice has four locations at indexes 0 to 3, so the appended null is index 4. One bad entry
    // stops the set-up of the four good ones too.
    EXPECT_TRUE(rig.Logged("no location at index 4"));
    EXPECT_TRUE(rig.JournalWith("IsFarmCompleteStory").empty());
}

TEST_F(FarmStateTest, LocationsBeyondTheContentLimitAreReportedDisabled) {
    // Has to be set before Initialize, which does the reporting. Under this limit Square stays
    // available while Harbor and Palace do not.
    rig.limit = VistaraContentAvailabilityInfo(1, "Venice", 1, 0);
    rig.Initialize();
    EXPECT_TRUE(rig.Logged("location Harbor is disabled due to config availability"));
    EXPECT_TRUE(rig.Logged("location Palace is disabled due to config availability"));
    EXPECT_FALSE(rig.Logged("location Square is disabled"));
    // Every released location of Venice asks for a fake that the template does not have.
    EXPECT_TRUE(rig.Logged("There is no <b><color=yellow>Square</color></b> location in fake id's!"));
}

TEST_F(FarmStateTest, InTheSeasonRoomNoLocationIsHiddenByTheLimit) {
    rig.gameManager->mode = GameMode::SeasonRoom;
    // The same limit as in the test above; the game mode is the only difference, so the missing
    // message is due to the mode.
    rig.limit = VistaraContentAvailabilityInfo(1, "Venice", 1, 0);
    rig.Initialize();
    EXPECT_FALSE(rig.Logged("disabled due to config availability"));
}

TEST_F(FarmStateTest, LateLocationsAreResetAndTheFarmContinues) {
    // Start with Square only; Harbor and the rest arrive with the missing content.
    std::vector<LocationBehaviourPtr> first = {rig.locations[0]};
    rig.content->SetLocations(&first);
    // The controller is initialized directly below, so the load result is filled by hand and names
    // the same single location as the content controller.
    rig.loadResult->locations = first;
    rig.loadResult->tasks = rig.data;
    rig.SetStatuses({rig.Status("clean_fountain", false)});
    rig.controller->Initialize(rig.loadResult, true);
    // Drops the lines of the first start, so that the resets and the story check below can come
    // only from the update.
    rig.journal.clear();

    // A copy in a new object: the tasks stay the same and only the locations differ, and the
    // pointer comparison below can tell the new result from the old one.
    auto complete = std::make_shared<FakeLoadResult>(*rig.loadResult);
    complete->locations = rig.locations;
    rig.content->SetLocations(&rig.locations);
    rig.controller->UpdateFarmOnNewLocationInstantiated(complete);
    // Square is not in the list: it was set up at the first start, and a second reset would wipe
    // the look it already has.
    EXPECT_THAT(rig.JournalWith("reset"), ElementsAre("reset Harbor", "reset Palace", "reset Flowerbeds"));
    EXPECT_EQ(rig.controller->LoadResult(), complete);
    EXPECT_THAT(rig.JournalWith("IsFarmCompleteStory"), ElementsAre("IsFarmCompleteStory Venice"));
}

TEST_F(FarmStateTest, LateLocationsWaitWhileATaskScriptRuns) {
    rig.SetStatuses({rig.Status("clean_fountain", false)});
    rig.Initialize();
    rig.player().UserInventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), 5), "Test", "Test", nullptr,
                                     SkuTransactionFlags::None, 0);
    rig.controller->UserSelectedCompleteTaskInExchangeForShovels(rig.Task("clean_fountain"), "test");
    // Without a running script the empty journal at the end would prove nothing, so the test stops
    // here if the purchase did not start one.
    ASSERT_TRUE(rig.controller->IsScriptRunning());
    rig.journal.clear();
    rig.controller->UpdateFarmOnNewLocationInstantiated(std::make_shared<FakeLoadResult>(*rig.loadResult));
    EXPECT_TRUE(rig.JournalWith("IsFarmCompleteStory").empty());
}

// --- progress ---

TEST_F(FarmStateTest, LocationProgressCountsCompletedAndTotalTasks) {
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
    rig.Initialize();
    // Square has two tasks and one is done, which gives 1 of 2. The farm-wide count below is also
    // 1, as no other task is completed.
    const IntProgress progress = rig.controller->GetLocationProgress("Square", false, false);
    EXPECT_EQ(progress.Value(), 1);
    EXPECT_EQ(progress.MaxValue(), 2);
    EXPECT_EQ(rig.controller->TasksCompletedProgress().Value(), 1);
}

TEST_F(FarmStateTest, TrackProgressMarksACompleteFarmOnlyWhenTheNextFarmIsReleased) {
    std::vector<TaskStatus> all;
    for (const char* task : {"clean_fountain", "fix_benches", "repair_pier", "plant_flowers", "paint_boats",
                             "restore_gate", "light_lanterns"}) {
        all.push_back(rig.Status(task, true));
    }
    rig.SetStatuses(all);
    rig.Initialize();
    // Starts as true so that the false below shows TrackProgress writing its reference argument
    // even when it starts nothing.
    bool startTutorial = true;
    EXPECT_FLOAT_EQ(rig.controller->TrackProgress(startTutorial), 1.0f);
    EXPECT_FALSE(startTutorial);
    // Full progress alone is not enough: while the next farm is unreleased the player is not
    // marked and the handler is not called.
    EXPECT_FALSE(rig.player().IsFarmCompleted("Venice"));
    EXPECT_TRUE(rig.JournalWith("FarmCompleteHandler").empty());

    // The fake is read again on each call, so changing its fields is enough and the farm need not
    // be initialized anew.
    rig.switcher->nextFarmReleased = true;
    rig.switcher->newFarmTutorial = true;
    EXPECT_FLOAT_EQ(rig.controller->TrackProgress(startTutorial), 1.0f);
    EXPECT_TRUE(startTutorial);
    EXPECT_TRUE(rig.player().IsFarmCompleted("Venice"));
    // Every call at 100 % asks the handler again.
    rig.controller->TrackProgress(startTutorial);
    // Two lines from the two calls made after the release; the first call, before it, added none.
    EXPECT_EQ(rig.JournalWith("FarmCompleteHandler").size(), 2u);
}

TEST_F(FarmStateTest, TrackProgressOfAFarmWithoutTasksIsZero) {
    rig.SetStatuses({rig.Status("clean_fountain", true)});
    rig.Initialize();
    rig.data->groups.clear();
    // Init runs again after the groups are cleared so that whatever it derives from them matches
    // the now empty list.
    rig.data->Init(nullptr, [](const std::string&) {});
    // Set so that the missing tasks are the only thing that can keep the farm from being
    // completed.
    rig.switcher->nextFarmReleased = true;
    bool startTutorial = true;
    // An exact comparison: dividing 0 by 0 would give NaN, which equals nothing and would fail
    // here.
    EXPECT_EQ(rig.controller->TrackProgress(startTutorial), 0.0f);
    EXPECT_FALSE(startTutorial);
    EXPECT_FALSE(rig.player().IsFarmCompleted("Venice"));
}

// --- the farm-name sign ---

class FarmNameSignTest : public FarmStateTest {
protected:
    // Runs after the FarmStateTest constructor and leaves the player without a farm name, so a
    // sign shows the default until a test sets one. Initialize is not called; the sign tests work
    // without it.
    FarmNameSignTest() {
        sign = Engine::GameObject::Create("Sign", rig.root)->AddComponent<Engine::UI::TextLabel>();
        rig.controller->defaultFarmName = "Venice";
        rig.player().SetFarmName(std::string());
    }
    Engine::UI::TextLabel* sign = nullptr;
};

TEST_F(FarmNameSignTest, ShowsThePlayersNameElseTheDefault) {
    // Handing over the label also writes the current name to it, with no separate update call.
    rig.controller->SetFarmTextProp(sign);
    EXPECT_EQ(sign->Text(), "Venice");
    rig.player().SetFarmName(std::string("Sunny Acres"));
    // Set before the update, which applies it as the text is written: "Sunny Acres" appears as
    // "SUNNY ACRES".
    rig.controller->farmNameCapitalOnly = true;
    rig.controller->UpdateFarmNameText(false);
    EXPECT_EQ(sign->Text(), "SUNNY ACRES");
}

TEST_F(FarmNameSignTest, ANewNameIsWrittenAfterTheSignsMoveAndTheSameNameAtOnce) {
    rig.controller->SetFarmTextProp(sign);
    rig.player().SetFarmName(std::string("Sunny Acres"));
    rig.controller->UpdateAllFarminfo();
    EXPECT_EQ(sign->Text(), "Venice") << "written later";
    ASSERT_EQ(rig.delayed.size(), 1u);
    // Stands in for the delay passing. The callback stays in the list after it ran, so the size of
    // 1 checked below means that the second update queued nothing.
    rig.delayed[0]();
    EXPECT_EQ(sign->Text(), "Sunny Acres");
    rig.controller->UpdateAllFarminfo();
    EXPECT_EQ(rig.delayed.size(), 1u) << "the sign already shows it";
}

// --- story script operations ---

TEST_F(FarmStateTest, ChangeObjectStateResumesTheScriptEvenWithoutTheObject) {
    rig.Initialize();
    int completions = 0;
    auto completion = std::make_shared<GenericICompletion>([&] { ++completions; });
    rig.controller->ChangeObjectState("no_such_object", 2, 1.5f, completion, true);
    EXPECT_TRUE(rig.JournalWith("state").empty());
    // The state goes into the player's data although no location holds the object and nothing was
    // journalled.
    EXPECT_EQ(rig.player().VistaraState().find("no_such_object")->second.stateId, 2) << "kept for later";
    ASSERT_EQ(rig.delayed.size(), 1u);
    // The completion comes from the delayed callback and not from an animation's end, so a script
    // waiting on a missing object still goes on.
    rig.delayed[0]();
    EXPECT_EQ(completions, 1);
}

TEST_F(FarmStateTest, ChangeObjectStateByNameAlwaysSetsTheFirstLook) {
    rig.Initialize();
    rig.journal.clear();
    // The state name is not looked up: "Repaired" ends as state 0. The null completion shows that
    // a script need not wait for the change.
    rig.controller->ChangeObjectState("fix_benches", "Repaired", 0.5f, nullptr);
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square fix_benches=0 animated"));
}

TEST_F(FarmStateTest, ScriptHelpersWithoutSceneEffects) {
    rig.Initialize();
    int completions = 0;
    // With nothing to animate, the completion fires inside the call, so no delayed work has to be
    // run first.
    rig.controller->RunFixAnimation(std::make_shared<GenericICompletion>([&] { ++completions; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rig.controller->GetLocationByID("Harbor"), rig.locations[1]);
    EXPECT_EQ(rig.controller->GetLocationByID("Nowhere"), nullptr);
    rig.controller->EnableLocationFade("Nowhere", true, false);
    EXPECT_TRUE(rig.Logged("No location Nowhere found on the scene!"));
    CameraLocationObjectSettings spot;
    EXPECT_FALSE(rig.controller->TryGetCameraObject("fix_benches", spot)) << "no scene containers here";
    rig.controller->FadeIn(0.5f);
    rig.controller->SetFadeText("Later");
    // A single FadeIn gives the first two lines, in this order: the fade starts, then the opening
    // screen is disabled.
    EXPECT_THAT(rig.JournalWith("ui"), ElementsAre("ui FadeIn", "ui DisableOpeningScreen", "ui text Later"));
    rig.controller->ButtonPlayClick();
    EXPECT_THAT(rig.JournalWith("PlayGame"), ElementsAre("PlayGame true"));
}

TEST_F(FarmStateTest, TheRollCameraStartWarnsWithoutATaskSpot) {
    rig.Initialize(true);
    // No status was set to completed, so there is no last task to point the camera at and the
    // default location is used.
    EXPECT_TRUE(rig.Logged("there are no completed tasks. Setting default CamLocation"));
    EXPECT_FALSE(rig.controller->LastTaskCameraSpot().has_value());
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(FarmNameSignTest, TheFarmOnScreenTakesTheScenesNameLabel) {
    // Done before the label exists. The label is never handed to the controller by the test; it
    // has to find the farm on its own.
    rig.root->SetActive(false);
    rig.root->SetActive(true);
    auto* label = Engine::GameObject::Create("Label", rig.root)->AddComponent<Engine::UI::TextLabel>();
    auto* text = label->GetGameObject()->AddComponent<FarmChangableText>();
    // The mesh must be set before SetTexReference, which passes this label on to the controller.
    text->_farmTextMesh.Reset(label);
    text->SetTexReference();
    EXPECT_EQ(rig.controller->FarmTextProp(), label);
    EXPECT_EQ(label->Text(), "Venice");
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(FarmStateTest, StoryCommandsReachTheFarmThroughTheStoryInterface) {
    rig.Initialize();
    rig.journal.clear();
    // Calls go through the interface the story scripts use, so this also checks that its methods
    // lead to the controller's own.
    Story::IFarmController& story = *rig.controller;
    int completions = 0;
    story.RunPreparedTask("fix_benches", std::make_shared<GenericICompletion>([&] { ++completions; }), true);
    // Running a prepared task moves its object to state 1 with animation, and the completion has
    // fired by the time the call returns.
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square fix_benches=1 animated"));
    EXPECT_EQ(completions, 1);
    story.SetFadeText("Soon");
    EXPECT_THAT(rig.JournalWith("ui"), ElementsAre("ui text Soon"));
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// The farm template's fakes, with the tween layer their fades run on.
class FakesTest : public FarmStateTest {
protected:
    FakesTest() {
        // The tween layer goes in before the fakes are made and is taken out again in the
        // destructor.
        Engine::EngineTweens::Install(*runtime);
        Engine::GameObject* folder = Engine::GameObject::Create("Fakes", rig.root);
        // Harbor is there twice on purpose, to check which of two fakes with one id is taken.
        for (const char* id : {"Square", "Harbor", "Harbor"}) {
            auto* fake =
                Engine::GameObject::Create(std::string("Fake") + id, folder)->AddComponent<LocationFakeComponent>();
            fake->fakeId = id;
            rig.controller->fakeLocationsList.emplace_back(fake);
        }
    }
    ~FakesTest() override {
        // The rig must go while the tween layer still exists. Left to the base class, it would be
        // destroyed only after Uninstall.
        rigHolder.reset();
        Engine::EngineTweens::Uninstall();
    }
};

TEST_F(FakesTest, TheFakesOfLoadedLocationsAreTakenOnStart) {
    rig.Initialize();
    // Three fakes but two ids. In list order they are Square, Harbor, Harbor, so index 1 is the
    // first Harbor.
    ASSERT_EQ(rig.controller->FakeLocationsDictionary().size(), 2u);
    EXPECT_EQ(rig.controller->FakeLocationsDictionary().at("Harbor").Get(), rig.controller->fakeLocationsList[1].Get())
        << "the first fake of an id wins";
    EXPECT_FALSE(rig.Logged("There is no <b><color=yellow>Square</color></b>"));
    EXPECT_FALSE(rig.Logged("There is no <b><color=yellow>Harbor</color></b>"));
    EXPECT_TRUE(rig.Logged("There is no <b><color=yellow>Palace</color></b>"));
    EXPECT_TRUE(rig.controller->InitializeFakeFolder());
    EXPECT_EQ(rig.controller->FakeTransform()->Name(), "Fakes");
}

TEST_F(FakesTest, UpdatingTheFakeOfAnUnknownLocationWarns) {
    rig.Initialize();
    rig.controller->UpdateFake("Nowhere");
    // The double spaces are part of the logged text and have to match.
    EXPECT_TRUE(rig.Logged("No location  Nowhere  fake found on the scene"));
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(FarmStateTest, AControllerNotGivenItsServicesLetsScriptsGoOn) {
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<FarmController>();
    int completions = 0;
    auto completion = std::make_shared<GenericICompletion>([&] { ++completions; });
    bare->RunPreparedTask("fix_benches", completion, true);
    bare->ChangeObjectState("fix_benches", 1, 0.5f, completion, true);
    // Both operations complete at once here, one count each, with nothing queued; otherwise a
    // script waiting on them would hang.
    EXPECT_EQ(completions, 2);
    // These calls have no expectations of their own: they only have to return without services.
    bare->ContinueVistara();
    bare->SetCompleted();
    bare->Initialize(rig.loadResult, true);
    EXPECT_FALSE(bare->CommitChoiceSelection(ChoiceInfo{}, nullptr, false));
    // The object was created without a parent, so it does not go away with the rig's root and is
    // destroyed here.
    Engine::Object::DestroyImmediate(bare->GetGameObject());
}

} // namespace
} // namespace Corvella::Tillora::Testing
