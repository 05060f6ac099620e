// Effects destroyed while their fades, delays and routines are pending: nothing that was pending reaches the
// destroyed effect afterwards (run under the address sanitizer, a use of the freed effect fails the test), and
// an owner's completion still falls due where the effect schedules one.

#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/FireworksSystemFX.h"
#include "ui/effects/HSBColorShaderEffect.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/MeshOpacityTweenEffect.h"
#include "ui/effects/ParticleEffects.h"
#include "ui/effects/RectParamsTween.h"
#include "ui/effects/ScaleEffects.h"
#include "ui/effects/ShaderFloatEffect.h"
#include "ui/effects/SkeletalFadeEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/SortingEffects.h"
#include "ui/effects/SpriteOpacityEffects.h"
#include "ui/effects/TransformMoveEffect.h"
#include "ui/effects/TransformTweenEffects.h"
#include "ui/effects/TranslateCurved.h"
#include "ui/effects/UISkeletalEffects.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Testing::EffectTest;

class NoDegradedMode final : public IDegradedMode {
public:
    bool IsDegradedMode() const override { return true; }
};

// Stands in for the source of task notices. Both events are public members, so the test can raise
// them after the effect is gone and count the handlers still attached.
class Notices final : public IDefaultTaskContainerEvents {
public:
    Event<>& SetStateEvent() override { return stateSet; }
    Event<>& TaskCompletedEvent() override { return taskCompleted; }
    Event<> stateSet;
    Event<> taskCompleted;
};

// What the pending work of an effect needs around it.
struct Scene {
    // The pointers in a scene do not own anything. The targets below live on objects of their own,
    // so when effectObject is destroyed they stay alive, and what is left pending could still
    // write to them or call back into the effect.
    GameObject* effectObject = nullptr; // destroyed with its effect
    Engine::UI::Image* image = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
    Engine::MeshRenderer* mesh = nullptr;
    Engine::SkeletonAnimationComponent* skeleton = nullptr;
    Engine::ParticleSystemComponent* particles = nullptr;
    Engine::Transform* from = nullptr;
    Engine::Transform* to = nullptr;
    Engine::Transform* moved = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    // Shared with the installed services, so the events outlive the effect and can still be raised
    // after its destruction.
    std::shared_ptr<Notices> notices;
};

// One row of the table below: how to bring an effect into a pending state, and what its owner may
// still expect afterwards. The function runs inside the test body, once the scene exists.
struct PendingCase {
    const char* name;
    // Adds the effect to scene.effectObject, sets it up and plays it, so that something is pending.
    std::function<BaseEffect*(Scene&)> arm;
    // Whether the effect schedules the base completion (which still reaches the owner).
    bool completes;
};

class DestroyedWithPending : public EffectTest, public ::testing::WithParamInterface<PendingCase> {
protected:
    // Installs the services first and then creates one target of each kind, whichever the case
    // needs. Only after that does it create the object for the effect, which is still empty when
    // the scene is returned.
    Scene Build() {
        Scene s;
        s.notices = std::make_shared<Notices>();
        auto services = std::make_shared<EffectServices>();
        services->degradedMode = std::make_shared<NoDegradedMode>();
        services->taskContainerEvents = s.notices;
        // Kept in the fixture and not in a local variable, so the services stay installed after
        // Build returns, through the destruction and the frames that follow it.
        environment = std::make_unique<EffectEnvironmentScope>(services);
        s.rect = Rect("rect", nullptr, {0, 0}, {64, 64});
        // Image and canvas group sit on the same object as the rect, so a case that uses one of
        // the three works on that shared object.
        s.image = s.rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        s.group = s.rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        s.sprite = GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
        s.mesh = GameObject::Create("mesh")->AddComponent<Engine::MeshRenderer>();
        // One animation, "idle", of 0.3 s. The skeletal cases that name an animation have to use
        // this name, as the skeleton has no other.
        auto data = std::make_shared<Engine::SkeletonData>(
            "s", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 0.3f}}, std::vector<std::string>{"default"});
        s.skeleton =
            GameObject::Create("skeleton", canvasObject)->AddComponent<Engine::SkeletonAnimationComponent>(data);
        s.particles = GameObject::Create("particles")->AddComponent<Engine::ParticleSystemComponent>();
        s.from = GameObject::Create("from")->GetTransform();
        s.to = GameObject::Create("to")->GetTransform();
        // The target gets a position of its own, so that a move towards it has a way to go.
        s.to->SetLocalPosition({10, 10, 0});
        s.moved = GameObject::Create("moved")->GetTransform();
        s.effectObject = GameObject::Create("effect", canvasObject);
        return s;
    }
    std::unique_ptr<EffectEnvironmentScope> environment;
};

