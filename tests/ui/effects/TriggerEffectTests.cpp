/*
 * Plays effects that act on something other than themselves: registered operations called by name,
 * a delayed popup operation, a size-change trigger and a sync of several skeletons. TriggerTest
 * fills a single EffectServices with fakes and holds it in an environment scope for the length of
 * a test. Tests then steer an effect from outside, by changing a fake's fields or raising its
 * events, and move time forward with Frame and Frames. SyncTest adds skeletons to the same setup
 * and mostly judges the result by their mesh rebuild interval.
 */
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/InvokeEventEffect.h"
#include "ui/effects/PopupEffectPlayEffect.h"
#include "ui/effects/RectOnChangeDimantionsEffect.h"
#include "ui/effects/RunAllSyncAnimationsEffect.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;
using ::testing::ElementsAre;

// A popup component with two operations, one of them registered.
class FakePopup : public Engine::Behaviour {
public:
    // Records names in call order, so one ElementsAre check covers which operations ran, how often
    // and in what order.
    std::vector<std::string> calls;
    void Close() { calls.push_back("Close"); }
    void Wipe() { calls.push_back("Wipe"); }
};

class FakePopupManager : public Popups::IPopupManager {
public:
    // An id without an entry yields null, which is how a test presents a popup that is not loaded.
    // The map holds raw pointers, so a test that destroys a popup must also drop its entry.
    Engine::Behaviour* GetPopupByIdIfLoaded(Popups::PopupID id) override {
        const auto it = loaded.find(static_cast<int>(id));
        return it == loaded.end() ? nullptr : it->second;
    }
    std::map<int, Engine::Behaviour*> loaded;
};

class FakeDegradedMode : public IDegradedMode {
public:
    bool IsDegradedMode() const override { return degraded; }
    // A plain field, so a test can change the mode between two plays of the same effect.
    bool degraded = false;
};

class FakeTaskContainers : public IDefaultTaskContainerEvents {
public:
    // Returned by reference, so handlers land on the very event object that the test raises.
    Event<>& SetStateEvent() override { return setState; }
    Event<>& TaskCompletedEvent() override { return taskCompleted; }
    Event<> setState;
    Event<> taskCompleted;
};

class TriggerTest : public EffectTest {
protected:
    // "Wipe" is left unregistered on purpose: it exists on FakePopup, so a refused call can only
    // come from the registry check. The members are already built when this body runs, which means
    // the scope holds `services` before it is filled here; both share the one object.
    TriggerTest() {
        auto registry = std::make_shared<SceneOperationRegistry>();
        registry->Register<FakePopup>("Close", [](FakePopup& p) { p.Close(); });
        registry->Register<Engine::GameObject>("Hide", [](Engine::GameObject& go) { go.SetActive(false); });
        services->operations = registry;
        services->popupManager = popups;
        services->degradedMode = degraded;
        services->taskContainerEvents = containers;
    }

    std::shared_ptr<FakePopupManager> popups = std::make_shared<FakePopupManager>();
    std::shared_ptr<FakeDegradedMode> degraded = std::make_shared<FakeDegradedMode>();
    std::shared_ptr<FakeTaskContainers> containers = std::make_shared<FakeTaskContainers>();
    std::shared_ptr<EffectServices> services = std::make_shared<EffectServices>();
    // Must stay below `services`: members are built in declaration order, and the scope takes that
    // pointer. They are destroyed in reverse, so the scope ends first.
    EffectEnvironmentScope scope{services};
};

TEST_F(TriggerTest, InvokedEventRunsOnlyRegisteredOperationsInBindingOrder) {
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<FakePopup>();
    Engine::GameObject* target = Engine::GameObject::Create("target");
    Engine::GameObject* gone = Engine::GameObject::Create("gone");
    auto* effect = AddEffect<InvokeEventEffect>("invoke");
    // Four bindings for four outcomes: allowed, not registered, allowed on another type, and
    // allowed on a target that is gone by the time of the play. Only the second one may warn,
    // hence the count of 1 below.
    effect->InvokedEvent.bindings = {{Engine::ObjectPtr<Engine::Object>(popup), "Close"},
                                     {Engine::ObjectPtr<Engine::Object>(popup), "Wipe"},
                                     {Engine::ObjectPtr<Engine::Object>(target), "Hide"},
                                     {Engine::ObjectPtr<Engine::Object>(gone), "Hide"}};
    // Destroyed after the binding was made, so the pointer in the list has lost its target when
    // Play reaches it.
    Engine::Object::DestroyImmediate(gone);
    effect->Play();
    EXPECT_THAT(popup->calls, ElementsAre("Close")) << "Wipe is not registered";
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "\"Wipe\" of popup is not an allowed operation; skipped"));
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 1u) << "a binding whose target is gone is skipped quietly";
}

