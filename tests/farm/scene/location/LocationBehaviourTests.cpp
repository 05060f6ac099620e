/*
 * Drives locations through the fake scene services and reads the results back from their task
 * containers, overlay sprites and skeletons. A state change enters at the location and is handed
 * to its main and fake containers, while a fade starts at one location and travels along its
 * dependencies by id, turning round at each step. Time passes only when a test runs frames, so a
 * value read straight after a call shows what happened at once, and one read after a run shows
 * where an animation ended. Several tests build on the state left by their earlier steps, so the
 * order of the blocks matters.
 */
#include "SceneTestSupport.h"

#include "farm/scene/location/FarmSceneText.h"
#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
using Engine::LogType;

class LocationTest : public SceneTest {
protected:
    // A location with a faded overlay sprite (for the fade rules) and one task object.
    LocationBehaviour* Overlaid(const std::string& id, Engine::SpriteRenderer** overlay = nullptr) {
        // The location registers itself in the scene's list here, which is what lets another
        // location's dependency find it by id.
        LocationBehaviour* location = Location(id);
        auto* part = GameObject::Create(id + " overlay", location->GetGameObject());
        auto* sprite = part->AddComponent<Engine::SpriteRenderer>();
        auto* fadable = part->AddComponent<Fadable>();
        fadable->spriteRenderer.Reset(sprite);
        location->_fadables.emplace_back(fadable);
        // The camera is ignored by a location without levels, so the zoom test would see no fade
        // at all if this stayed off.
        location->_hasLevels = true;
        if (overlay != nullptr) {
            *overlay = sprite;
        }
        return location;
    }
};

TEST_F(LocationTest, StatesReachMainAndFakeObjectsAndTheCallbackGoesWhereTheSpecialCasesSay) {
    LocationBehaviour* square = Location("Square");
    DefaultTaskContainer* fountain = Container("Fountain", "clean_fountain", 4, square->GetGameObject());
    DefaultTaskContainer* basin = Container("Basin", "clean_fountain", 4, square->GetGameObject());
    DefaultTaskContainer* copy = Container("Fountain copy", "clean_fountain", 4, square->GetGameObject());
    DefaultTaskContainer* boatA = Container("Boat A", "paint_boats", 3, square->GetGameObject());
    DefaultTaskContainer* boatB = Container("Boat B", "paint_boats", 3, square->GetGameObject());
    // The empty entry sits between two matching objects on purpose: the basin gets its state only
    // if the walk steps over the gap instead of stopping there.
    square->_taskContainers = {Engine::ObjectPtr<DefaultTaskContainer>(fountain),
                               Engine::ObjectPtr<DefaultTaskContainer>(),
                               Engine::ObjectPtr<DefaultTaskContainer>(basin)};
    square->_fakeTasks = {Engine::ObjectPtr<DefaultTaskContainer>(copy), Engine::ObjectPtr<DefaultTaskContainer>(boatA),
                          Engine::ObjectPtr<DefaultTaskContainer>(boatB)};

    // At once: main and fake objects, the callback told whether anything matched or not.
    auto told = std::make_shared<CountingCompletion>();
    // Without animation the callback is told once per call and not once per object. Three
    // containers match here and none matches "orchard", yet the two calls bring the count to
    // exactly 2.
    square->SetState(StateData("clean_fountain", 2), false, false, told, -1);
    EXPECT_EQ(fountain->CurStateIndex(), 2);
    EXPECT_EQ(basin->CurStateIndex(), 2);
    EXPECT_EQ(copy->CurStateIndex(), 2);
    square->SetState(StateData("orchard", 1), false, false, told, -1);
    EXPECT_EQ(told->count, 2);

    // Two main objects each take the callback; only fakes: the first fake only; nothing: at once.
    auto main = std::make_shared<CountingCompletion>();
    // The half second is the animation's duration. Nothing may be told before it has passed, which
    // is why the count is read once before time runs and once after 0.6 s.
    square->SetState(StateData("clean_fountain", 3), true, false, main, 0.5f);
    EXPECT_EQ(main->count, 0);
    RunFor(0.6);
    EXPECT_EQ(main->count, 4) << "both main objects notify (twice each); the fake one gets none";
    EXPECT_EQ(copy->CurStateIndex(), 3);

    auto fakes = std::make_shared<CountingCompletion>();
    // No main object carries this task, so the callback falls to the fakes. Boat A takes it and
    // tells it twice, at its end and as the animation goes; Boat B still changes its state but
    // tells nobody.
    square->SetState(StateData("paint_boats", 1), true, false, fakes, 0.5f);
    RunFor(0.6);
    EXPECT_EQ(fakes->count, 2) << "only the first fake object notifies";
    EXPECT_EQ(boatB->CurStateIndex(), 1);

    auto nothing = std::make_shared<CountingCompletion>();
    // No animation will run that could tell the callback later, so a caller waiting on it would
    // wait forever if it were not told inside this call.
    square->SetState(StateData("orchard", 1), true, false, nothing, 0.5f);
    EXPECT_EQ(nothing->count, 1) << "told at once when nothing matches";

    // A location effect's set, and the non-animated set that leaves fakes alone.
    square->SetState(1, "clean_fountain");
    EXPECT_EQ(copy->CurStateIndex(), 1);
    // The fountain drops to 0 while its copy stays at the 1 set just before. The two may differ
    // after this call, until the fakes are set again.
    square->SetStateNonAnimated(StateData("clean_fountain", 0));
    EXPECT_EQ(fountain->CurStateIndex(), 0);
    EXPECT_EQ(copy->CurStateIndex(), 1);
    // The fakes take their state from the saved one. Boat A stood at 1 after the animated change
    // and moves to 2; the fountain is a main object and keeps its 0.
    scene->saved["paint_boats"] = StateData("paint_boats", 2);
    square->UpdateFakeTasksState();
    EXPECT_EQ(boatA->CurStateIndex(), 2);
    EXPECT_EQ(fountain->CurStateIndex(), 0);
}