// Adds the effect with a delay of 0.3 s and a duration of 0.5 s. The test destroys it 0.05 s after
// arming, well inside that delay. Both values are set before the case goes on, so a case can still
// change them, as the skeletal play case does with the delay. T must be a component with both
// fields.
template <typename T> T* On(Scene& s) {
    T* effect = s.effectObject->AddComponent<T>();
    effect->duration = 0.5f;
    effect->delay = 0.3f;
    return effect;
}

// Arms the effect, lets a little time pass, destroys its object, then raises the notices and runs
// the clock on. A leftover callback shows itself in one of three ways: as a use of freed memory,
// as a wrong completion count or as a handler still attached to a notice.
TEST_P(DestroyedWithPending, NothingReachesTheDestroyedEffect) {
    Scene scene = Build();
    Frame();
    BaseEffect* effect = GetParam().arm(scene);
    int completions = 0;
    // Added after the effect was played, so it counts a completion that falls due later. The
    // counter is a local of the test and outlives the frames below, so the action may still run
    // once the effect is gone.
    effect->AddOnCompleteAction([&] { ++completions; });
    // Long enough for an effect that starts by itself to get going, yet short of the 0.3 s delay,
    // so that the delayed cases are still waiting when they are destroyed.
    Frame(0.05f);
    // From here on `effect` points to a destroyed object. The rest of the test must keep to the
    // scene and the counter.
    Engine::Object::DestroyImmediate(scene.effectObject);
    // A handler that the effect left behind would be called now, on an object that no longer
    // exists.
    scene.notices->stateSet.Raise();
    scene.notices->taskCompleted.Raise();
    Frames(30);
    // The number is exact in both directions: where a completion is scheduled it has to arrive
    // once, neither lost with the effect nor repeated, and elsewhere it must not arrive at all.
    EXPECT_EQ(completions, GetParam().completes ? 1 : 0);
    // The raises above would miss a handler that is still attached but does nothing when called.
    // Counting makes sure that the effect has really unsubscribed.
    EXPECT_EQ(scene.notices->stateSet.HandlerCount(), 0u);
    EXPECT_EQ(scene.notices->taskCompleted.HandlerCount(), 0u);
}

