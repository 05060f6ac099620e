/*
 * Checks which callbacks a behaviour gets, in what order and in which frame. Recorder components
 * write each callback into the journal, a test changes something or runs a frame, and Take hands
 * over the lines written since the last look. The meddling behaviours act from inside a callback,
 * destroying objects or running a frame while the engine is still walking its list, to show that
 * the walk survives it. Woken and enabled happen at once when an object is active, Start waits for
 * the next frame, and the memory of destroyed objects lasts until a frame ends.
 */
#include "EngineTestSupport.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Corvella::Engine::Testing {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
protected:
    // Empties the journal as it reads it, so each expectation covers only the step since the last
    // call. A call whose result is ignored throws away the lines of the setup.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, AddedToActiveObject_WakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&journal, "r");
    // Both callbacks come from within AddComponent, before any frame; Start is held back until the
    // frame's start pass.
    EXPECT_THAT(Take(), ElementsAre("r:Awake", "r:OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r:Start", "r:Update", "r:LateUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r:Update", "r:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObject_WakesOnlyWhenItFirstBecomesActive) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(&journal, "c");
    Frame();
    // Neither being added nor a whole frame wakes a behaviour below an inactive object.
    EXPECT_THAT(Take(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c:Awake", "c:OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("c:Start", "c:Update", "c:LateUpdate"));

    // Start and Awake are already behind the child, so from here on only the enabling and
    // disabling may repeat.
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c:OnDisable"));
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    parent->SetActive(true);
    Frame();
    // No second Awake or Start.
    EXPECT_THAT(Take(), ElementsAre("c:OnEnable", "c:Update", "c:LateUpdate"));
}

// A change of activity reaches exactly the objects whose activity in the hierarchy changes, in tree order:
// objects below an inactive one, and objects switched off themselves, hear nothing when an ancestor changes.
TEST_F(LifecycleTest, ActivityChanges_ReachOnlyTheObjectsWhoseActivityChanges_InTreeOrder) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>(&journal, "root");
    auto* left = GameObject::Create("left", root);
    left->AddComponent<Recorder>(&journal, "left");
    auto* leftChild = GameObject::Create("leftChild", left);
    leftChild->AddComponent<Recorder>(&journal, "leftChild");
    auto* off = GameObject::Create("off", root);
    off->AddComponent<Recorder>(&journal, "off");
    auto* belowOff = GameObject::Create("belowOff", off);
    belowOff->AddComponent<Recorder>(&journal, "belowOff");
    auto* right = GameObject::Create("right", root);
    right->AddComponent<Recorder>(&journal, "right");
    off->SetActive(false);
    Take();

    // Switching an object under an inactive one on and off changes nothing in the hierarchy.
    belowOff->SetActive(false);
    // The object's own flag is back on, yet it stays inactive because off above it is still
    // switched off.
    belowOff->SetActive(true);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(belowOff->ActiveInHierarchy());

    root->SetActive(false);
    // Missing here are off and belowOff: both were already inactive, so nothing changed for them.
    EXPECT_THAT(Take(), ElementsAre("root:OnDisable", "left:OnDisable", "leftChild:OnDisable", "right:OnDisable"));
    // Switching an inactive object's own flag while its parent is off reaches nobody either.
    off->SetActive(true);
    EXPECT_THAT(Take(), IsEmpty());
    root->SetActive(true);
    // Because off had its own flag switched on while root was inactive, it and belowOff now come
    // up with the rest, each parent before its children and siblings in order.
    EXPECT_THAT(Take(), ElementsAre("root:OnEnable", "left:OnEnable", "leftChild:OnEnable", "off:OnEnable",
                                    "belowOff:OnEnable", "right:OnEnable"));
    for (GameObject* go : {root, left, leftChild, off, belowOff, right}) {
        EXPECT_TRUE(go->ActiveInHierarchy()) << go->Name();
    }
}

// Switches off a later object of the same pass from its OnDisable: destroying it (or one of its components), or
// running a whole frame (whose end releases the memory of destroyed objects) while the pass still holds that
// object's behaviours.
class DisableMeddler : public Behaviour {
public:
    DisableMeddler(Journal* journal, Object* victim, EngineRuntime* runtimeToRun)
        : journal_(journal), victim_(victim), runtime_(runtimeToRun) {}

protected:
    void OnDisable() override {
        journal_->push_back("meddler:OnDisable");
        // The pointer is emptied before it is used. The meddler can be disabled a second time,
        // when its reactivated root is destroyed, and by then the victim's memory may be gone.
        if (Object* victim = std::exchange(victim_, nullptr)) {
            Object::DestroyImmediate(victim);
        }
        // Unlike the victim, the runtime is kept, so each further OnDisable runs another frame.
        if (runtime_ != nullptr) {
            runtime_->RunFrame(0.1f);
        }
    }

private:
    Journal* journal_;
    Object* victim_;
    EngineRuntime* runtime_;
};

TEST_F(LifecycleTest, ABehaviourDestroyedByAnEarlierOneOfTheSamePassIsToldOnlyOfItsDestruction) {
    for (const bool runAFrame : {false, true}) {
        SCOPED_TRACE(runAFrame ? "with a frame run inside the callback" : "destroyed only");
        auto* root = GameObject::Create("root");
        auto* first = GameObject::Create("first", root);
        auto* second = GameObject::Create("second", root);
        auto* secondChild = GameObject::Create("secondChild", second);
        // The meddler sits on first, which comes before second in the tree, so it acts while
        // second, secondChild and third are still waiting for their turn.
        first->AddComponent<DisableMeddler>(&journal, second, runAFrame ? runtime.get() : nullptr);
        second->AddComponent<Recorder>(&journal, "second");
        secondChild->AddComponent<Recorder>(&journal, "secondChild");
        auto* third = GameObject::Create("third", root);
        third->AddComponent<Recorder>(&journal, "third");
        // Brings every Start behind the test, so that no Start line can turn up in a frame run
        // inside the callback.
        Frame();
        Take();

        root->SetActive(false);
        // The lines of second and secondChild come from DestroyImmediate inside the meddler's
        // callback, and the outer pass must not repeat them. With the inner frame the list stays
        // the same, so third, still waiting for its OnDisable, already counts as inactive and gets
        // no Update.
        EXPECT_THAT(Take(), ElementsAre("meddler:OnDisable", "second:OnDisable", "secondChild:OnDisable",
                                        "second:OnDestroy", "secondChild:OnDestroy", "third:OnDisable"));
        EXPECT_EQ(root->FindChild("second"), nullptr);
        // Clears the tree away before the second round, which builds objects with the same names.
        Object::DestroyImmediate(root);
        Frame();
        Take();
    }
}

// Removes a later behaviour of the same pass from its OnEnable.
class EnableMeddler : public Behaviour {
public:
    EnableMeddler(Journal* journal, Object* victim) : journal_(journal), victim_(victim) {}

protected:
    void OnEnable() override {
        journal_->push_back("meddler:OnEnable");
        // Taking the pointer out first keeps a later OnEnable from destroying the same victim
        // again.
        if (Object* victim = std::exchange(victim_, nullptr)) {
            Object::DestroyImmediate(victim);
        }
    }

private:
    Journal* journal_;
    Object* victim_;
};

TEST_F(LifecycleTest, ABehaviourRemovedByAnEarlierOneOfTheSamePassIsNeverWokenOrEnabled) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    auto* first = GameObject::Create("first", root);
    auto* second = GameObject::Create("second", root);
    auto* removed = second->AddComponent<Recorder>(&journal, "removed");
    second->AddComponent<Recorder>(&journal, "kept");
    // Added last, yet it acts first: the pass follows the tree and not the order in which
    // components were added.
    first->AddComponent<EnableMeddler>(&journal, removed);

    root->SetActive(true);
    // The removed behaviour leaves no line at all, not even OnDestroy, since it never woke. The
    // order also shows that one behaviour is woken and enabled before the next one wakes:
    // kept:Awake comes after meddler:OnEnable.
    EXPECT_THAT(Take(), ElementsAre("meddler:OnEnable", "kept:Awake", "kept:OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("kept:Start", "kept:Update", "kept:LateUpdate"));
}

TEST_F(LifecycleTest, ABehaviourRemovedByAnEarlierOneOfTheSamePassIsToldOnlyOfItsRemoval) {
    for (const bool runAFrame : {false, true}) {
        SCOPED_TRACE(runAFrame ? "with a frame run inside the callback" : "removed only");
        auto* root = GameObject::Create("root");
        auto* first = GameObject::Create("first", root);
        auto* second = GameObject::Create("second", root);
        auto* removed = second->AddComponent<Recorder>(&journal, "removed");
        second->AddComponent<Recorder>(&journal, "kept");
        // The victim is a single component here, so its object and the other component on it have
        // to go on as before.
        first->AddComponent<DisableMeddler>(&journal, removed, runAFrame ? runtime.get() : nullptr);
        Frame();
        Take();

        root->SetActive(false);
        // Kept is still told of the switch, after its neighbour was removed in the middle of the
        // pass. It gets no Update from the inner frame.
        EXPECT_THAT(Take(),
                    ElementsAre("meddler:OnDisable", "removed:OnDisable", "removed:OnDestroy", "kept:OnDisable"));
        EXPECT_EQ(second->ComponentCount(), 2u) << "the transform and the kept behaviour";
        root->SetActive(true);
        // The meddler came back on as well, but it has no OnEnable of its own to write a line.
        EXPECT_THAT(Take(), ElementsAre("kept:OnEnable"));
        Object::DestroyImmediate(root);
        Frame();
        Take();
    }
}

// Hears the move of its tree to another parent; the first one heard may destroy a victim (an object or a
// behaviour of the moved tree) and run a whole frame, whose end releases the memory of destroyed objects.
class ParentChangeListener : public Behaviour {
public:
    ParentChangeListener(Journal* journal, std::string tag, Object* victim = nullptr,
                         EngineRuntime* runtimeToRun = nullptr)
        : journal_(journal), tag_(std::move(tag)), victim_(victim), runtime_(runtimeToRun) {}

protected:
    void OnTransformParentChanged() override {
        journal_->push_back(tag_ + ":OnTransformParentChanged");
        // Both pointers are used up by the first move heard, so a later one only writes its line.
        if (Object* victim = std::exchange(victim_, nullptr)) {
            Object::DestroyImmediate(victim);
        }
        if (EngineRuntime* runtimeToRun = std::exchange(runtime_, nullptr)) {
            runtimeToRun->RunFrame(0.1f);
        }
    }

private:
    Journal* journal_;
    std::string tag_;
    Object* victim_;
    EngineRuntime* runtime_;
};

// A move to another parent reaches every active, enabled behaviour of the moved tree in tree order, and skips one
// that an earlier listener of the same move destroyed, also when that listener ran a frame meanwhile.
TEST_F(LifecycleTest, AMoveToAnotherParentReachesTheMovedTreesBehavioursButNotOneDestroyedMeanwhile) {
    // One way of disturbing the move, with the tags that should still be heard, in order.
    struct Case {
        const char* name;
        bool destroyObject;
        bool runAFrame;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"nothing destroyed", false, false, {"top", "child", "sibling"}},
        {"a child object destroyed", true, false, {"top", "sibling"}},
        {"a child object destroyed and a frame run", true, true, {"top", "sibling"}},
        {"a behaviour destroyed and a frame run", false, true, {"top", "sibling"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = GameObject::Create("from");
        auto* to = GameObject::Create("to");
        auto* moved = GameObject::Create("moved", from);
        auto* child = GameObject::Create("child", moved);
        auto* sibling = GameObject::Create("sibling", moved);
        auto* off = GameObject::Create("off", moved);
        off->SetActive(false);
        // This listener sits on an inactive object, so "off" is missing from every list of
        // expected tags.
        off->AddComponent<ParentChangeListener>(&journal, "off");
        auto* childListener = child->AddComponent<ParentChangeListener>(&journal, "child");
        sibling->AddComponent<ParentChangeListener>(&journal, "sibling");
        // A frame is run only together with a destruction. With destroyObject false and runAFrame
        // true the victim is the child's listener; with both false there is none.
        const bool destroys = c.destroyObject || c.runAFrame;
        Object* victim = !destroys ? nullptr : c.destroyObject ? static_cast<Object*>(child) : childListener;
        // Its object is the root of the moved tree, so this listener is heard first although it
        // was added last.
        moved->AddComponent<ParentChangeListener>(&journal, "top", victim, c.runAFrame ? runtime.get() : nullptr);
        Take();

        moved->SetParent(to, false);
        std::vector<std::string> heard;
        for (const std::string& line : Take()) {
            // Keeps the part before the colon: "top:OnTransformParentChanged" becomes "top".
            heard.push_back(line.substr(0, line.find(':')));
        }
        EXPECT_EQ(heard, c.heard);
        // By now the moved tree hangs under to, so both objects have to be destroyed to leave
        // nothing for the next case.
        Object::DestroyImmediate(from);
        Object::DestroyImmediate(to);
        Frame();
        Take();
    }
}

// A routine of an object stops when an ancestor switches off, and an object that stays inactive keeps nothing
// running when the ancestor goes on and off again.
TEST_F(LifecycleTest, ActivityChanges_StopTheRoutinesOfObjectsThatGoInactive) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* runner = child->AddComponent<Recorder>(&journal, "runner");
    int steps = 0;
    // The routine never ends by itself, so only the engine can stop it. It counts through a
    // reference, which means steps has to outlive it.
    auto forever = [&steps]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    runner->StartCoroutine(forever);
    Frame();
    // The count so far is remembered instead of being compared with a fixed number, so the test
    // does not depend on how many steps the first frame allows.
    const int running = steps;
    EXPECT_GT(running, 0);
    root->SetActive(false);
    Frame();
    Frame();
    // Two frames without a step show that the routine is not merely one frame late.
    EXPECT_EQ(steps, running);
    root->SetActive(true);
    Frame();
    EXPECT_EQ(steps, running) << "a stopped routine does not come back with its object";
    // The routine is gone from the runtime's list too, not just paused.
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(LifecycleTest, DisabledComponent_IsAwokenButNotEnabledUntilSwitchedOn) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal, "r");
    // Switched off before the object was ever active, so waking and enabling can be seen apart:
    // activation brings Awake alone.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("r:Awake"));
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(r->IsActiveAndEnabled());

    r->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("r:OnEnable"));
    Frame();
    // The missed frame does not count as a start: Start comes on the first frame after the
    // behaviour is enabled.
    EXPECT_THAT(Take(), ElementsAre("r:Start", "r:Update", "r:LateUpdate"));
    r->SetEnabled(false);
    // The second call changes nothing, so only one OnDisable is written.
    r->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("r:OnDisable"));
}