TEST_F(TriggerTest, PopupOperationRunsAfterTheDelayOfGameTimeOnlyWhenLoadedAndAllowed) {
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<FakePopup>();
    popups->loaded[7] = popup;
    auto* close = AddEffect<PopupEffectPlayEffect>("close");
    close->popupID = Popups::PopupID{7};
    close->popupMethodName = "Close";
    close->delay = 1;
    close->Play();
    EXPECT_TRUE(close->NullChecks());
    // Four frames of 0.5 s make 2 s of real time, twice the delay, yet nothing may run at scale 0.
    // Back at scale 1, two frames add up to the 1 s delay and the operation runs.
    runtime->SetTimeScale(0);
    Frames(4, 0.5f);
    EXPECT_TRUE(popup->calls.empty()) << "waits game time";
    runtime->SetTimeScale(1);
    Frames(2, 0.5f);
    EXPECT_THAT(popup->calls, ElementsAre("Close"));

    close->popupMethodName = "Wipe";
    close->Play();
    Frames(4, 0.5f);
    // The single "Close" is left over from the first play; the refused operation added nothing
    // even though its delay has passed.
    EXPECT_THAT(popup->calls, ElementsAre("Close"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "\"Wipe\" is not an allowed popup operation; skipped"));

    // Nothing is loaded under 8, so the manager returns null and the check fails, while 7 passed
    // it above.
    close->popupID = Popups::PopupID{8};
    close->Play();
    EXPECT_FALSE(close->NullChecks());
}

TEST_F(TriggerTest, PopupOperationIsSkippedWhenThePopupIsDestroyedBeforeItsDelay) {
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<FakePopup>();
    popups->loaded[7] = popup;
    auto* close = AddEffect<PopupEffectPlayEffect>("close");
    close->popupID = Popups::PopupID{7};
    close->popupMethodName = "Close";
    close->delay = 1;
    close->Play();
    // Cleared before the popup dies so that the fake cannot hand out a dangling pointer. The
    // pending operation then falls due within the 2 s of frames and must end without an exception.
    popups->loaded.clear();
    Engine::Object::DestroyImmediate(popup->GetGameObject());
    Frames(4, 0.5f);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(TriggerTest, RectangleSizeChangePlaysTheEffect) {
    auto* probe = AddProbe("p");
    auto* rect = Rect("panel", nullptr, {0, 0}, {100, 100});
    auto* trigger = rect->GetGameObject()->AddComponent<RectOnChangeDimantionsEffect>();
    trigger->effect.Reset(probe);
    // Drops whatever was recorded during setup, so the one "Play" left can only come from the size
    // change.
    journal.clear();
    rect->SetSizeDelta({100, 200});
    EXPECT_THAT(Calls("p"), ElementsAre("Play"));
}

// Skeleton sync on a farm object.
class SyncTest : public TriggerTest {
protected:
    SyncTest() {
        data = std::make_shared<Engine::SkeletonData>(
            "tree", std::vector<Engine::SkeletonAnimationInfo>{{"grow", 3.0f}, {"idle", 1.0f}},
            std::vector<std::string>{"default"});
    }
    // Skeletons start in "idle" and Sync asks for "grow", so the name of the current track tells
    // whether the effect has touched them.
    Engine::SkeletonAnimationComponent* Skeleton(const std::string& name, bool loop) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::SkeletonAnimationComponent>(data, "idle", loop);
    }
    // The two lists run in parallel: the animation at an index belongs to the skeleton at the same
    // index, so they must grow together.
    RunAllSyncAnimationsEffect* Sync(std::initializer_list<Engine::SkeletonAnimationComponent*> skeletons) {
        auto* sync = AddEffect<RunAllSyncAnimationsEffect>("sync");
        for (auto* s : skeletons) {
            sync->allSyncs.emplace_back(s);
            sync->allSyncsAnims.push_back("grow");
        }
        return sync;
    }
    std::shared_ptr<const Engine::SkeletonData> data;
};

