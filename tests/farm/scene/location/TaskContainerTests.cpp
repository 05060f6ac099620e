/*
 * Takes single task containers through instant, crossfaded and animated state changes and watches
 * what comes out: the current index, the objects switched on, the notices and the callbacks.
 * Instant changes go through SetState and finish within the call, while AnimateToState sets the
 * index at once and tells its callback when the time has run out or the change is cut short. A
 * crossfade or a highlight shows up as an extra child of the container, so several checks count
 * children. The clock is run by hand, mostly to just before and just after a moment that matters.
 */
#include "SceneTestSupport.h"

#include "farm/scene/containers/ChoiceFader.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
using Engine::LogType;

class TaskContainerTest : public SceneTest {
protected:
    TaskContainerTest() {
        // The events belong to the class and not to one container, so the counters add up the
        // notices of all containers in a test. The subscriptions are members and are held as long
        // as the fixture.
        stateSet = DefaultTaskContainer::SetStateEvent().Subscribe([this] { ++stateEvents; });
        completed = DefaultTaskContainer::TaskCompletedEvent().Subscribe([this] { ++completedEvents; });
    }
    int stateEvents = 0;
    int completedEvents = 0;
    EventSubscription stateSet;
    EventSubscription completed;
};

// Records the requests and hands back an animation that counts its stops.
class FakeAnimations final : public ITaskAnimationList {
public:
    struct Played final : IGenericTaskAnimation {
        void Stop() override { ++stops; }
        int stops = 0;
    };
    // The animation is handed over within the call, so a test can look at the request and the
    // played object right after starting a change, with no frame in between.
    void LoadAndPlay(const GenericAnimationRequest& request,
                     std::function<void(std::shared_ptr<IGenericTaskAnimation>)> ready) override {
        requests.push_back(request);
        last = std::make_shared<Played>();
        ready(last);
    }
    std::vector<GenericAnimationRequest> requests;
    std::shared_ptr<Played> last;
};

TEST_F(TaskContainerTest, InstantChangesClampTheIndexAndRaiseTheNoticeEvenWithoutStates) {
    struct Case {
        int states;
        int index;
        int expected;
    };
    // With three states, 7 becomes 2 and -1 becomes 0; with a single state, 4 becomes 0. An index
    // that fits, like 1, is kept.
    for (const Case c : {Case{3, 7, 2}, Case{3, -1, 0}, Case{3, 1, 1}, Case{1, 4, 0}}) {
        DefaultTaskContainer* box = Container("Fence", "fix_fence", c.states);
        const int before = stateEvents;
        box->SetState(c.index, false);
        EXPECT_EQ(box->CurStateIndex(), c.expected) << c.states << " states, index " << c.index;
        EXPECT_EQ(box->CurrentState()->Label(), "Fence: " + std::to_string(c.expected));
        EXPECT_EQ(stateEvents, before + 1);
    }
    DefaultTaskContainer* empty = Container("Empty", "empty", 0);
    empty->SetState(2, false);
    EXPECT_EQ(empty->CurStateIndex(), 0);
    EXPECT_EQ(empty->CurrentState(), nullptr);
    // Four notices come from the four cases above and the fifth from the empty container. The
    // variant without event then leaves the count at 5.
    EXPECT_EQ(stateEvents, 5) << "the notice is raised also when there is nothing to show";
    empty->SetStateNoEvent(0, false);
    EXPECT_EQ(stateEvents, 5);
}

TEST_F(TaskContainerTest, ChoiceObjectsScalePerStateWithTheLastValueServingHigherStates) {
    DefaultTaskContainer* box = Container("Fountain", "clean_fountain", 10);
    GameObject* choice = GameObject::Create("choice", box->GetGameObject());
    box->_scaleContainersList.emplace_back(choice);
    GameObject* scaled = GameObject::Create("scaled", box->GetGameObject());
    box->_scaleContainer.Reset(scaled->GetTransform());
    // This scale belongs to the state and is meant for the scale container, not for the choice
    // objects: in state 3 the choice object still gets 1.2.
    box->States()[3]->_scale = 1.5f;
    // State 9 lies beyond the scales that exist and gets the 1.2 of state 3, so a task may have
    // more states than there are scales.
    const std::vector<std::pair<int, float>> cases{{0, 1.0f}, {1, 0.8f}, {2, 1.0f}, {3, 1.2f}, {9, 1.2f}};
    for (const auto& [state, scale] : cases) {
        box->SetState(state, false);
        EXPECT_EQ(choice->GetTransform()->LocalScale(), (Engine::Vector3{scale, scale, scale})) << "state " << state;
    }
    box->SetState(3, false);
    // The state's own scale is written to x and y, and z becomes 0.
    EXPECT_EQ(scaled->GetTransform()->LocalScale(), (Engine::Vector3{1.5f, 1.5f, 0})) << "the state's own scale";
}