TEST_F(LocationTest, QueriesSkipEmptyEntriesAndGetTaskIdsDropsThem) {
    LocationBehaviour* harbor = Location("Harbor");
    DefaultTaskContainer* pier = Container("Pier", "repair_pier", 2, harbor->GetGameObject());
    DefaultTaskContainer* boats = Container("Boats", "paint_boats", 3, harbor->GetGameObject());
    boats->_animationDuration = 3;
    // The empty entry comes first, so a search for either task has to pass it before it finds
    // anything.
    harbor->_taskContainers = {Engine::ObjectPtr<DefaultTaskContainer>(), Engine::ObjectPtr<DefaultTaskContainer>(pier),
                               Engine::ObjectPtr<DefaultTaskContainer>(boats)};
    EXPECT_TRUE(harbor->ContainsItem("paint_boats"));
    // Counted before the next query runs, so the single error belongs to the one search above.
    EXPECT_EQ(CountLog(LogType::Error, "Task is null at Harbor Location"), 1u);
    EXPECT_FALSE(harbor->ContainsItem("repair_gate"));
    boats->SetState(2, false);
    EXPECT_EQ(harbor->GetTaskState("paint_boats"), 2);
    // An unknown task answers 0, the same as a known task still in its first state. Code that must
    // tell the two apart has to ask ContainsItem first.
    EXPECT_EQ(harbor->GetTaskState("repair_gate"), 0);
    EXPECT_EQ(harbor->GetTasksAmount("paint_boats"), 3);
    EXPECT_FLOAT_EQ(harbor->GetAnimDuration("paint_boats"), 3);
    // This query also changes the location: the empty entry is removed for good and the list
    // shrinks from three to two. The checks that need the gap therefore come before it.
    EXPECT_EQ(harbor->GetTaskIDs(), (std::vector<std::string>{"repair_pier", "paint_boats"}));
    EXPECT_EQ(harbor->TaskContainers().size(), 2u);
    // The pier has two states, so 1 is its last index and the highest it can reach.
    harbor->FixAllStates();
    EXPECT_EQ(pier->CurStateIndex(), 1);
    // A negative index ends at the first state instead of being refused.
    harbor->SetAllStates(-3);
    EXPECT_EQ(boats->CurStateIndex(), 0);
    harbor->SetAllStates(2);
    // The reset takes effect in a later frame, so code that reads the states right after this call
    // still gets the old ones: 2 here, and 0 after one frame.
    harbor->ResetAllStates();
    EXPECT_EQ(boats->CurStateIndex(), 2) << "reset waits a frame";
    Frame(0.02f);
    EXPECT_EQ(boats->CurStateIndex(), 0);
}

