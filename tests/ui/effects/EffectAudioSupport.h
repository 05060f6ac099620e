#pragma once

// The effect runtime with the engine's audio and the effect services the test fills in: an audio controller
// on a small scene (its sound collection given at Init) and a recording analytics provider. InstallServices
// installs `services` as they are now.

#include "analytics/RecordingAnalyticsProvider.h"
#include "platform/audio/engine/EngineAudio.h"
#include "ui/audio/AudioTestSupport.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/EffectTestSupport.h"

#include <memory>
#include <vector>

namespace Corvella::Effects::Testing {

class EffectAudioTest : public EffectTest {
protected:
    EffectAudioTest() : audioSystem(Engine::EngineAudio::Install(*runtime)) { services->analytics = analytics; }
    ~EffectAudioTest() override {
        environment.reset();
        audioAssets->EndPending();
        Frame();
        ui.reset();
        runtime.reset();
        Engine::EngineAudio::Uninstall();
    }

    void InstallServices() {
        environment.reset();
        environment = std::make_unique<EffectEnvironmentScope>(services);
    }

    // A controller with three sound channels and these sounds, installed in the services.
    Audio::AudioController* MakeAudio(std::vector<Audio::AudioItem> sounds) {
        audioAssets->ready["Sound"] = Audio::Testing::Collection("Sound", std::move(sounds));
        audioAssets->ready["Music"] = Audio::Testing::Collection("Music", {});
        Engine::GameObject* root = Engine::GameObject::Create("Audio");
        Engine::GameObject* channels = Engine::GameObject::Create("Sounds", root);
        for (int i = 0; i < 3; ++i) {
            channels->AddComponent<Engine::AudioSourceComponent>();
        }
        Engine::GameObject* music = Engine::GameObject::Create("Music", root);
        music->AddComponent<Engine::AudioSourceComponent>();
        audio = root->AddComponent<Audio::AudioController>();
        audio->soundsGO.Reset(channels);
        audio->musicGO.Reset(music);
        audio->soundSoRef = Engine::AssetReference("sounds");
        audio->musicSoRef = Engine::AssetReference("music");
        audio->SetAssets(audioAssets);
        audio->Init();
        services->audioController.Reset(audio);
        InstallServices();
        return audio;
    }

    Engine::AudioSystem& audioSystem;
    std::shared_ptr<Audio::Testing::FakeAudioAssets> audioAssets = std::make_shared<Audio::Testing::FakeAudioAssets>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<EffectServices> services = std::make_shared<EffectServices>();
    std::unique_ptr<EffectEnvironmentScope> environment;
    Audio::AudioController* audio = nullptr;
};

} // namespace Corvella::Effects::Testing