TEST_F(LifecycleTest, Destroy_WaitsForTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&journal, "r");
    Frame();
    Take();
    ObjectPtr<GameObject> weakObject(go);
    ObjectPtr<Recorder> weakComponent(r);

    // The token is taken out now because the behaviour itself may not be touched after the frame,
    // while the token can still be asked.
    const auto token = r->DestroyCancellationToken();
    Object::Destroy(go);
    EXPECT_TRUE(weakObject);
    EXPECT_FALSE(token.IsCancellationRequested());
    Frame();
    // The object marked for destruction still lives through the whole frame; its end comes after
    // LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(weakObject);
    EXPECT_FALSE(weakComponent);
    EXPECT_EQ(runtime->BehaviourCount(), 0u);
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyImmediate_EndsAtOnceChildrenIncluded) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Take();
    ObjectPtr<GameObject> weakChild(child);

    // Fetched while the child is still alive; the pointer stays readable until the Frame further
    // down.
    auto* childRecorder = child->GetComponent<Recorder>();
    Object::DestroyImmediate(parent);
    // The whole tree is disabled first and only then destroyed, so a parent's OnDestroy runs when
    // its children are already disabled.
    EXPECT_THAT(Take(), ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"));
    // Asked for only after the end: already cancelled (the memory lives until the end of the frame).
    EXPECT_TRUE(childRecorder->DestroyCancellationToken().IsCancellationRequested());
    // A destroyed object takes no new parts: they would outlive it unseen.
    EXPECT_THROW(parent->AddComponent<Recorder>(&journal, "late"), InvalidOperationException);
    EXPECT_THROW(GameObject::Create("orphan", child), ArgumentException);
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(weakChild);
    // The refused orphan must not have been left behind as a root object either.
    EXPECT_TRUE(runtime->RootObjects().empty());
}