TEST_F(LocationTest, ZoomFadesInsideTheDefaultBandOnlyAtExactlyItsValue) {
    Engine::SpriteRenderer* overlay = nullptr;
    LocationBehaviour* palace = Overlaid("Palace", &overlay);
    // Zoom 1.0 lies outside the band and would fade the overlay if auto fade were on, as 2.1 does
    // below.
    palace->OnCamZomChange(1.0f);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1) << "no zoom fading before progress reaches it";
    palace->SetAutoFadeEnabled(true);
    struct Case {
        float zoom;
        bool faded;
    };
    // The values alternate around 2.2 so that both directions are run: 2.1 fades out, 2.2 brings
    // the overlay back, 2.3 fades it again, and 8.0 leaves it faded.
    for (const Case c : {Case{2.1f, true}, Case{2.2f, false}, Case{2.3f, true}, Case{8.0f, true}}) {
        palace->OnCamZomChange(c.zoom);
        // The alpha moves over time, and 0.55 s is long enough for it to arrive at its end value
        // before it is compared.
        RunFor(0.55);
        EXPECT_EQ(palace->IsFaded(), c.faded) << c.zoom;
        EXPECT_NEAR(overlay->Alpha(), c.faded ? 0.0f : 1.0f, 1e-6) << c.zoom;
    }
    // The last zoom, 8.0, left the palace faded, and 2.2 would have brought it back in the loop
    // above. Still being faded shows that the call did nothing.
    palace->_hasLevels = false;
    palace->OnCamZomChange(2.2f);
    EXPECT_TRUE(palace->IsFaded()) << "a location without levels ignores the camera";
}

TEST_F(LocationTest, ProgressionTurnsFadingOnByOrderOrByItsTask) {
    // The order numbers decide when no task is named. Seen from Harbor with 2, a current location
    // of Palace with 3 is later and turns fading on, while Square with 1 is earlier and leaves it
    // off.
    scene->AddData("Square", 1);
    scene->AddData("Harbor", 2);
    scene->AddData("Palace", 3);
    LocationBehaviour* square = Overlaid("Square");
    LocationBehaviour* harbor = Overlaid("Harbor");
    LocationBehaviour* palace = Overlaid("Palace");
    struct Case {
        const char* current;
        float fadeMin;
        const char* taskToStart;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"Harbor", 2.2f, "", false},            // the current location itself: not with a non-zero band start
        {"Harbor", 0.0f, "", true},             // ... but with 0
        {"Palace", 2.2f, "", true},             // a later location
        {"Square", 0.0f, "", false},            // an earlier one
        {"Palace", 2.2f, "paint_boats", false}, // its task not completed yet
        {"Square", 2.2f, "repair_pier", true},  // the task wins over the order
    };
    // The same harbor is used throughout, so each case starts from the answer of the one before. A
    // result that was merely left over would show at the next row that expects the opposite.
    for (const Case& c : cases) {
        scene->currentLocation = c.current;
        harbor->_fadeZoomLevelMin = c.fadeMin;
        harbor->_taskToStartFade = c.taskToStart;
        scene->completed = {"repair_pier"};
        // Taken afresh for each case, because the counter keeps growing. The camera is asked to
        // repeat its events even when fading ends up off, so the overlay can follow the new
        // setting at the present zoom.
        const int events = scene->cameraEvents;
        harbor->UpdateLocationFadeDueToProgression();
        EXPECT_EQ(harbor->FadeEnabled(), c.enabled) << c.current << " " << c.fadeMin << " " << c.taskToStart;
        EXPECT_EQ(scene->cameraEvents, events + 1) << "the camera raises its events again";
    }
    scene->currentLocation = "Orchard";
    // The last case left fading on, and its completed task "repair_pier" is still set on the
    // harbor. Switched off first, it would come on again if the update went on without knowing the
    // current location.
    harbor->SetAutoFadeEnabled(false);
    harbor->UpdateLocationFadeDueToProgression();
    EXPECT_FALSE(harbor->FadeEnabled()) << "a current location not in the scene changes nothing";
    // Palace is known and later than Harbor, so it is the missing data of the harbor itself that
    // stops the update here.
    scene->data.erase("Harbor");
    scene->currentLocation = "Palace";
    harbor->UpdateLocationFadeDueToProgression();
    EXPECT_FALSE(harbor->FadeEnabled()) << "without its data a location is left alone";
    (void)square;
    (void)palace;
}

