#pragma once

// The location effects' test scene: the effect runtime with fake farm services (player variables, saved
// object states, loaded locations that record the state changes asked of them), the task containers'
// notices, the degraded-mode flag, and an audio controller with two sounds.

#include "platform/audio/engine/EngineAudio.h"
#include "ui/audio/AudioTestSupport.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/EffectTestSupport.h"
#include "ui/effects/location/ILocationEffectServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects::Testing {

using TilloraShared::Objects::StateData;

// A loaded location: records "<objId>=<state> animated|idle" and "<task>=<state> set".
class FakeLocation final : public Tillora::ILocationBehaviour {
public:
    explicit FakeLocation(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    bool IsAlive() const override { return true; }
    void SetState(const StateData& state, bool animated, bool crossfade, std::shared_ptr<Popups::ICompletionAware>,
                  float duration) override {
        calls.push_back(state.objId + "=" + std::to_string(state.stateId) + (animated ? " animated" : " idle") +
                        (crossfade ? " crossfade" : "") + (duration < 0 ? "" : " " + std::to_string(duration)));
    }
    void SetState(std::int32_t stateNum, const std::string& taskName) override {
        calls.push_back(taskName + "=" + std::to_string(stateNum) + " set");
    }
    std::vector<std::string> calls;

private:
    std::string id_;
};

class FakeFarm final : public ILocationEffectServices {
public:
    bool playing = true;
    bool hasPlayer = true;
    std::map<std::string, std::string> vars;
    std::vector<StateData> states;
    std::vector<std::shared_ptr<FakeLocation>> locations;
    // Variable writes that changed the stored text.
    int changes = 0;
    // Reads of one variable (never the whole store).
    mutable int reads = 0;

    bool IsApplicationPlaying() const override { return playing; }
    bool HasPlayerVariables() const override { return hasPlayer; }
    bool TryGetPlayerVariable(std::string_view name, std::string& value) const override {
        ++reads;
        const auto found = vars.find(std::string(name));
        if (!hasPlayer || found == vars.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    bool AddVariableSafe(std::string_view name, const std::string& value) override {
        if (!hasPlayer) {
            return false;
        }
        auto [it, added] = vars.try_emplace(std::string(name), value);
        if (added || it->second != value) {
            ++changes;
        }
        it->second = value;
        return true;
    }
    std::optional<StateData> SavedState(std::string_view objId) const override {
        for (const StateData& state : states) {
            if (state.objId == objId) {
                return state;
            }
        }
        return std::nullopt;
    }
    Tillora::ILocationBehaviour* FindLocation(const std::string& id) const override {
        for (const auto& location : locations) {
            if (location->Id() == id) {
                return location.get();
            }
        }
        return nullptr;
    }
};

class FlagDegradedMode final : public IDegradedMode {
public:
    bool degraded = false;
    bool IsDegradedMode() const override { return degraded; }
};

class TaskContainerNotices final : public IDefaultTaskContainerEvents {
public:
    Event<>& SetStateEvent() override { return stateSet; }
    Event<>& TaskCompletedEvent() override { return taskCompleted; }
    Event<> stateSet;
    Event<> taskCompleted;
};

class LocationTest : public EffectTest {
protected:
    LocationTest() : audioSystem(Engine::EngineAudio::Install(*runtime)) { Install(); }
    ~LocationTest() override {
        environment.reset();
        audioAssets->EndPending();
        Frame();
        ui.reset();
        runtime.reset();
        Engine::EngineAudio::Uninstall();
    }

    void Install() {
        environment.reset();
        auto services = std::make_shared<EffectServices>();
        services->farm = farm;
        services->degradedMode = degraded;
        services->taskContainerEvents = notices;
        services->audioController = audio;
        environment = std::make_unique<EffectEnvironmentScope>(services);
    }

    // An audio controller with the sounds appearing_egg and button_click ready, installed in the services.
    Audio::AudioController* MakeAudio() {
        audioAssets->ready["Sound"] =
            Audio::Testing::Collection("Sound", {{Audio::Testing::Clip("egg"), Audio::AudioIndex::appearing_egg, 1},
                                                 {Audio::Testing::Clip("click"), Audio::AudioIndex::common_button, 1}});
        audioAssets->ready["Music"] = Audio::Testing::Collection("Music", {});
        Engine::GameObject* root = Engine::GameObject::Create("Audio");
        Engine::GameObject* sounds = Engine::GameObject::Create("Sounds", root);
        for (int i = 0; i < 3; ++i) {
            sounds->AddComponent<Engine::AudioSourceComponent>();
        }
        Engine::GameObject* music = Engine::GameObject::Create("Music", root);
        music->AddComponent<Engine::AudioSourceComponent>();
        audio = root->AddComponent<Audio::AudioController>();
        audio->soundsGO.Reset(sounds);
        audio->musicGO.Reset(music);
        audio->soundSoRef = Engine::AssetReference("sounds");
        audio->musicSoRef = Engine::AssetReference("music");
        audio->SetAssets(audioAssets);
        audio->Init();
        Install();
        return audio;
    }

    std::size_t CountLines(Engine::LogType type, std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : log->Lines()) {
            n += line.type == type && line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    Engine::AudioSystem& audioSystem;
    std::shared_ptr<Audio::Testing::FakeAudioAssets> audioAssets = std::make_shared<Audio::Testing::FakeAudioAssets>();
    Audio::AudioController* audio = nullptr;
    std::shared_ptr<FakeFarm> farm = std::make_shared<FakeFarm>();
    std::shared_ptr<FlagDegradedMode> degraded = std::make_shared<FlagDegradedMode>();
    std::shared_ptr<TaskContainerNotices> notices = std::make_shared<TaskContainerNotices>();
    std::unique_ptr<EffectEnvironmentScope> environment;
};

} // namespace Corvella::Effects::Testing