TEST_F(LifecycleTest, DestroyedComponent_LeavesItsObjectRunning) {
    auto* go = GameObject::Create("a");
    auto* first = go->AddComponent<Recorder>(&journal, "1");
    go->AddComponent<Recorder>(&journal, "2");
    Frame();
    Take();
    Object::Destroy(first);
    Frame();
    // Update reaches both components before LateUpdate reaches the first, and only component 1
    // hears of an end.
    EXPECT_THAT(Take(),
                ElementsAre("1:Update", "2:Update", "1:LateUpdate", "2:LateUpdate", "1:OnDisable", "1:OnDestroy"));
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    // The transform belongs to its object for good: the request is refused with an error in the
    // log.
    Object::DestroyImmediate(go->GetTransform());
    EXPECT_TRUE(log->Contains(LogType::Error, "Transform cannot be destroyed"));
}

TEST_F(LifecycleTest, NeverAwokenComponent_GetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal, "r");
    Object::DestroyImmediate(go);
    EXPECT_THAT(Take(), IsEmpty());
}

class Spawner : public Behaviour {
public:
    explicit Spawner(Journal* journal) : journal_(journal) {}

protected:
    void Update() override {
        if (!spawned_) {
            // Set before the component is added, so exactly one Recorder is made, however many
            // frames run.
            spawned_ = true;
            GetGameObject()->AddComponent<Recorder>(journal_, "late");
        }
    }

private:
    Journal* journal_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdate_StartsOnTheNextFrame) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Spawner>(&journal);
    Frame();
    // The new component wakes inside the Update that added it, but this frame's start pass is
    // over, so it gets neither Start nor Update until the next one.
    EXPECT_THAT(Take(), ElementsAre("late:Awake", "late:OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

class Thrower : public Behaviour {
protected:
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw InvalidOperationException("update failed"); }
};

class SelfDestroyer : public Behaviour {
protected:
    // Ends the object whose Update is still running; the memory stays until the end of the frame,
    // so the call can return.
    void Update() override { Object::DestroyImmediate(GetGameObject()); }
};

TEST_F(LifecycleTest, FailingOrSelfDestroyingComponents_DoNotStopTheFrame) {
    // Awake throws inside AddComponent here, and the exception goes to the log instead of reaching
    // the test.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("s")->AddComponent<SelfDestroyer>();
    GameObject::Create("r")->AddComponent<Recorder>(&journal, "r");
    Take();
    Frame();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r:Start", "r:Update", "r:LateUpdate", "r:Update", "r:LateUpdate"));
    EXPECT_TRUE(log->Contains(LogType::Exception, "awake failed"));
    EXPECT_TRUE(log->Contains(LogType::Exception, "InvalidOperationException: update failed"));
    // The throwing component keeps being called every frame.
    EXPECT_EQ(log->Count(LogType::Exception), 3u);
    EXPECT_EQ(GameObject::Find("s"), nullptr);
}

TEST_F(LifecycleTest, ApplicationEvents_ReachActiveBehavioursOnChangeOnly) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&journal, "r");
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>(&journal, "off");
    off->SetActive(false);
    Take();
    std::vector<bool> focusEvents;
    auto subscription = runtime->FocusChanged().Subscribe([&](bool f) { focusEvents.push_back(f); });

    runtime->SetFocus(true); // already focused
    runtime->SetFocus(false);
    runtime->SetPause(true);
    runtime->SetPause(false);
    runtime->SetFocus(true);
    // The first SetFocus(true) leaves no line because the runtime starts out focused. The
    // behaviour on the inactive object hears none of the four changes.
    EXPECT_THAT(Take(), ElementsAre("r:Focus(false)", "r:Pause(true)", "r:Pause(false)", "r:Focus(true)"));
    EXPECT_THAT(focusEvents, ElementsAre(false, true));

    runtime->Shutdown();
    // Quit goes to the active behaviour only. Then the later object ends first; its recorder was
    // disabled long ago and gets just OnDestroy, which it is still owed because it once woke.
    EXPECT_THAT(Take(), ElementsAre("r:Quit", "off:OnDestroy", "r:OnDisable", "r:OnDestroy"));
}