TEST_F(TaskContainerTest, ReChoiceSwitchersFollowTheStateAndAShortListIsReported) {
    DefaultTaskContainer* box = Container("Boats", "paint_boats", 3);
    GameObject* before = GameObject::Create("Before paint", box->GetGameObject());
    GameObject* after = GameObject::Create("Sign AFTER", box->GetGameObject());
    GameObject* other = GameObject::Create("rope", box->GetGameObject());
    // The switchers are told apart by words in their names, whatever the case of the letters:
    // "Before" shows in state 0 and "AFTER" in the final state, while "rope" has neither word.
    // Renaming such an object changes how it behaves.
    for (GameObject* go : {before, after, other}) {
        box->_rechoiceSwitchersList.emplace_back(go);
    }
    std::vector<GameObject*> entries;
    // Two entries serve three states because state 0, the undone task, has none. State 1 belongs
    // to the first entry and state 2 to the second, so state 2 lights entries[1].
    for (int i = 0; i < 2; ++i) {
        entries.push_back(GameObject::Create("rechoice " + std::to_string(i + 1), box->GetGameObject()));
        box->_rechoiceStatesList.emplace_back(entries.back());
    }
    auto* handler = GameObject::Create("tap", box->GetGameObject())->AddComponent<ChangeChoiceHandler>();
    box->_choiceHandlersList.emplace_back(handler);

    box->SetState(0, false);
    EXPECT_TRUE(before->ActiveSelf());
    EXPECT_FALSE(after->ActiveSelf());
    EXPECT_FALSE(entries[0]->ActiveSelf());
    EXPECT_FALSE(entries[1]->ActiveSelf());
    EXPECT_FALSE(handler->IsEnabled()) << "no re-choice before the task is done";

    // Switched off by hand first, so that the change below would be caught if it turned the rope
    // on.
    other->SetActive(false);
    box->SetState(2, false);
    EXPECT_FALSE(before->ActiveSelf());
    EXPECT_TRUE(after->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf()) << "other names are left alone";
    EXPECT_FALSE(entries[0]->ActiveSelf());
    EXPECT_TRUE(entries[1]->ActiveSelf());
    EXPECT_TRUE(handler->IsEnabled());

    // Three re-choice entries for state 5 (an animated change does not clamp).
    box->_rechoiceStatesList.emplace_back(GameObject::Create("rechoice 3", box->GetGameObject()));
    auto extra = Container("Wide", "wide", 6);
    // Both containers now point at the same three objects. The second entry is still on from the
    // boats' state 2, so finding it off afterwards shows that the short list leads to everything
    // being hidden.
    extra->_rechoiceStatesList = box->_rechoiceStatesList;
    // State 5 would need a fifth entry and the list has three. The error is logged once and no
    // entry is picked.
    extra->SetState(5, false);
    EXPECT_EQ(CountLog(LogType::Error, "You have less rechoices to switch than states in the task. Create and fill as "
                                       "many as the states number. Check task: wide"),
              1u);
    for (const auto& entry : extra->_rechoiceStatesList) {
        EXPECT_FALSE(entry->ActiveSelf());
    }

    // The flag is read at the time of each call. The same request does nothing while it is set and
    // fades the handler once it is cleared.
    box->_ignoreFade = true;
    box->FadeRechoices(true);
    EXPECT_FALSE(handler->IsFaded()) << "a task that ignores fading keeps its taps";
    box->_ignoreFade = false;
    box->FadeRechoices(true);
    EXPECT_TRUE(handler->IsFaded());
}