TEST_F(LocationTest, DependenciesShowTheOppositeAndACycleIsReportedInsteadOfFollowed) {
    Engine::SpriteRenderer *a = nullptr, *b = nullptr, *c = nullptr;
    LocationBehaviour* gate = Overlaid("Gate", &a);
    LocationBehaviour* garden = Overlaid("Garden", &b);
    LocationBehaviour* terrace = Overlaid("Terrace", &c);
    // "Nowhere" has no location in the scene. The fade has to pass over such an id without failing
    // or logging a setup error.
    gate->_locationDependencies = {"Garden", "Nowhere"};
    garden->_locationDependencies = {"Terrace"};
    // Gate is faded, so Garden is shown, so Terrace is faded again. The animation asked for
    // applies to the gate alone: the terrace's overlay is at 0 before any frame has run, while the
    // gate's needs the 0.55 s below.
    gate->FadeVisual(true, true);
    EXPECT_FLOAT_EQ(b->Alpha(), 1);
    EXPECT_FLOAT_EQ(c->Alpha(), 0) << "the dependency's dependency shows the opposite again, at once";
    EXPECT_FALSE(garden->IsFaded());
    EXPECT_TRUE(terrace->IsFaded());
    RunFor(0.55);
    EXPECT_NEAR(a->Alpha(), 0, 1e-6);

    // This closes the ring Gate, Garden, Terrace, Gate. Showing the gate fades the garden and
    // shows the terrace, which would then fade the gate and start round again without end. The
    // last link is reported and not followed, so the gate stays shown.
    terrace->_locationDependencies = {"Gate"};
    gate->FadeVisual(false, false);
    EXPECT_EQ(CountLog(LogType::Error, "[LOCATION SETUP]"), 1u);
    EXPECT_TRUE(log->Contains(LogType::Error, "Terrace depends on Gate"));
    EXPECT_FALSE(gate->IsFaded()) << "the location that started keeps its own fade";
    EXPECT_TRUE(garden->IsFaded());
    EXPECT_FALSE(terrace->IsFaded());

    // The garden no longer leads to the terrace, so the old ring is out of play. The total of 2
    // includes the report from before, since the log is not emptied in between.
    garden->_locationDependencies = {"Garden"};
    garden->FadeVisual(true, false);
    EXPECT_EQ(CountLog(LogType::Error, "[LOCATION SETUP]"), 2u) << "a location depending on itself";
}

// Two locations depending on a third (a diamond) is no cycle: the third is faded once and nothing is logged.
TEST_F(LocationTest, ALocationReachedByTwoDependenciesIsFadedOnceWithoutACycleReport) {
    Engine::SpriteRenderer* roof = nullptr;
    LocationBehaviour* gate = Overlaid("Gate");
    LocationBehaviour* garden = Overlaid("Garden");
    LocationBehaviour* terrace = Overlaid("Terrace");
    LocationBehaviour* tower = Overlaid("Tower", &roof);
    // Both ways to the tower have two steps, so both ask for the same thing: gate faded, garden
    // and terrace shown, tower faded. Meeting the tower a second time must not be taken for a
    // ring, which would need a way back to a location still being followed.
    gate->_locationDependencies = {"Garden", "Terrace"};
    garden->_locationDependencies = {"Tower"};
    terrace->_locationDependencies = {"Tower"};
    gate->FadeVisual(true, false);
    EXPECT_EQ(CountLog(LogType::Error, "[LOCATION SETUP]"), 0u);
    EXPECT_FALSE(garden->IsFaded());
    EXPECT_FALSE(terrace->IsFaded());
    EXPECT_TRUE(tower->IsFaded());
    EXPECT_FLOAT_EQ(roof->Alpha(), 0);
}

