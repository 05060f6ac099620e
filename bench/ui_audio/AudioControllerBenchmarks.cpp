// One sound request through the audio controller (the id looked up in the map built at load, a free channel
// found in the pool, the channel set up and started) beside the raw step it is made of: setting up and
// starting one audio source directly. Each round plays ten different sounds at the default limits and then
// stops them all, so the pool is reused and never grows past ten channels.

#include "common/BenchRuntime.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/audio/engine/EngineAudio.h"
#include "platform/engine/EngineRuntime.h"
#include "ui/audio/AudioController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Audio;

// Collections answered at once.
class ReadyAssets final : public IAudioAssets {
public:
    explicit ReadyAssets(std::shared_ptr<const AudioItemCollectionSO> sounds) : sounds_(std::move(sounds)) {}
    // Returns a task that is already completed, so there is nothing to wait for and no frame has
    // to run during Init. Only the name "Sound" gets the real items; any other name gets a new,
    // empty collection.
    Task<std::shared_ptr<const AudioItemCollectionSO>> LoadCollectionAsync(Engine::AssetReference,
                                                                           std::shared_ptr<IAsyncActionQueue>,
                                                                           std::string name,
                                                                           CancellationToken) override {
        return Task<std::shared_ptr<const AudioItemCollectionSO>>::FromResult(
            name == "Sound" ? sounds_
                            : std::make_shared<const AudioItemCollectionSO>("Music", std::vector<AudioItem>{}));
    }
    // Completes with null; the scene's items already carry their clips, so the sounds do not
    // depend on this load.
    Task<std::shared_ptr<const Engine::AudioClipAsset>> LoadClipAsync(Engine::AssetReference) override {
        return Task<std::shared_ptr<const Engine::AudioClipAsset>>::FromResult(nullptr);
    }
    void Release(const std::shared_ptr<const Engine::Asset>&) override {}

private:
    std::shared_ptr<const AudioItemCollectionSO> sounds_;
};

// Builds the same scene for both benchmarks: a controller with its sound and music objects, plus
// one extra source and a clip for the raw case, so the two figures come from the same audio
// set-up.
struct AudioScene {
    AudioScene() {
        auto options = Bench::RuntimeOptions("ui_audio");
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Engine::EngineAudio::Install(*runtime);
        std::vector<AudioItem> items;
        // Ids run from 0 to 75 in order, so an item's position in the vector equals its id;
        // items[5] below relies on this.
        for (int id = 0; id < 76; ++id) {
            items.push_back({std::make_shared<const Engine::AudioClip>(Engine::AudioClip{"s" + std::to_string(id), 60}),
                             static_cast<AudioIndex>(id), 1});
        }
        Engine::GameObject* root = Engine::GameObject::Create("Audio");
        Engine::GameObject* sounds = Engine::GameObject::Create("Sounds", root);
        sounds->AddComponent<Engine::AudioSourceComponent>();
        Engine::GameObject* music = Engine::GameObject::Create("Music", root);
        music->AddComponent<Engine::AudioSourceComponent>();
        controller = root->AddComponent<AudioController>();
        controller->soundsGO.Reset(sounds);
        controller->musicGO.Reset(music);
        // The controller needs its two objects and its assets before Init, which is why Init is
        // called last.
        controller->SetAssets(
            std::make_shared<ReadyAssets>(std::make_shared<const AudioItemCollectionSO>("Sound", items)));
        controller->Init();
        clip = items[5].clip;
        // Added only after Init, so Init runs with a single source on the sounds object. The raw
        // benchmark drives this second source itself.
        source = sounds->AddComponent<Engine::AudioSourceComponent>();
    }
    // The runtime is destroyed while the audio system is still installed, so the sources go before
    // the system they play through.
    ~AudioScene() {
        runtime.reset();
        Engine::EngineAudio::Uninstall();
    }

    std::unique_ptr<Engine::EngineRuntime> runtime;
    AudioController* controller = nullptr;
    std::shared_ptr<const Engine::AudioClip> clip;
    Engine::AudioSourceComponent* source = nullptr;
};

void BM_PlaySoundThroughTheController(benchmark::State& state) {
    AudioScene scene;
    // Ten different ids, all below 76 and so all in the collection. Their number must stay equal
    // to the 10 used for the items processed, or the reported rate is wrong.
    constexpr int ids[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10};
    for (auto _ : state) {
        for (int id : ids) {
            scene.controller->PlaySound(static_cast<AudioIndex>(id));
        }
        // Inside the timed loop, so the cost of stopping is spread over the ten sounds; it also
        // frees the channels for the next round.
        scene.controller->StopAllSounds();
    }
    // The reported time is for a round of ten sounds, while the items rate counts single sounds:
    // 1000 rounds make 10000 items.
    state.SetItemsProcessed(state.iterations() * 10);
    // Read after the last round, so it shows how many channels the pool ended with and makes
    // unexpected growth visible.
    state.counters["channels"] = static_cast<double>(scene.controller->SoundSources().size());
}
BENCHMARK(BM_PlaySoundThroughTheController);

void BM_RawSourceSetUpAndPlay(benchmark::State& state) {
    AudioScene scene;
    Engine::AudioSource& source = scene.source->Source();
    // Fetched once before the loop, so finding the group is not part of the raw figure.
    Engine::AudioMixerGroup* group = &Engine::EngineAudio::System().SoundGroup();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            // All ten passes use the same source, so from the second pass on this stops the play
            // begun by the pass before.
            source.Stop();
            source.SetOutputGroup(group);
            source.SetLoop(false);
            source.SetClip(scene.clip);
            source.SetVolume(1);
            source.Play();
        }
        // Stops the tenth play, as StopAllSounds does at the end of a controller round, so each
        // round starts from a stopped source.
        source.Stop();
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_RawSourceSetUpAndPlay);

} // namespace