TEST_F(TaskContainerTest, AnimatedChangesNotifyAfterTheirDurationAndOnceMoreWhenTheyEnd) {
    DefaultTaskContainer* box = Container("Pier", "repair_pier", 3);
    auto callback = std::make_shared<CountingCompletion>();
    // No duration is given, so the default of 2 s applies: nothing is told at 1.9 s, and at 2.1 s
    // it is over. The index, on the other hand, is already 1 before any time has passed.
    box->AnimateToState(1, callback);
    EXPECT_EQ(box->CurStateIndex(), 1);
    RunFor(1.9);
    EXPECT_EQ(callback->count, 0);
    RunFor(0.2);
    EXPECT_EQ(callback->count, 2) << "told at its end and once more as it goes";
    // The callback hears of the change twice but the completed event is raised once, so a listener
    // to the event need not guard against the repeat.
    EXPECT_EQ(completedEvents, 1);
    EXPECT_TRUE(log->Contains(LogType::Log, "Pier change state complete"));
    EXPECT_TRUE(log->Contains(LogType::Log, "Pier change state complete (ON KILL)"));

    // Cut short by the next change: told once, the event raised.
    auto first = std::make_shared<CountingCompletion>();
    box->AnimateToState(2, first, 1.0f);
    RunFor(0.5);
    // Starting a new change ends the running one halfway. Its normal end never comes, so the first
    // callback gets just the notice sent as the animation goes: 1 and not 2.
    box->AnimateToState(0, nullptr, 1.0f);
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(completedEvents, 2);
    RunFor(1.5);
    EXPECT_EQ(completedEvents, 2) << "a change without callback never raises the event";
}

TEST_F(TaskContainerTest, AnAnimatedChangeBeyondTheStatesStillPlaysTheAnimationAndCompletes) {
    auto animations = std::make_shared<FakeAnimations>();
    ITaskAnimationList::Install(animations);
    DefaultTaskContainer* box = Container("Lanterns", "light_lanterns", 3);
    box->GetTransform()->SetPosition({4, 5, 3});
    box->animType = 5;
    box->_isFlipped = true;
    box->_animationScale = 2;
    box->SetState(1, false);
    // A probe on each state's deactivation effect shows which states were told to switch off.
    // Index 5 matches none of the three, so all of them are.
    for (const auto& state : box->States()) {
        state->_deactivated.Reset(AddProbe("off " + state->Label()));
    }
    auto callback = std::make_shared<CountingCompletion>();
    // Unlike SetState, this does not clamp 5 to the last index 2. The index stays at 1, but the
    // animation, the callback and its timing go on as for a normal change.
    box->AnimateToState(5, callback);
    for (const auto& state : box->States()) {
        EXPECT_EQ(CountOf("off " + state->Label(), "Play"), 1u) << state->Label();
    }
    EXPECT_EQ(box->CurStateIndex(), 1) << "outside the list no state changes";
    ASSERT_EQ(animations->requests.size(), 1u);
    const GenericAnimationRequest& played = animations->requests.front();
    EXPECT_EQ(played.kind, 5);
    // The container stands at z 3, yet the animation is asked for at z 0: its x and y are taken
    // over and its depth is not.
    EXPECT_EQ(played.position, (Engine::Vector3{4, 5, 0}));
    EXPECT_FLOAT_EQ(played.duration, 2);
    EXPECT_FLOAT_EQ(played.scale, 2);
    EXPECT_TRUE(played.flipped);
    // The default duration of 2 s has just passed. The callback has had both of its notices, and
    // the generic animation has been stopped once although two notices were sent.
    RunFor(2.05);
    EXPECT_EQ(callback->count, 2);
    EXPECT_EQ(animations->last->stops, 1);

    box->animType = DefaultTaskContainer::AnimCustom;
    box->AnimateToState(1, nullptr);
    EXPECT_EQ(animations->requests.size(), 1u) << "Custom plays no generic animation";
}

