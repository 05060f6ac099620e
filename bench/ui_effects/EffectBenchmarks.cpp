// The effect families at their expected loads:
// - one frame of the engine with 100 playing effects of these families, mixed (fades, rotations, scales,
//   moves, swings, particle rows, skeletal plays), beside the same frame with the effects stopped;
// - a drop shadow of 5 iterations over a sliced image of 9 quads: the modifier alone, and the whole mesh build;
// - the task containers' state-set notice reaching 200 subscribed one-shot skeletal effects (10 steps and one
//   rebuild each);
// - one fireworks launch with its pools warm, landed by the next tween update; "allocs" counts the heap
//   allocations per launch.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "ui/effects/DropShadow.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/FireworksSystemFX.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/ParticleEffects.h"
#include "ui/effects/ScaleEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/TransformTweenEffects.h"

#include "framework/core/ReplacedAllocator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Effects;
using Engine::GameObject;

// Each frame advances the engine by the same 1/60 of a second however long it really takes, so
// frame counts below can be read as time: 30 frames are half a second.
constexpr float FrameSeconds = 1.0f / 60.0f;

using Bench::SilentConsole;

// The benchmark keeps hold of this object and raises its events directly, so a notice goes out
// without any real task container behind it.
class Notices final : public IDefaultTaskContainerEvents {
public:
    Event<>& SetStateEvent() override { return stateSet; }
    Event<>& TaskCompletedEvent() override { return taskCompleted; }
    Event<> stateSet;
    Event<> taskCompleted;
};

// Everything an effect needs around it: engine, UI, tweens, a canvas and the installed services.
// The raw pointers handed out by the scene and its helpers are for use only while the scene lives.
struct EffectScene {
    // The runtime comes first because the UI system and the tweens are both built on it. The
    // services go in last, but still before a benchmark adds its first effect.
    EffectScene() {
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("ui_effects"));
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        auto services = std::make_shared<EffectServices>();
        // The services share this object with the scene, so raising scene.notices->stateSet
        // reaches whoever subscribed through the environment.
        services->taskContainerEvents = notices;
        EffectEnvironment::Install(services);
    }
    // The services are withdrawn first, then the UI system goes before the runtime it was given by
    // reference. The tweens are uninstalled only once the runtime is gone.
    ~EffectScene() {
        EffectEnvironment::Install(nullptr);
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(FrameSeconds);
        }
    }
    // The new object always hangs under the canvas, so the constructor must have created the
    // canvas first.
    Engine::UI::RectTransform* Rect(const std::string& name, Engine::Vector2 size = {100, 100}) {
        auto* rect = GameObject::Create(name, canvas)->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    static std::shared_ptr<const Engine::SkeletonData> Data() {
        return std::make_shared<Engine::SkeletonData>(
            "farm", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}, {"build", 30}},
            std::vector<std::string>{"default"});
    }

    // Declared first, so the silent handler is in place before the constructor body starts the
    // engine and is released only after the destructor body has taken the engine down.
    Engine::LogHandlerScope console{std::make_shared<SilentConsole>()};
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    GameObject* canvas = nullptr;
};