// A frame visits only the behaviours that can have news: the start pass runs only after something could have made a
// behaviour ready to start, and Update and LateUpdate reach only the classes that have their own. Each way of
// becoming ready, after frames in which nothing changed, still starts the behaviour on the next frame, and made
// ready during a frame's Update, on the frame after it (as it always did).
struct BecomeReady {
    const char* name;
    // Leaves a behaviour tagged "x" waiting to start; returns what makes it ready.
    std::function<std::function<void()>(Journal*)> arrange;
};

// LifecycleTest already is a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartPassTest : public LifecycleTest, public ::testing::WithParamInterface<BecomeReady> {};

// Runs a callback in its Update once.
class UpdateHook final : public Behaviour {
public:
    std::function<void()> once;

protected:
    void Update() override {
        // The callback is moved out before it runs, so it runs once and stays alive in the local
        // variable until it returns.
        if (auto hook = std::exchange(once, nullptr)) {
            hook();
        }
    }
};

TEST_P(StartPassTest, AWaitingBehaviourStartsOnTheFrameAfterItBecameReady) {
    const std::function<void()> makeReady = GetParam().arrange(&journal);
    // Drops what the arrangement itself wrote; an x that was first added to an active object has
    // already woken.
    Take();
    // Idle frames let the runtime settle into having nothing to start, and only after them does a
    // missed wake-up of the start pass show.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    EXPECT_THAT(Take(), IsEmpty());

    makeReady();
    Take(); // Awake and OnEnable, as they come
    Frame();
    EXPECT_THAT(Take(), ElementsAre("x:Start", "x:Update", "x:LateUpdate"));
}

