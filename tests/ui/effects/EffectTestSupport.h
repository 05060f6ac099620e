#pragma once

// A UI runtime with the engine's tween layer, plus a probe effect that records when it is played,
// completed, interrupted and reset. The bodies are in EffectTestSupport.cpp (test_ui_effects_support),
// compiled once.

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/UITestSupport.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/IDefaultTaskContainerEvents.h"
#include "ui/effects/IDegradedMode.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Effects::Testing {

// Records its calls in a shared journal with the unscaled time: "<tag>:Play@0.5".
class ProbeEffect : public BaseEffect {
public:
    ProbeEffect(std::vector<std::string>* journal, std::string tag);
    ~ProbeEffect() override;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(bool forward) override;
    void Complete() override;
    void Interrupting() override;
    void Rewind() override;
    void ResetState() override;
    bool IsValid(const std::string& sender) override;

    bool valid = true;
    std::string lastSender;

private:
    void Note(const char* what);

    std::vector<std::string>* journal_;
    std::string tag_;
};

// The application's degraded-mode flag and the task containers' notices, set by the test.
class FlagDegradedMode final : public IDegradedMode {
public:
    ~FlagDegradedMode() override;
    bool degraded = false;
    bool IsDegradedMode() const override;
};

class TaskContainerNotices final : public IDefaultTaskContainerEvents {
public:
    ~TaskContainerNotices() override;
    Event<>& SetStateEvent() override;
    Event<>& TaskCompletedEvent() override;
    Event<> stateSet;
    Event<> taskCompleted;
};

class EffectTest : public Engine::UI::Testing::UITest {
protected:
    EffectTest();
    ~EffectTest() override;

    // Unscaled time since the test began (the sum of the frames run).
    double Now() const;

    // A new object under `parent` (the canvas when null) carrying a T made from `args`.
    template <typename T, typename... Args>
    T* AddEffect(const std::string& name, Engine::GameObject* parent, Args&&... args) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent ? parent : canvasObject);
        return go->template AddComponent<T>(std::forward<Args>(args)...);
    }
    template <typename T> T* AddEffect(const std::string& name) { return AddEffect<T>(name, nullptr); }
    ProbeEffect* AddProbe(const std::string& tag, Engine::GameObject* parent = nullptr);
    // The time stamp of the first journal line "<tag>:<call>", or -1 when there is none.
    double TimeOf(const std::string& tag, const std::string& call) const;
    // The journal lines of `tag`, without their time stamps, in order.
    // (The probes write into the fixture's `journal`.)
    std::vector<std::string> Calls(const std::string& tag) const;
    // How many times the probe `tag` saw `call`.
    std::size_t CountOf(const std::string& tag, const std::string& call) const;
    // Runs frames of `step` seconds until `seconds` have passed (the last frame may be shorter).
    void RunFor(double seconds, float step = 0.01f);

    Engine::TweenManager& tweens;
};

} // namespace Corvella::Effects::Testing