// 100 effects of eight kinds, all looping without end so that they keep playing: the fades on UI objects,
// the moves, turns and skeletons on scene objects.
void AddMixedEffects(EffectScene& scene, std::vector<BaseEffect*>& effects) {
    // A root object of its own, outside the canvas: what hangs here is not UI.
    GameObject* world = GameObject::Create("world");
    for (int i = 0; i < 100; ++i) {
        // Remainders 0 and 1 are the two fades. Over 100 objects the first four kinds occur 13
        // times and the last four 12 times, which gives 26 objects under the canvas and 74 under
        // the world.
        const bool ui = i % 8 < 2;
        GameObject* go = ui ? scene.Rect("target" + std::to_string(i))->GetGameObject()
                            : GameObject::Create("target" + std::to_string(i), world);
        Engine::Transform* target = go->GetTransform();
        BaseEffect* effect = nullptr;
        switch (i % 8) {
        case 0: {
            auto* fade = go->AddComponent<CanvasGroupOpacityTweenEffect>();
            fade->canvasGroup.Reset(go->AddComponent<Engine::UI::CanvasGroup>());
            fade->targetAlpha = 1;
            fade->loopType = Engine::LoopType::Yoyo;
            effect = fade;
            break;
        }
        case 1: {
            auto* fade = go->AddComponent<ImageOpacityTweenEffect>();
            fade->image.Reset(go->AddComponent<Engine::UI::Image>());
            fade->End = 1;
            fade->loopType = Engine::LoopType::Yoyo;
            effect = fade;
            break;
        }
        case 2: {
            auto* spin = go->AddComponent<RotateEffect>();
            spin->RotationTransform.Reset(target);
            spin->ToRotateVector = {0, 0, 90};
            spin->loopType = Engine::LoopType::Incremental;
            effect = spin;
            break;
        }
        case 3: {
            auto* scale = go->AddComponent<ScaleTweenEffect>();
            scale->transform.Reset(target);
            scale->FromScale = {1, 1, 1};
            scale->ToScale = {1.2f, 1.2f, 1};
            scale->loopType = Engine::LoopType::Yoyo;
            effect = scale;
            break;
        }
        case 4: {
            auto* move = go->AddComponent<RectTransitionMove>();
            move->RectToMove.Reset(target);
            // The destination is a sibling of the moving object, not its child. As a child it
            // would travel along with the mover and never be reached.
            Engine::Transform* to = GameObject::Create("to", world)->GetTransform();
            to->SetLocalPosition({50, 20, 0});
            move->MoveToRect.Reset(to);
            move->EaseOrCurve = true;
            move->loopType = Engine::LoopType::Yoyo;
            effect = move;
            break;
        }
        case 5: {
            auto* swing = go->AddComponent<RotateCurved>();
            swing->GetTransform.Reset(target);
            swing->ToRotate = {0, 0, 20};
            // The curve rises from 0 to 1 at the middle and falls back to 0, so a loop ends at the
            // value it started from and the next one begins without a jump.
            swing->curve = Engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
            effect = swing;
            break;
        }
        case 6: {
            auto* row = go->AddComponent<ParticleArrayEffect>();
            for (int k = 0; k < 3; ++k) {
                auto* system = GameObject::Create("p", go)->AddComponent<Engine::ParticleSystemComponent>(32);
                // The systems are not to start by themselves: in the stopped scene they should
                // stay idle, and in the playing scene the row effect starts them.
                system->System().SetPlayOnAwake(false);
                row->PlacenemtEffects.emplace_back(system);
            }
            // Called after the loop, when all three systems are in the list and parented to this
            // object.
            row->GetParticlesToArray();
            effect = row;
            break;
        }
        // Only remainder 7 arrives here. The skeleton sits on a child object and the effect on the
        // parent, linked through the Effect reference.
        default: {
            auto* skeleton =
                GameObject::Create("s", go)->AddComponent<Engine::SkeletonAnimationComponent>(EffectScene::Data());
            auto* play = go->AddComponent<SkeletalSpritePlayEffect>();
            play->Effect.Reset(skeleton);
            play->animation_name = "idle";
            play->delayDissable = 0;
            effect = play;
            break;
        }
        }
        // These settings apply to every kind, and each case above, the default included, has set
        // effect by now. A new case must do the same or this line dereferences null.
        effect->isLooped = true;
        // Durations run from 0.5 to 0.9 seconds, for example 0.7 for i = 7 (7 % 5 = 2). As 5 and 8
        // share no factor, each kind gets all five durations, and the loop ends are spread over
        // different frames.
        effect->duration = 0.5f + static_cast<float>(i % 5) * 0.1f;
        effects.push_back(effect);
    }
}

// One iteration is one whole engine frame. The set-up, the plays and the first frames stay outside
// the timed loop.
void BM_FrameWithHundredPlayingEffects(benchmark::State& state) {
    EffectScene scene;
    std::vector<BaseEffect*> effects;
    AddMixedEffects(scene, effects);
    // The new components get two frames to settle before anything plays, so their first-frame work
    // does not mix with the start of the effects.
    scene.Frames(2);
    for (BaseEffect* effect : effects) {
        effect->Play();
    }
    // Half a second of play, as long as the shortest loop, moves the measurement away from the
    // starting frames and into steady looping.
    scene.Frames(30);
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
    // Read before the scene leaves its scope, since its destructor uninstalls the tweens. The
    // figure shows how many tweens were still active after the last timed frame.
    state.counters["tweens"] =
        scene.runtime ? static_cast<double>(Engine::EngineTweens::Manager().ActiveTweenCount()) : 0;
}
BENCHMARK(BM_FrameWithHundredPlayingEffects);

// The same scene with nothing playing: what the frame costs without the effects' work.
void BM_FrameWithHundredStoppedEffects(benchmark::State& state) {
    EffectScene scene;
    std::vector<BaseEffect*> effects;
    AddMixedEffects(scene, effects);
    // 2 + 30 frames, as many as the playing scene runs before its timing, so both scenes have the
    // same age. Keep the two in step, or the difference between them no longer shows the effects
    // alone.
    scene.Frames(32);
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
}
BENCHMARK(BM_FrameWithHundredStoppedEffects);

// A sliced image with a drop shadow, plus a copy of its mesh from before the shadow was added.
// Declare it after the scene, so that it is destroyed while the engine still exists.
struct ShadowedImage {
    explicit ShadowedImage(EffectScene& scene) {
        // Registered before SetSprite asks for it by name. The non-zero borders in the last group
        // are what make the sliced image fall into nine quads.
        Engine::UI::SpriteCatalog::Register(
            {"frame", "frame", {64, 64}, {0, 0, 64, 64}, {0.5f, 0.5f}, {12, 12, 12, 12}});
        image = scene.Rect("panel", {300, 120})->GetGameObject()->AddComponent<Engine::UI::Image>();
        image->SetSprite("frame");
        image->SetType(Engine::UI::ImageType::Sliced);
        scene.Frames(1);
        // The copy has to be taken before DropShadow is added. Afterwards the mesh would already
        // contain the shadow, and the modifier benchmark would put a shadow on a shadow.
        source = image->Mesh();
        shadow = image->GetGameObject()->AddComponent<DropShadow>();
    }
    // The catalog is reached through static calls and outlives the scene, so the entry is taken
    // out again for the benchmarks that follow.
    ~ShadowedImage() { Engine::UI::SpriteCatalog::Unregister("frame"); }
    Engine::UI::Image* image = nullptr;
    DropShadow* shadow = nullptr;
    Engine::UI::UIVertexStream source;
};