// Each row becomes a test of its own, named after the row by the function at the end. The names
// must therefore be unique and made of letters and digits, without spaces. A new effect is covered
// by adding a row that leaves it pending and states whether it completes.
INSTANTIATE_TEST_SUITE_P(
    Effects, DestroyedWithPending,
    ::testing::Values(PendingCase{"GroupFade",
                                  [](Scene& s) {
                                      auto* e = On<CanvasGroupOpacityTweenEffect>(s);
                                      e->canvasGroup.Reset(s.group);
                                      e->targetAlpha = 1;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"ImageOpacityUnheldFades",
                                  [](Scene& s) {
                                      auto* e = On<ImageOpacityTweenEffect>(s);
                                      e->image.Reset(s.image);
                                      e->End = 1;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"BlinkWaitingItsDelay",
                                  [](Scene& s) {
                                      auto* e = On<ImageBlinkEffect>(s);
                                      e->image.Reset(s.image);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"MeshFadeDelay",
                                  [](Scene& s) {
                                      auto* e = On<MeshOpacityTweenEffect>(s);
                                      e->meshRenderer.Reset(s.mesh);
                                      e->startValue = 1;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"HsbSequence",
                                  [](Scene& s) {
                                      auto* e = On<HSBColorShaderEffect>(s);
                                      e->renderer.Reset(s.sprite);
                                      // The hue is chosen before Play, so the sequence has its
                                      // goal when it is built.
                                      e->SetToHue(90);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"LoopedParticleRow",
                                  [](Scene& s) {
                                      auto* e = On<ParticleArrayEffect>(s);
                                      e->PlacenemtEffects.emplace_back(s.particles);
                                      // The order matters: the list is filled first, then turned
                                      // into the array, and the row is played last.
                                      e->GetParticlesToArray();
                                      // A looped row has no end of its own and would go on
                                      // starting particles for as long as the clock runs, so here
                                      // the destruction has to stop it. The completion is still
                                      // expected exactly once.
                                      e->isLooped = true;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"PlayParticleDelay",
                                  [](Scene& s) {
                                      auto* e = On<PlayParticleEffect>(s);
                                      e->particleSystem.Reset(s.particles);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"ToggleMoveDelay",
                                  [](Scene& s) {
                                      auto* e = On<RectTransitionMove>(s);
                                      // The two references are easy to swap: MoveToRect is the
                                      // goal and stays where it is, RectToMove is what travels.
                                      e->MoveToRect.Reset(s.to);
                                      e->RectToMove.Reset(s.moved);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"CurvedSwing",
                                  [](Scene& s) {
                                      auto* e = On<RotateCurved>(s);
                                      // Despite its name this is a reference to be set and not a
                                      // function, and so are getRect in the rect case and
                                      // GetTransform in the glide case.
                                      e->GetTransform.Reset(s.moved);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"RectLayoutsDelay",
                                  [](Scene& s) {
                                      auto* e = On<RectParamsTween>(s);
                                      e->getRect.Reset(s.rect);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"ScaleTweenDelay",
                                  [](Scene& s) {
                                      auto* e = On<ScaleTweenEffect>(s);
                                      e->transform.Reset(s.moved);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"MoveDelay",
                                  [](Scene& s) {
                                      auto* e = On<TransformMoveEffect>(s);
                                      e->MoveToRect.Reset(s.to);
                                      e->RectToMove.Reset(s.moved);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"Glide",
                                  [](Scene& s) {
                                      auto* e = On<TranslateCurved>(s);
                                      e->GetTransform.Reset(s.rect);
                                      e->ToMove = {5, 5, 0};
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"OrderTurnBack",
                                  [](Scene& s) {
                                      auto* e = On<SetLayerEffectAndTurn>(s);
                                      e->skeletalRenderer.Reset(s.skeleton);
                                      // Adds a second wait besides the common delay: the order is
                                      // to be set and later turned back, and at the time of the
                                      // destruction the turn back is still to come.
                                      e->delayBeforeTurnBack = 0.5f;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"ShaderFloat",
                                  [](Scene& s) {
                                      auto* e = On<ShaderFloatEffect>(s);
                                      e->image.Reset(s.image);
                                      e->floatName = "_P";
                                      // The one case that does not call Play. The flag is set
                                      // after the component was added, and the effect then starts
                                      // by itself, which is why the test runs a frame between
                                      // arming and destroying.
                                      e->autostart = true;
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"SpriteGroupDelay",
                                  [](Scene& s) {
                                      auto* e = On<SpriteOpacityTweenGroupEffect>(s);
                                      e->renderers.emplace_back(s.sprite);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      // Its routine waits the delay; its notices and its switch-off are pending too.
                      PendingCase{"SkeletalPlayRoutineAndNotices",
                                  [](Scene& s) {
                                      auto* e = On<SkeletalSpritePlayEffect>(s);
                                      e->Effect.Reset(s.skeleton);
                                      e->animation_name = "idle";
                                      // The effect is played twice to have everything pending
                                      // together. The first play has no delay, so it gets past the
                                      // wait and leaves its notices and its switch-off behind; the
                                      // second, with the delay back at 0.3 s, leaves the routine
                                      // waiting. With a single delayed play just the routine would
                                      // be tested.
                                      e->delay = 0;
                                      e->Play();
                                      e->delay = 0.3f;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  false},
                      PendingCase{"SkeletalFadeSequence",
                                  [](Scene& s) {
                                      auto* e = On<SkeletalPlayFadeEffect>(s);
                                      e->animationScript.Reset(s.skeleton);
                                      // This effect schedules no base completion, so its row ends
                                      // in false and the owner's action must stay uncalled, as in
                                      // the skeletal play case above and the colour case at the
                                      // end.
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  false},
                      PendingCase{"UISkeletalPlayRoutine",
                                  [](Scene& s) {
                                      auto* e = On<SkeletalPlayEffect>(s);
                                      e->Effect.Reset(s.skeleton);
                                      // Has to match the animation name in the skeleton data made
                                      // by Build.
                                      e->animation_name = "idle";
                                      e->startCheck = false;
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  true},
                      PendingCase{"UIColourDelay",
                                  [](Scene& s) {
                                      auto* e = On<UISkeletalColorEffect>(s);
                                      e->skeletonGraphics.Reset(s.skeleton);
                                      e->Play();
                                      return static_cast<BaseEffect*>(e);
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Fireworks stand apart from the table because they keep their flying objects in a pool outside
// their own object. Destroying the system leaves those objects alive, so the test checks that the
// tweens which moved them are gone and that the objects stay where they were.
TEST_F(EffectTest, FireworksDestroyedMidFlightLeaveNothingRunning) {
    GameObject* templates = GameObject::Create("templates", canvasObject);
    // The templates hang under an inactive parent, so the trail and the explosion are not active
    // in the scene themselves and serve only to be copied.
    templates->SetActive(false);
    GameObject* trail = GameObject::Create("trail", templates);
    GameObject* boom = GameObject::Create("boom", templates);
    auto* zone = Rect("zone", nullptr, {0, 300}, {100, 100});
    // Start and zone lie 600 apart, from -300 to 300. At a trail speed of 100 that makes the six
    // seconds of flight, so the trails are still far from their goal when the system is destroyed.
    auto* start = Rect("start", nullptr, {0, -300}, {10, 10});
    GameObject* container = GameObject::Create("pool", canvasObject);
    GameObject* go = GameObject::Create("fireworks", canvasObject);
    // Switched off while its references are filled in and switched on afterwards, so that the
    // system finds the pool, the templates and the zone when it becomes active.
    go->SetActive(false);
    auto* fx = go->AddComponent<FireworksSystemFX>();
    fx->poolContainer.Reset(container->GetTransform());
    fx->trailPrefab.Reset(trail);
    fx->explosionPrefabs.emplace_back(boom);
    fx->targetRectZone.Reset(zone);
    fx->startPoint.Reset(start);
    fx->trailSpeed = 100; // six seconds in the air
    fx->stopDelay = 2;
    fx->confettiDelay = 3;
    go->SetActive(true);
    Frames(3);
    const int before = tweens.ActiveTweenCount();
    // Stops the test if nothing is flying yet: without a running tween the checks below would pass
    // without having proved anything.
    ASSERT_GT(before, 0);
    std::vector<Engine::Vector3> positions;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        // Positions are taken by child index just before the destruction and compared by the same
        // index at the end, so the order of the pool's children matters.
        positions.push_back(container->GetChild(i)->GetTransform()->Position());
    }
    Engine::Object::DestroyImmediate(go);
    // Asks for fewer tweens and not for none, as the count covers the whole tween system and not
    // this one effect.
    EXPECT_LT(tweens.ActiveTweenCount(), before) << "its flights went with it";
    // A tween that was left running would have moved its trail visibly over this many frames, as
    // the flight takes seconds.
    Frames(80);
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        EXPECT_EQ(container->GetChild(i)->GetTransform()->Position(), positions[i]) << "nothing moves them any more";
    }
}

} // namespace
} // namespace Corvella::Effects
