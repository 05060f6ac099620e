// The farm-bound effects and the counters at their expected loads:
// - one frame of the engine with 100 location-bound effects waiting on their timers (activation switches,
//   variable switches, variable writes, state re-applies);
// - the task containers' state-set notice reaching 200 played location skeletal effects;
// - one play of ActivateDeactivateEffectFromGlobalDataLocation with 500 player variables (one looked up by
//   name, the store never copied);
// - one frame with 20 labels counting.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/effects/location/ILocationEffectServices.h"
#include "ui/effects/location/LocationActivationEffects.h"
#include "ui/effects/location/LocationSkeletalEffects.h"
#include "ui/effects/location/LocationStateEffects.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Effects;
using Engine::GameObject;

constexpr float FrameSeconds = 1.0f / 60.0f;

using Bench::SilentConsole;

// The scene keeps this object and raises the events by hand, which puts nothing but the subscribed
// effects into the measured notice.
class Notices final : public IDefaultTaskContainerEvents {
public:
    Event<>& SetStateEvent() override { return stateSet; }
    Event<>& TaskCompletedEvent() override { return taskCompleted; }
    Event<> stateSet;
    Event<> taskCompleted;
};

// Takes any state and does nothing with it, so an effect that applies a state is measured without
// the cost of a real location.
class NoLocation final : public ILocationStateTarget {
public:
    void SetState(const TilloraShared::Objects::StateData&, bool, bool, std::shared_ptr<ICompletionAware>,
                  float) override {}
    void SetState(std::int32_t, const std::string&) override {}
};

// Player variables in a hashed store, read one at a time.
class Farm final : public ILocationEffectServices {
public:
    std::unordered_map<std::string, std::string> vars;
    NoLocation square;

    bool IsApplicationPlaying() const override { return true; }
    bool HasPlayerVariables() const override { return true; }
    // The map is keyed by std::string, so the view is turned into a temporary string for the
    // search. On a miss, value is left untouched; on a hit, only that one value is copied.
    bool TryGetPlayerVariable(std::string_view name, std::string& value) const override {
        const auto found = vars.find(std::string(name));
        if (found == vars.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    // Writes through operator[]: a new name is added, a known one is overwritten, and the answer
    // is true in both cases.
    bool AddVariableSafe(std::string_view name, const std::string& value) override {
        vars[std::string(name)] = value;
        return true;
    }
    // Every id gets a newly made state, so no caller sees the empty result here.
    std::optional<TilloraShared::Objects::StateData> SavedState(std::string_view objId) const override {
        return TilloraShared::Objects::StateData(std::string(objId), 1);
    }
    // Only "Square" is known; other ids give null. The method is const but must return a target
    // that can be changed, hence the cast. The pointer refers to a member and is valid as long as
    // this object lives.
    ILocationStateTarget* FindLocation(const std::string& id) const override {
        return id == "Square" ? const_cast<NoLocation*>(&square) : nullptr;
    }
};

// The engine set-up of the farm-bound benchmarks, with a filled variable store behind the
// services. Its raw pointers end with the scene.
struct LocationScene {
    LocationScene() {
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("ui_effects_location"));
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        // Even numbers hold "true" and odd ones "False", so variable_250 is "true" and variable_7
        // is "False". The store is filled before the services are installed.
        for (int i = 0; i < 500; ++i) {
            farm->vars["variable_" + std::to_string(i)] = i % 2 == 0 ? "true" : "False";
        }
        auto services = std::make_shared<EffectServices>();
        services->taskContainerEvents = notices;
        // Shared with the scene, so variables written by the effects end up in scene.farm.
        services->farm = farm;
        EffectEnvironment::Install(services);
    }
    // The services go first, then the UI system before the runtime it refers to, and the tweens
    // last.
    ~LocationScene() {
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

    // As the first member it is set up before the engine starts and released after the engine has
    // ended.
    Engine::LogHandlerScope console{std::make_shared<SilentConsole>()};
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    std::shared_ptr<Farm> farm = std::make_shared<Farm>();
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    GameObject* canvas = nullptr;
};

void BM_FrameWithHundredLocationEffectsOnTheirTimers(benchmark::State& state) {
    LocationScene scene;
    GameObject* world = GameObject::Create("world");
    std::vector<BaseEffect*> effects;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("effect" + std::to_string(i), world);
        GameObject* target = GameObject::Create("target", go);
        BaseEffect* effect = nullptr;
        // Five kinds in turn, 20 effects of each.
        switch (i % 5) {
        case 0: {
            auto* e = go->AddComponent<ActivateEffectLocation>();
            e->transform.Reset(target->GetTransform());
            effect = e;
            break;
        }
        case 1: {
            auto* e = go->AddComponent<ActivateDeactivateEffectLocation>();
            e->transform.Reset(target->GetTransform());
            e->deactivateDelay = 1;
            effect = e;
            break;
        }
        case 2: {
            auto* e = go->AddComponent<ActivateDeactivateEffectFromGlobalDataLocation>();
            e->transform.Reset(target->GetTransform());
            // These are the numbers 2, 7, 12 up to 97. All exist in the store, half of them even
            // and half odd, so both "true" and "False" are read.
            e->vakueKey = "variable_" + std::to_string(i);
            effect = e;
            break;
        }
        case 3: {
            auto* e = go->AddComponent<SetGlobalValueEffect>();
            // The store holds no "written_" names at the start, so the first write of each of
            // these 20 keys adds an entry.
            e->key = "written_" + std::to_string(i);
            e->value = "true";
            effect = e;
            break;
        }
        default: {
            auto* e = go->AddComponent<RunIdleEffect>();
            // Must match the one id that FindLocation answers; with another name the effect would
            // get a null target.
            e->location = "Square";
            e->taskName = "fountain";
            effect = e;
            break;
        }
        }
        // The delay is 30 frames. The duration, a million seconds, is far beyond the length of a
        // run, so no effect completes while frames are being timed.
        effect->delay = 0.5f;
        effect->duration = 1e6f;
        effects.push_back(effect);
    }
    scene.Frames(2);
    for (BaseEffect* effect : effects) {
        effect->Play();
    }
    // One second, twice the delay, so the timed frames come after the delayed starts and show the
    // cost of effects that are merely waiting.
    scene.Frames(60);
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
    // Read while the scene still exists, because its destructor uninstalls the tweens.
    state.counters["tweens"] = static_cast<double>(Engine::EngineTweens::Manager().ActiveTweenCount());
}
BENCHMARK(BM_FrameWithHundredLocationEffectsOnTheirTimers)->Unit(benchmark::kMicrosecond);

void BM_StateSetNoticeReachingTwoHundredLocationSkeletons(benchmark::State& state) {
    LocationScene scene;
    // One skeleton data object serves all 200 skeletons, so only the per-skeleton state is
    // multiplied.
    auto data = std::make_shared<Engine::SkeletonData>(
        "farm", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}, {"build", 30}},
        std::vector<std::string>{"default"});
    std::vector<SkeletalSpritePlayEffectLocation*> effects;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("cart" + std::to_string(i));
        auto* skeleton = GameObject::Create("skeleton", go)->AddComponent<Engine::SkeletonAnimationComponent>(data);
        auto* effect = go->AddComponent<SkeletalSpritePlayEffectLocation>();
        effect->Effect.Reset(skeleton);
        effect->animation_name = "build";
        effects.push_back(effect);
    }
    scene.Frames(2);
    for (auto _ : state) {
        // Playing the effects again is preparation for the next notice and stays off the clock;
        // only Raise is timed.
        state.PauseTiming();
        for (auto* effect : effects) {
            effect->Play();
        }
        state.ResumeTiming();
        scene.notices->stateSet.Raise();
    }
}
BENCHMARK(BM_StateSetNoticeReachingTwoHundredLocationSkeletons)->Unit(benchmark::kMicrosecond);