void BM_DropShadowOnNineQuads(benchmark::State& state) {
    EffectScene scene;
    ShadowedImage shadowed(scene);
    Engine::UI::UIVertexStream stream;
    // Room for the image itself and one copy for each of the five iterations, so growing to that
    // size needs no reallocation in the timed loop.
    stream.reserve(shadowed.source.size() * 6);
    for (auto _ : state) {
        // ModifyMesh changes the stream in place, so each round starts again from the plain quads;
        // otherwise the stream would grow from round to round. This copy is part of the measured
        // time.
        stream.assign(shadowed.source.begin(), shadowed.source.end());
        shadowed.shadow->ModifyMesh(stream);
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["vertices"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_DropShadowOnNineQuads);

// The whole rebuild: the image's nine quads, then the shadow.
void BM_ShadowedSlicedMeshBuild(benchmark::State& state) {
    EffectScene scene;
    ShadowedImage shadowed(scene);
    for (auto _ : state) {
        // Marking the vertices dirty makes the next Mesh() call build again; without it the later
        // rounds would time the fetching of a finished mesh.
        shadowed.image->SetVerticesDirty();
        benchmark::DoNotOptimize(shadowed.image->Mesh().data());
    }
}
BENCHMARK(BM_ShadowedSlicedMeshBuild);

void BM_StateSetReachesTwoHundredSkeletons(benchmark::State& state) {
    EffectScene scene;
    std::vector<SkeletalSpritePlayEffect*> effects;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("farm" + std::to_string(i), scene.canvas);
        auto* skeleton =
            GameObject::Create("s", go)->AddComponent<Engine::SkeletonAnimationComponent>(EffectScene::Data());
        auto* play = go->AddComponent<SkeletalSpritePlayEffect>();
        play->Effect.Reset(skeleton);
        play->animation_name = "build";
        effects.push_back(play);
    }
    scene.Frames(1);
    for (auto _ : state) {
        // The effects are one-shot, so all 200 are played again before each notice, with the clock
        // stopped. No frame runs inside the loop: the measured time is that of Raise.
        state.PauseTiming();
        for (SkeletalSpritePlayEffect* effect : effects) {
            effect->Play();
        }
        state.ResumeTiming();
        scene.notices->stateSet.Raise();
    }
    // The comparison is stored as 1 or 0. It looks at the first effect only, as a sample showing
    // that the notice had its effect on the skeletons.
    state.counters["frozen"] =
        effects.front()->Effect->Skeleton().MeshRebuildInterval() == SkeletalSpritePlayEffect::INTERVAL_FOR_LATE_UPDATE;
}
BENCHMARK(BM_StateSetReachesTwoHundredSkeletons);

namespace Allocations = Corvella::Testing::Allocations;

void BM_FireworksLaunchWithWarmPools(benchmark::State& state) {
    EffectScene scene;
    GameObject* templates = GameObject::Create("templates", scene.canvas);
    // The trail and the explosion are only templates to copy from; under an inactive parent they
    // never become active in the scene themselves.
    templates->SetActive(false);
    GameObject* trail = GameObject::Create("trail", templates);
    GameObject* boom = GameObject::Create("boom", templates);
    GameObject* go = GameObject::Create("fireworks", scene.canvas);
    // Inactive while the component is added and its references are filled in, so it does not start
    // with empty fields. SetActive(true) below sets it going.
    go->SetActive(false);
    auto* fx = go->AddComponent<FireworksSystemFX>();
    fx->trailPrefab.Reset(trail);
    fx->explosionPrefabs.emplace_back(boom);
    fx->targetRectZone.Reset(scene.Rect("zone", {400, 200}));
    fx->startPoint.Reset(scene.Rect("start", {10, 10}));
    fx->fireworkDelay = 1000; // the routine launches once; the benchmark launches by itself
    fx->fireworkDelayMax = 1000;
    go->SetActive(true);
    scene.Frames(2);
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    // Fifty launches, each landed by a one-second tween step, fill the pools, so that the timed
    // launches reuse objects instead of creating them.
    for (int i = 0; i < 50; ++i) {
        fx->Launch();
        tweens.Update(1.0f, 1.0f);
    }
    long allocations = 0;
    for (auto _ : state) {
        // A new scope for each round counts the launch and its landing and leaves out what the
        // benchmark loop itself may allocate.
        Allocations::CountingScope counting;
        fx->Launch();
        tweens.Update(1.0f, 1.0f); // lands it, and switches the previous explosion off
        allocations += counting.Allocations();
    }
    // An average, so rare allocations show as a fraction: 5 in 1000 launches give 0.005.
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FireworksLaunchWithWarmPools);

} // namespace
