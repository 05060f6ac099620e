#pragma once

// One visual state of a task container: an effect that plays as the state is shown at once (Idle), reached
// with animation (Transition) or left (Disabled), each running its own optional effect. Its object's name is
// the state's label in the farm's text view ("Fence: broken").

#include "ui/effects/BaseEffect.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class TaskItemAnimBehaviour : public Effects::BaseEffect {
public:
    TaskItemAnimBehaviour() = default;
    TaskItemAnimBehaviour(const TaskItemAnimBehaviour& other);

    Engine::ObjectPtr<Effects::BaseEffect> _idleState;
    Engine::ObjectPtr<Effects::BaseEffect> _transitionState;
    Engine::ObjectPtr<Effects::BaseEffect> _deactivated;
    float _scale = 1;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> children;

    float Scale() const noexcept { return _scale; }
    std::string Label() const { return ObjectName(); }

    using BaseEffect::Play;
    void Play(Effects::AnimAction action) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
