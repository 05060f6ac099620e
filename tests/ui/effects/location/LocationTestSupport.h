#pragma once

// The location effects' test scene: the effect runtime with fake farm services (player variables, saved
// object states, loaded locations that record the state changes asked of them), the task containers'
// notices, the degraded-mode flag, and an audio controller with two sounds on demand.

#include "ui/effects/EffectAudioSupport.h"
#include "ui/effects/location/ILocationEffectServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects::Testing {

using TilloraShared::Objects::StateData;

// A loaded location: records "<objId>=<state> animated|idle" and "<task>=<state> set".
class FakeLocation final : public ILocationStateTarget {
public:
    explicit FakeLocation(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const { return id_; }
    void SetState(const StateData& state, bool animated, bool crossfade, std::shared_ptr<ICompletionAware>,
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
    ILocationStateTarget* FindLocation(const std::string& id) const override {
        for (const auto& location : locations) {
            if (location->Id() == id) {
                return location.get();
            }
        }
        return nullptr;
    }
};

class LocationTest : public EffectAudioTest {
protected:
    LocationTest() {
        services->farm = farm;
        services->degradedMode = degraded;
        services->taskContainerEvents = notices;
        InstallServices();
    }

    // An audio controller with the sounds appearing_egg ("egg") and common_button ("click").
    Audio::AudioController* MakeAudio() {
        return EffectAudioTest::MakeAudio({{Audio::Testing::Clip("egg"), Audio::AudioIndex::appearing_egg, 1},
                                           {Audio::Testing::Clip("click"), Audio::AudioIndex::common_button, 1}});
    }
    std::size_t CountLines(Engine::LogType type, std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : log->Lines()) {
            n += line.type == type && line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<FakeFarm> farm = std::make_shared<FakeFarm>();
    std::shared_ptr<FlagDegradedMode> degraded = std::make_shared<FlagDegradedMode>();
    std::shared_ptr<TaskContainerNotices> notices = std::make_shared<TaskContainerNotices>();
};

} // namespace Corvella::Effects::Testing
