/*
 * Hands each action to the base effect and then plays the one optional effect assigned to that
 * action; an empty slot adds nothing. After cloning, the copied references are passed through the
 * clone map.
 */
#include "farm/scene/containers/TaskItemAnimBehaviour.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

TaskItemAnimBehaviour::TaskItemAnimBehaviour(const TaskItemAnimBehaviour& other)
    : BaseEffect(other), _idleState(other._idleState), _transitionState(other._transitionState),
      _deactivated(other._deactivated), _scale(other._scale), children(other.children) {}

void TaskItemAnimBehaviour::Play(Effects::AnimAction action) {
    BaseEffect::Play(action);
    Engine::ObjectPtr<Effects::BaseEffect> next;
    switch (action) {
    case Effects::AnimAction::Idle:
        next = _idleState;
        break;
    case Effects::AnimAction::Transition:
        next = _transitionState;
        break;
    case Effects::AnimAction::Disabled:
        next = _deactivated;
        break;
    }
    if (next) {
        next->Play();
    }
}

// The copy constructor leaves the references pointing where the original's do, so each one, the
// entries of `children` included, is remapped here; a reference field added later needs the same
// step.
void TaskItemAnimBehaviour::OnCloned(const Engine::CloneMap& map) {
    BaseEffect::OnCloned(map);
    _idleState.Reset(map.Remap(_idleState.Get()));
    _transitionState.Reset(map.Remap(_transitionState.Get()));
    _deactivated.Reset(map.Remap(_deactivated.Get()));
    for (auto& child : children) {
        child.Reset(map.Remap(child.Get()));
    }
}

} // namespace Corvella::Tillora