TEST_P(StartPassTest, MadeReadyDuringAnUpdateItStartsOnTheNextFrame) {
    const std::function<void()> makeReady = GetParam().arrange(&journal);
    auto* hook = GameObject::Create("hook")->AddComponent<UpdateHook>();
    Frame();
    Frame();
    // Set after two idle frames, so the change falls in the middle of a frame whose start pass had
    // nothing to do.
    hook->once = makeReady;
    Frame();
    // Whatever the frame of the change wrote is dropped. Had x started in it already, the next
    // frame's lines would lack x:Start and the check below would fail.
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("x:Start", "x:Update", "x:LateUpdate"));
}

// Runs both tests for each of the six ways. The name given to each way becomes part of the test's
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachWay, StartPassTest,
    ::testing::Values(BecomeReady{"Enabled",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* x = GameObject::Create("a")->AddComponent<Recorder>(journal, "x");
                                      // Disabled again before any frame has run, so x has woken
                                      // but has not started.
                                      x->SetEnabled(false);
                                      return [x] { x->SetEnabled(true); };
                                  }},
                      BecomeReady{"ObjectActivated",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* go = GameObject::Create("a");
                                      go->SetActive(false);
                                      go->AddComponent<Recorder>(journal, "x");
                                      // Added while its object was inactive, x has not even woken,
                                      // so this one call brings Awake, OnEnable and the right to
                                      // start.
                                      return [go] { go->SetActive(true); };
                                  }},
                      BecomeReady{"ParentActivated",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* parent = GameObject::Create("parent");
                                      parent->SetActive(false);
                                      // The child's own flag is on the whole time; only the parent
                                      // holds x back.
                                      GameObject::Create("child", parent)->AddComponent<Recorder>(journal, "x");
                                      return [parent] { parent->SetActive(true); };
                                  }},
                      BecomeReady{"MovedUnderAnActiveParent",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* off = GameObject::Create("off");
                                      off->SetActive(false);
                                      auto* on = GameObject::Create("on");
                                      auto* child = GameObject::Create("child", off);
                                      child->AddComponent<Recorder>(journal, "x");
                                      // Nobody's own flag changes here: x becomes active only
                                      // because its new parent is.
                                      return [child, on] { child->SetParent(on); };
                                  }},
                      BecomeReady{"Added",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* go = GameObject::Create("a");
                                      // Nothing waits during the idle frames in this case, as x
                                      // does not exist before the change.
                                      return [go, journal] { go->AddComponent<Recorder>(journal, "x"); };
                                  }},
                      BecomeReady{"Instantiated",
                                  [](Journal* journal) -> std::function<void()> {
                                      auto* original = GameObject::CreateTemplate("template");
                                      original->AddComponent<Recorder>(journal, "x");
                                      // The template's own recorder never wakes, so the lines
                                      // tagged x come from the copy alone.
                                      return [original] { GameObject::Instantiate(*original); };
                                  }}),
    [](const ::testing::TestParamInfo<BecomeReady>& info) { return std::string(info.param.name); });