void BM_GlobalDataPlayWithFiveHundredVariables(benchmark::State& state) {
    LocationScene scene;
    GameObject* go = GameObject::Create("gate");
    GameObject* target = GameObject::Create("target", go);
    auto* effect = go->AddComponent<ActivateDeactivateEffectFromGlobalDataLocation>();
    effect->transform.Reset(target->GetTransform());
    // An existing name with an even number, so each play finds the value "true".
    effect->vakueKey = "variable_250";
    scene.Frames(2);
    // Counted by hand to space out the frames: in 10000 plays a frame runs twice, after play 4096
    // and after play 8192. Stopping and starting the clock has a cost too, which this spacing
    // keeps small.
    std::int64_t plays = 0;
    for (auto _ : state) {
        effect->Play();
        benchmark::DoNotOptimize(target->ActiveSelf());
        // Each play schedules its completion: a frame now and then lets them run out.
        if (++plays % 4096 == 0) {
            state.PauseTiming();
            scene.Frames(1);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GlobalDataPlayWithFiveHundredVariables);

void BM_FrameOfTwentyCountingLabels(benchmark::State& state) {
    LocationScene scene;
    std::vector<UITextCounterEffect*> counters;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("counter" + std::to_string(i), scene.canvas);
        auto* counter = go->AddComponent<UITextCounterEffect>();
        counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
        // Long enough that no label reaches its final value during the run; a finished counter
        // would make the later frames cheaper.
        counter->duration = 1e6f;
        // The starting values run from 0 to 19000 in steps of 1000, so the labels do not all show
        // the same text.
        counter->SetValues(1000 * i, 1000000);
        counters.push_back(counter);
    }
    scene.Frames(2);
    for (auto* counter : counters) {
        counter->Play();
    }
    // The first frames after Play are left out, so that the timed ones show counters already under
    // way.
    scene.Frames(5);
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
}
BENCHMARK(BM_FrameOfTwentyCountingLabels)->Unit(benchmark::kMicrosecond);

} // namespace