TEST_F(LocationTest, SkeletonsRebuildOnlyWhileSeenAndStopFourFramesAfterStartWhenUnseen) {
    LocationBehaviour* harbor = Location("Harbor");
    auto* skeleton =
        GameObject::Create("gull", harbor->GetGameObject())->AddComponent<Engine::SkeletonAnimationComponent>();
    harbor->_skeletonRenderers.emplace_back(skeleton);
    auto* water = GameObject::Create("water", harbor->GetGameObject())->AddComponent<Engine::SpriteRenderer>();
    harbor->_spriteRenderers.emplace_back(water);
    std::vector<bool> told;
    harbor->SetLocationBecameVisibleAction([&told](bool visible) { told.push_back(visible); });

    // Three frames are still before the start check and five are past it, so the pair of reads
    // brackets the fourth frame. No camera exists yet, so the water sprite counts as unseen.
    Frames(3, 0.02f);
    EXPECT_TRUE(skeleton->Skeleton().LateUpdateEnabled());
    Frames(2, 0.02f);
    EXPECT_FALSE(skeleton->Skeleton().LateUpdateEnabled()) << "nothing of the location seen by the fourth frame";

    // The two notices raise the counter to 2. It takes as many invisible notices to bring it back
    // to 0, and the skeleton keeps rebuilding until then.
    harbor->OnPlayEffectBecameVisible();
    harbor->OnPlayEffectBecameVisible();
    EXPECT_TRUE(skeleton->Skeleton().LateUpdateEnabled());
    harbor->OnPlayEffectBecameInvisible();
    EXPECT_EQ(harbor->VisibleSkeletonRenderersCounter(), 1);
    EXPECT_TRUE(skeleton->Skeleton().LateUpdateEnabled()) << "one skeleton is still seen";
    // A skeleton being seen does not make the location itself count as visible; the two answers
    // are kept apart.
    EXPECT_FALSE(harbor->IsVisible());
    harbor->OnPlayEffectBecameInvisible();
    EXPECT_FALSE(skeleton->Skeleton().LateUpdateEnabled());
    // The action hears about the change from none to one and from one to none, not about the steps
    // between. The stop at the start check did not call it either, or the list would begin with
    // false.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // A seen sprite keeps the skeletons running after the start check.
    LocationBehaviour* square = Location("Square");
    auto* fountain = GameObject::Create("fountain", square->GetGameObject())->AddComponent<Engine::SpriteRenderer>();
    square->_spriteRenderers.emplace_back(fountain);
    auto* pigeon =
        GameObject::Create("pigeon", square->GetGameObject())->AddComponent<Engine::SkeletonAnimationComponent>();
    square->_skeletonRenderers.emplace_back(pigeon);
    // The camera is created this late because the first half needs a scene in which nothing is
    // seen. From z -10 it has the fountain at the origin in view.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetMain(true);
    // Six frames go past the fourth, where the check would have stopped the pigeon had the
    // fountain not been seen.
    Frames(6, 0.02f);
    EXPECT_TRUE(pigeon->Skeleton().LateUpdateEnabled());
}

TEST_F(LocationTest, TheFarmInViewAsText) {
    LocationBehaviour* square = Location("Square");
    DefaultTaskContainer* fountain = Container("Fountain", "clean_fountain", 3, square->GetGameObject());
    DefaultTaskContainer* benches = Container("Benches", "fix_benches", 2, square->GetGameObject());
    square->_taskContainers = {Engine::ObjectPtr<DefaultTaskContainer>(fountain),
                               Engine::ObjectPtr<DefaultTaskContainer>(benches)};
    // State 2 is the last of three, so the fountain counts as done. The benches are never given a
    // state, which makes the total 1 of 2.
    fountain->SetState(2, false);
    LocationBehaviour* harbor = Location("Harbor");
    FarmSceneTextSource source;
    source.locations = {square, harbor};
    // An empty name makes the text fall back to the location's id, as it does for Harbor.
    source.displayName = [](const std::string& id) {
        return id == "Square" ? std::string("Town square") : std::string();
    };
    // The fountain's line is the label of its current state object. The benches have no current
    // state, so their line is made of the task id and a question mark.
    EXPECT_EQ(FarmSceneLines(source),
              (std::vector<std::string>{"Town square (1/2)", "  Fountain: 2", "  fix_benches: ?", "Harbor (0/0)"}));
    // Once given, this answer replaces the reading of states. The benches are now done and the
    // fountain is not, so the sum is 1 again; adding both sources would give 2.
    source.isTaskDone = [](const std::string& task) { return task == "fix_benches"; };
    EXPECT_EQ(FarmSceneLines(source).front(), "Town square (1/2)");
}

} // namespace
} // namespace Corvella::Tillora::Testing
