#pragma once

// A runtime with the engine's audio, a controller on a small scene (a sounds object with its channels, a
// music object with one) and asset loads that the test completes when it wants.

#include "platform/engine/EngineTestSupport.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/audio/engine/EngineAudio.h"
#include "ui/audio/AudioController.h"

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Audio::Testing {

inline std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float length = 60) {
    return std::make_shared<const Engine::AudioClip>(Engine::AudioClip{name, length});
}

inline std::shared_ptr<const AudioItemCollectionSO> Collection(std::string name, std::vector<AudioItem> items) {
    return std::make_shared<const AudioItemCollectionSO>(std::move(name), std::move(items));
}

// Loads that end when the test says: a collection or clip given beforehand is answered at once, any other
// one waits for Complete / Fail, which end the oldest load still pending under that name. Loads still pending
// when the test ends are cancelled (EndPending), so that no load is left waiting for ever.
class FakeAudioAssets final : public IAudioAssets {
public:
    using CollectionPtr = std::shared_ptr<const AudioItemCollectionSO>;
    using ClipPtr = std::shared_ptr<const Engine::AudioClipAsset>;

    std::map<std::string, CollectionPtr> ready;  // by asset name ("Sound", "Music")
    std::vector<std::string> collectionRequests; // asset names, in order
    std::vector<std::string> clipRequests;       // runtime keys, in order
    std::vector<std::shared_ptr<const Engine::Asset>> released;

    Task<CollectionPtr> LoadCollectionAsync(Engine::AssetReference, std::shared_ptr<IAsyncActionQueue>,
                                            std::string name, CancellationToken) override {
        collectionRequests.push_back(name);
        if (auto found = ready.find(name); found != ready.end()) {
            return Task<CollectionPtr>::FromResult(found->second);
        }
        return pendingCollections_[name].emplace_back().Task();
    }
    Task<ClipPtr> LoadClipAsync(Engine::AssetReference reference) override {
        clipRequests.push_back(reference.RuntimeKey());
        return pendingClips_[reference.RuntimeKey()].emplace_back().Task();
    }
    void Release(const std::shared_ptr<const Engine::Asset>& asset) override { released.push_back(asset); }

    void Complete(const std::string& name, CollectionPtr collection) {
        Take(pendingCollections_, name).SetResult(std::move(collection));
    }
    void FailCollection(const std::string& name, const std::string& message) {
        Take(pendingCollections_, name).SetException(std::make_exception_ptr(IOException(message)));
    }
    void CompleteClip(const std::string& key, std::shared_ptr<const Engine::AudioClip> clip) {
        Take(pendingClips_, key).SetResult(std::make_shared<const Engine::AudioClipAsset>(std::move(clip)));
    }
    void FailClip(const std::string& key, const std::string& message) {
        Take(pendingClips_, key).SetException(std::make_exception_ptr(IOException(message)));
    }
    // Cancels every load still pending.
    void EndPending() {
        const auto cancel = [](auto& pending) {
            for (auto& [name, sources] : pending) {
                for (auto& source : sources) {
                    source.TrySetCanceled();
                }
            }
            pending.clear();
        };
        cancel(pendingCollections_);
        cancel(pendingClips_);
    }

private:
    template <typename T>
    static TaskCompletionSource<T> Take(std::map<std::string, std::deque<TaskCompletionSource<T>>>& pending,
                                        const std::string& name) {
        auto& sources = pending.at(name);
        if (sources.empty()) {
            throw std::out_of_range("no load of " + name + " is pending");
        }
        TaskCompletionSource<T> source = std::move(sources.front());
        sources.pop_front();
        return source;
    }

    std::map<std::string, std::deque<TaskCompletionSource<CollectionPtr>>> pendingCollections_;
    std::map<std::string, std::deque<TaskCompletionSource<ClipPtr>>> pendingClips_;
};

class FakeGameManager final : public IGameManager {
public:
    GameMode current = GameMode::None;
    GameMode previous = GameMode::None;
    GameMode CurrentGameMode() const override { return current; }
    GameMode PreviousGameMode() const override { return previous; }
};

class AudioTest : public Engine::Testing::EngineTest {
protected:
    AudioTest() : system(Engine::EngineAudio::Install(*runtime)) {}
    ~AudioTest() override {
        // The controllers' loads that the test left pending end, and their continuations run.
        assets->EndPending();
        Frame();
        runtime.reset();
        Engine::EngineAudio::Uninstall();
    }

    // A controller on a scene with `channels` sound channels and one music channel; not yet initialised.
    AudioController* MakeController(int channels = 2) {
        Engine::GameObject* root = Engine::GameObject::Create("Audio");
        soundsObject = Engine::GameObject::Create("Sounds", root);
        for (int i = 0; i < channels; ++i) {
            soundsObject->AddComponent<Engine::AudioSourceComponent>();
        }
        Engine::GameObject* music = Engine::GameObject::Create("Music", root);
        music->AddComponent<Engine::AudioSourceComponent>();
        auto* controller = root->AddComponent<AudioController>();
        controller->soundsGO.Reset(soundsObject);
        controller->musicGO.Reset(music);
        controller->soundSoRef = Engine::AssetReference("sounds");
        controller->musicSoRef = Engine::AssetReference("music");
        controller->SetAssets(assets);
        return controller;
    }

    // A controller whose collections are there at Init.
    AudioController* ReadyController(std::vector<AudioItem> sounds, std::vector<AudioItem> music = {},
                                     int channels = 2) {
        assets->ready["Sound"] = Collection("Sound", std::move(sounds));
        assets->ready["Music"] = Collection("Music", std::move(music));
        AudioController* controller = MakeController(channels);
        controller->Init();
        return controller;
    }

    float MixerLevel(Engine::AudioMixer& mixer) const {
        float level = 0;
        mixer.GetFloat("Volume", level);
        return level;
    }

    Engine::AudioSystem& system;
    std::shared_ptr<FakeAudioAssets> assets = std::make_shared<FakeAudioAssets>();
    Engine::GameObject* soundsObject = nullptr;
};

} // namespace Corvella::Audio::Testing
