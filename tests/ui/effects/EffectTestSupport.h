#pragma once

// A UI runtime with the engine's tween layer, plus a probe effect that records when it is played,
// completed, interrupted and reset.

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/UITestSupport.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/IDefaultTaskContainerEvents.h"
#include "ui/effects/IDegradedMode.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Effects::Testing {

// Records its calls in a shared journal with the unscaled time: "<tag>:Play@0.5".
class ProbeEffect : public BaseEffect {
public:
    ProbeEffect(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override {
        Note("Play");
        BaseEffect::Play();
    }
    void Play(bool forward) override {
        Note(forward ? "Play(true)" : "Play(false)");
        BaseEffect::Play(forward);
    }
    void Complete() override {
        Note("Complete");
        BaseEffect::Complete();
    }
    void Interrupting() override { Note("Interrupting"); }
    void Rewind() override { Note("Rewind"); }
    void ResetState() override { Note("ResetState"); }
    bool IsValid(const std::string& sender) override {
        Note("IsValid");
        lastSender = sender;
        return valid;
    }

    bool valid = true;
    std::string lastSender;

private:
    void Note(const char* what) {
        const auto* rt = Engine::EngineRuntime::Current();
        const double t = rt ? rt->UnscaledTime() : 0.0;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f", t);
        journal_->push_back(tag_ + ":" + what + "@" + stamp);
    }

    std::vector<std::string>* journal_;
    std::string tag_;
};

// The application's degraded-mode flag and the task containers' notices, set by the test.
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

class EffectTest : public Engine::UI::Testing::UITest {
protected:
    EffectTest() : tweens(Engine::EngineTweens::Install(*runtime)) {}
    ~EffectTest() override {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Unscaled time since the test began (the sum of the frames run).
    double Now() const { return runtime ? runtime->UnscaledTime() : 0.0; }

    // A new object under `parent` (the canvas when null) carrying a T made from `args`.
    template <typename T, typename... Args>
    T* AddEffect(const std::string& name, Engine::GameObject* parent, Args&&... args) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent ? parent : canvasObject);
        return go->template AddComponent<T>(std::forward<Args>(args)...);
    }
    template <typename T> T* AddEffect(const std::string& name) { return AddEffect<T>(name, nullptr); }
    ProbeEffect* AddProbe(const std::string& tag, Engine::GameObject* parent = nullptr) {
        return AddEffect<ProbeEffect>(tag, parent, &journal, tag);
    }
    // The journal lines of `tag`, without their time stamps, in order.
    // The time stamp of the first journal line "<tag>:<call>", or -1 when there is none.
    double TimeOf(const std::string& tag, const std::string& call) const {
        const std::string prefix = tag + ":" + call + "@";
        for (const auto& line : journal) {
            if (line.rfind(prefix, 0) == 0) {
                return std::stod(line.substr(prefix.size()));
            }
        }
        return -1;
    }
    // (The probes write into the fixture's `journal`.)
    std::vector<std::string> Calls(const std::string& tag) const;
    // How many times the probe `tag` saw `call`.
    std::size_t CountOf(const std::string& tag, const std::string& call) const {
        std::size_t n = 0;
        for (const auto& c : Calls(tag)) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
    // Runs frames of `step` seconds until `seconds` have passed (the last frame may be shorter).
    void RunFor(double seconds, float step = 0.01f) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) {
            Frame(static_cast<float>(std::min<double>(step, end + 1e-6 - Now())));
        }
    }

    Engine::TweenManager& tweens;
};

inline std::vector<std::string> EffectTest::Calls(const std::string& tag) const {
    std::vector<std::string> out;
    const std::string prefix = tag + ":";
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line.substr(prefix.size(), line.find('@') - prefix.size()));
        }
    }
    return out;
}

} // namespace Corvella::Effects::Testing