TEST_F(TaskContainerTest, CrossfadeClonesTheOldLookAndTheHighlightOverlayTakesItsPlace) {
    DefaultTaskContainer* box = Container("Walls", "paint_walls", 3);
    GameObject* parent = box->GetGameObject();
    box->SetState(0, false);
    // The number of children at rest. An extra one is a clone or an overlay, and it has to be gone
    // again at the end of each half.
    const std::size_t children = parent->GetTransform()->ChildCount();

    box->SetState(1, true);
    // An assertion and not an expectation, because the next line reads the child at this index,
    // which exists only if the clone was added at the end.
    ASSERT_EQ(parent->GetTransform()->ChildCount(), children + 1);
    auto* clone = parent->GetTransform()->GetChild(children)->GetGameObject();
    auto* fader = clone->GetComponent<ChoiceFader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->IsPlaying());
    for (const auto& sprite : fader->SpriteRenderers()) {
        EXPECT_TRUE(sprite->HasOwnMaterial()) << "a crossfade clone draws with its own materials";
    }
    // At 0.45 of 0.5 s about a tenth of the alpha is left, hence the limit of 0.15. The clone is
    // still a child at this point.
    RunFor(0.45);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), children + 1);
    EXPECT_LT(fader->SpriteRenderers().front()->Alpha(), 0.15f);
    RunFor(0.1);
    // One more frame lets the removal take effect before the children are counted.
    Frame(0.01f);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), children) << "the clone goes after 0.5 s";

    box->HighlightItem(true, "Terrace");
    ChoiceFader* overlay = box->HighlightFader();
    ASSERT_NE(overlay, nullptr);
    const auto& sprites = overlay->SpriteRenderers();
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites.front()->SharedMaterial(), ChoiceFader::PatternMaterial());
    EXPECT_FLOAT_EQ(sprites.front()->Alpha(), 0);
    // The overlay starts at alpha 0 and has risen to 0.5 after a quarter of a second.
    RunFor(0.25);
    EXPECT_NEAR(sprites.front()->Alpha(), 0.5f, 1e-3);

    box->SetState(2, true);
    // The one extra child is the overlay that was already there. A crossfade clone beside it would
    // make two.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), children + 1) << "the highlight fades instead of a crossfade";
    // The overlay is looked for at 0.3 s and again at 0.4 s, on both sides of the 0.35 s it takes
    // to fade.
    RunFor(0.3);
    EXPECT_NE(box->HighlightFader(), nullptr);
    RunFor(0.1);
    Frame(0.01f);
    EXPECT_EQ(box->HighlightFader(), nullptr) << "the overlay is gone 0.35 s later";
    EXPECT_EQ(parent->GetTransform()->ChildCount(), children);
}

TEST_F(TaskContainerTest, HighlightablesLightAtOnceGoBackASecondLaterAndAMissingOneIsWarned) {
    DefaultTaskContainer* box = Container("Tables", "set_tables", 2);
    // Without a graphics root the highlight is carried by the listed parts, which swap their
    // material.
    box->SetGraphicsRoot(nullptr);
    auto* part = GameObject::Create("cloth", box->GetGameObject());
    auto* sprite = part->AddComponent<Engine::SpriteRenderer>();
    auto plain = Engine::Material::Create("plain");
    sprite->SetSharedMaterial(plain);
    auto* light = part->AddComponent<Highlightable>();
    light->Reset();
    light->highlightMaterial = Engine::Material::Create("glow");
    box->_highlightables.emplace_back(light);
    // The empty entry stands for a part that was deleted. It costs one warning naming the location
    // and the task, and the part before it still lights up.
    box->_highlightables.emplace_back();

    box->HighlightItem(true, "Terrace");
    EXPECT_EQ(sprite->SharedMaterial(), light->highlightMaterial);
    EXPECT_EQ(CountLog(LogType::Warning, "Element higlightable was removed or not set up in Location </color> "
                                         "<color=green>Terrace</color>, Task: <color=yellow> set_tables</color>"),
              1u);
    // Ending the highlight does not restore the material at once: the glow is still there after
    // 0.9 s and the plain material is back by 1.1 s.
    box->HighlightItem(false, "Terrace");
    RunFor(0.9);
    EXPECT_EQ(sprite->SharedMaterial(), light->highlightMaterial);
    RunFor(0.2);
    EXPECT_EQ(sprite->SharedMaterial(), plain);

    // Set once the plain material is back, so a highlight that ignored the flag would show as a
    // change.
    degraded->degraded = true;
    light->OnHighlight();
    EXPECT_EQ(sprite->SharedMaterial(), plain) << "no highlight in degraded mode";
}

TEST_F(TaskContainerTest, DependentTasksAreSetAgainWithCrossfade) {
    DefaultTaskContainer* walls = Container("Walls", "paint_walls", 3);
    DefaultTaskContainer* tables = Container("Tables", "set_tables", 3);
    // The tables already stand at 2 and are to be set to that same state again. The index cannot
    // show whether this happened, so the added crossfade clone is what proves it.
    tables->SetState(2, false);
    auto* dependency = walls->GetGameObject()->AddComponent<RechoiceDependency>();
    dependency->dependentTasks.emplace_back(tables);
    // The walls reach the dependency through this reference, so having the component on the same
    // object is not relied on.
    walls->_rechoiceDependency.Reset(dependency);
    const std::size_t children = tables->GetGameObject()->GetTransform()->ChildCount();
    walls->ApplyDependentTaskStates();
    EXPECT_EQ(tables->CurStateIndex(), 2);
    EXPECT_EQ(tables->GetGameObject()->GetTransform()->ChildCount(), children + 1) << "with a crossfade clone";
}

} // namespace
} // namespace Corvella::Tillora::Testing