TEST_F(SyncTest, PlayRestartsEverySkeletonAndRedrawsEveryFrameOrEverySecondInDegradedMode) {
    auto* oneShot = Skeleton("oneShot", false);
    auto* sync = Sync({oneShot});
    // A large starting value makes the effect's own write visible; without it an interval of 0
    // could simply be the initial one.
    oneShot->Skeleton().SetMeshRebuildInterval(1000);
    sync->Play();
    const Engine::TrackEntry* entry = oneShot->Skeleton().AnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation, "grow");
    EXPECT_FALSE(entry->loop);
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 0);
    degraded->degraded = true;
    sync->Play();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 2);
}

TEST_F(SyncTest, StateSetRunsOneShotsToTheirEndAndFreezesThemOncePerPlay) {
    auto* oneShot = Skeleton("oneShot", false);
    auto* looping = Skeleton("looping", true);
    auto* sync = Sync({oneShot, looping});
    sync->Play();
    // No frame has run since Play, so a completed track shows that the handler itself moved the
    // one-shot to its end.
    containers->setState.Raise();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), RunAllSyncAnimationsEffect::INTERVAL_FOR_LATE_UPDATE);
    EXPECT_TRUE(oneShot->Skeleton().AnimationState()->GetCurrent(0)->completed);
    EXPECT_EQ(looping->Skeleton().MeshRebuildInterval(), 0) << "looping skeletons keep redrawing";

    // Set back by hand so that a second handling of the notice would show as a change away from 0.
    oneShot->Skeleton().SetMeshRebuildInterval(0);
    containers->setState.Raise();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 0) << "the notice is handled once per play";
}

TEST_F(SyncTest, TaskCompletedFreezesAtOnceOrEverySkeletonThreeSecondsLaterInDegradedMode) {
    auto* oneShot = Skeleton("oneShot", false);
    auto* looping = Skeleton("looping", true);
    auto* sync = Sync({oneShot, looping});
    sync->Play();
    containers->taskCompleted.Raise();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 1000);
    EXPECT_EQ(looping->Skeleton().MeshRebuildInterval(), 0);

    // In degraded mode the freeze waits 3 s: five frames of 0.5 s reach 2.5 s and the interval is
    // still 2, the sixth reaches 3 s. It then covers the looping skeleton too, which the immediate
    // freeze above left at 0.
    degraded->degraded = true;
    sync->Play();
    containers->taskCompleted.Raise();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 2);
    Frames(5, 0.5f);
    EXPECT_EQ(looping->Skeleton().MeshRebuildInterval(), 2);
    Frame(0.5f);
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 1000);
    EXPECT_EQ(looping->Skeleton().MeshRebuildInterval(), 1000);
}

TEST_F(SyncTest, InactiveEffectOnlySchedulesItsCompletionAndADestroyedOneIgnoresTheNotices) {
    auto* oneShot = Skeleton("oneShot", false);
    auto* sync = Sync({oneShot});
    // With its object inactive, Play must leave the skeleton in "idle" but still report completion
    // on the next frame, or a caller waiting for it would hang.
    sync->GetGameObject()->SetActive(false);
    bool done = false;
    sync->SetOnCompleteAction([&] { done = true; });
    sync->Play();
    EXPECT_EQ(oneShot->Skeleton().AnimationState()->GetCurrent(0)->animation, "idle");
    Frame();
    EXPECT_TRUE(done);

    sync->GetGameObject()->SetActive(true);
    sync->Play();
    // Destroyed right after a play, when the notices would still be acted on. The interval must
    // keep the 0 which that play set.
    Engine::Object::DestroyImmediate(sync->GetGameObject());
    Frame();
    containers->setState.Raise();
    containers->taskCompleted.Raise();
    EXPECT_EQ(oneShot->Skeleton().MeshRebuildInterval(), 0);
}

} // namespace
} // namespace Corvella::Effects