// Classes between Behaviour and the one added: an empty one, one with an Update of its own. (An override cannot
// call Behaviour's empty Update as an inherited one: it is private, so such a call does not compile.)
class NoCallbacks : public Behaviour {};
class OwnUpdateBelowAnEmptyClass final : public NoCallbacks {
public:
    // Filled in after AddComponent has returned. That is early enough, because the class writes
    // only in Update, but it has to be set before the next frame.
    Journal* journal = nullptr;

protected:
    void Update() override { journal->push_back("own:Update"); }
};
class LateOnly final : public Behaviour {
public:
    Journal* journal = nullptr;

protected:
    void LateUpdate() override { journal->push_back("late:LateUpdate"); }
};
// Has no callbacks of its own, so it is updated only if those inherited from Recorder count too.
class InheritsTheRecorders final : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, UpdateAndLateUpdateReachEveryClassThatHasThemOwnOrInherited) {
    auto* go = GameObject::Create("a");
    go->AddComponent<NoCallbacks>();
    go->AddComponent<OwnUpdateBelowAnEmptyClass>()->journal = &journal;
    go->AddComponent<LateOnly>()->journal = &journal;
    go->AddComponent<InheritsTheRecorders>(&journal, "inherited");
    Take();
    Frame();
    Frame();
    // Each frame makes one pass for Update and then one for LateUpdate, both in the order the
    // components were added. Own has no line in the second pass and late none in the first.
    EXPECT_THAT(Take(), ElementsAre("inherited:Start", "own:Update", "inherited:Update", "late:LateUpdate",
                                    "inherited:LateUpdate", "own:Update", "inherited:Update", "late:LateUpdate",
                                    "inherited:LateUpdate"));

    // Destroyed ones leave both lists; the rest keep their order.
    Object::DestroyImmediate(go->GetComponent<OwnUpdateBelowAnEmptyClass>());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("inherited:Update", "late:LateUpdate", "inherited:LateUpdate"));
}

} // namespace
} // namespace Corvella::Engine::Testing
