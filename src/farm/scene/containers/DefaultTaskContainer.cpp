/*
 * Switches a farm object between its looks, either at once or with an animation and a timed
 * completion. Both ways first disable every state and then meet in ApplyStateLook, which plays the
 * new state, records it as current and updates the objects that depend on the state index.
 * Overlays for highlight and crossfade are clones of the graphics root, run by a ChoiceFader that
 * destroys them after their fade-out. Callbacks that can outlive the container hold a checked
 * pointer to it. The two events are static, so a listener hears all containers and is not told
 * which one raised them.
 */
#include "farm/scene/containers/DefaultTaskContainer.h"

#include "framework/core/AsciiText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Holds no state of its own: every instance hands out the same two static events.
class ContainerNotices final : public Effects::IDefaultTaskContainerEvents {
public:
    Event<>& SetStateEvent() override { return DefaultTaskContainer::SetStateEvent(); }
    Event<>& TaskCompletedEvent() override { return DefaultTaskContainer::TaskCompletedEvent(); }
};

// Swaps each pointer for its counterpart in the clone, because a copied list still names the
// objects of the source.
template <typename T> void RemapAll(std::vector<Engine::ObjectPtr<T>>& list, const Engine::CloneMap& map) {
    for (auto& entry : list) {
        entry.Reset(map.Remap(entry.Get()));
    }
}

template <typename T> void RemapOne(Engine::ObjectPtr<T>& entry, const Engine::CloneMap& map) {
    entry.Reset(map.Remap(entry.Get()));
}

} // namespace

void RechoiceDependency::OnCloned(const Engine::CloneMap& map) {
    RemapAll(dependentTasks, map);
}

// Copies the scene settings only. The current state, the running tween, the loaded animation and
// the highlight overlay are left out, so a copy starts with no state applied and cannot stop or
// fade what belongs to its source. The copied pointers still name the source's objects until
// OnCloned has run.
DefaultTaskContainer::DefaultTaskContainer(const DefaultTaskContainer& other)
    : Engine::Behaviour(other), Effects::IDefaultTaskContainer(other), _graphicsRoot(other._graphicsRoot),
      _id(other._id), _interactables(other._interactables), _highlightables(other._highlightables),
      animType(other.animType), _animationDuration(other._animationDuration),
      _globalAnimationDuration(other._globalAnimationDuration), _animationScale(other._animationScale),
      startTransform(other.startTransform), endTransform(other.endTransform), _isFlipped(other._isFlipped),
      start(other.start), end(other.end), _states(other._states), _choiceHandlersList(other._choiceHandlersList),
      taskType(other.taskType), _rechoiceDependency(other._rechoiceDependency),
      _rechoiceSwitchersList(other._rechoiceSwitchersList), _rechoiceStatesList(other._rechoiceStatesList),
      _scaleContainersList(other._scaleContainersList), _scaleValues(other._scaleValues),
      _genericAnimationAnchor(other._genericAnimationAnchor), _scaleContainer(other._scaleContainer),
      _ignoreFade(other._ignoreFade), _cameraLocation(other._cameraLocation) {}

Event<>& DefaultTaskContainer::SetStateEvent() {
    static Event<> event;
    return event;
}

Event<>& DefaultTaskContainer::TaskCompletedEvent() {
    static Event<> event;
    return event;
}

std::shared_ptr<Effects::IDefaultTaskContainerEvents> DefaultTaskContainer::Notices() {
    return std::make_shared<ContainerNotices>();
}

// Gives 0 when no state is current, the same as for the first look, and -1 when the current state
// is no longer in the list. SetState clamps that -1 back to 0.
std::int32_t DefaultTaskContainer::CurStateIndex() const {
    if (!_currentState) {
        return 0;
    }
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i] == _currentState) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void DefaultTaskContainer::DisableAllStates() {
    for (const auto& state : _states) {
        if (state) {
            state->Play(Effects::AnimAction::Disabled);
        }
    }
}

// Needs a graphics root; both callers test for it. The clone becomes a sibling of the root and
// takes over its local position and scale so that it covers the original. It is switched on
// explicitly, as the root itself may be inactive. Nothing here removes it: it lives until its
// fader has faded out.
ChoiceFader* DefaultTaskContainer::CloneGraphics() {
    Engine::GameObject* parent = _graphicsRoot->GetTransform()->Parent() != nullptr
                                     ? _graphicsRoot->GetTransform()->Parent()->GetGameObject()
                                     : nullptr;
    Engine::GameObject* clone = Engine::GameObject::Instantiate(*_graphicsRoot, parent);
    clone->GetTransform()->SetLocalPosition(_graphicsRoot->GetTransform()->LocalPosition());
    clone->GetTransform()->SetLocalScale(_graphicsRoot->GetTransform()->LocalScale());
    clone->SetActive(true);
    return clone->AddComponent<ChoiceFader>();
}

void DefaultTaskContainer::ApplyStateLook(TaskItemAnimBehaviour& state, std::int32_t index,
                                          Effects::AnimAction action) {
    if (_scaleContainer) {
        const float s = state.Scale();
        _scaleContainer->SetLocalScale({s, s, 0});
    }
    state.Play(action);
    _currentState.Reset(&state);
    for (const auto& handler : _choiceHandlersList) {
        if (handler) {
            // The handlers are enabled only for the looks after the task, from index 1 up.
            handler->SetIsEnabled(index > 0);
        }
    }
    SwitchRechoices(index);
    ScaleChoices(index);
}

void DefaultTaskContainer::SetState(std::int32_t index, bool crossfade) {
    SetStateNoEvent(index, crossfade);
    SetStateEvent().Raise();
}

void DefaultTaskContainer::SetStateNoEvent(std::int32_t index, bool crossfade) {
    TaskItemAnimBehaviour* state = nullptr;
    if (!_states.empty()) {
        // With four states, 7 becomes 3 and -1 becomes 0. An empty list skips this, since the
        // upper limit would be -1, below the lower one.
        index = std::clamp<std::int32_t>(index, 0, GetStatesCount() - 1);
        state = _states[static_cast<std::size_t>(index)].Get();
    }
    if (state == nullptr) {
        DisableAllStates();
        return;
    }
    // The crossfade's clone is taken before the old state is switched off, so that it still shows the old look.
    ChoiceFader* crossfader = nullptr;
    // A highlight that is still there is faded out instead of a crossfade, so the two overlays are
    // not started together.
    if (_highlightFader) {
        _highlightFader->Fade(0);
    } else if (crossfade && _graphicsRoot) {
        crossfader = CloneGraphics();
        crossfader->Init(index);
    }
    DisableAllStates();
    ApplyStateLook(*state, index, Effects::AnimAction::Idle);
    // Started only once the new look is in place, so that the old one dissolves over it.
    if (crossfader != nullptr) {
        crossfader->Fade(index);
    }
}

// Asks the current animation list for the generic animation of this kind, placed at the anchor or,
// without one, at the container itself. Does nothing for the kinds none and custom or when no list
// is installed.
void DefaultTaskContainer::PlayGenericAnimation() {
    ITaskAnimationList* list = ITaskAnimationList::Current();
    if (animType == AnimNone || animType == AnimCustom || list == nullptr) {
        return;
    }
    GenericAnimationRequest request;
    request.kind = animType;
    const Engine::Transform* anchor = _genericAnimationAnchor ? _genericAnimationAnchor.Get() : GetTransform();
    const Engine::Vector3 at = anchor->Position();
    request.position = {at.x, at.y, 0};
    request.duration = _animationDuration;
    // Both transforms are needed to replace the stored points; with only one set, the start and
    // end from the settings are used.
    if (startTransform && endTransform) {
        start = startTransform->Position();
        end = endTransform->Position();
    }
    request.start = start;
    request.end = end;
    request.scale = _animationScale;
    request.flipped = _isFlipped;
    Engine::ObjectPtr<DefaultTaskContainer> self(this);
    list->LoadAndPlay(request, [self](std::shared_ptr<IGenericTaskAnimation> animation) {
        if (self) {
            self->_curFixAnim = std::move(animation);
        } else if (animation) {
            // Loading may finish after the container is gone. Nobody would be left to stop the
            // animation then, so it is stopped on arrival.
            animation->Stop();
        }
    });
}

// Unlike SetStateNoEvent, this does not clamp the index: outside the list no state is applied, yet
// the generic animation and the timer still run. SetStateEvent is not raised on this path.
void DefaultTaskContainer::AnimateToState(std::int32_t index, std::shared_ptr<ICompletionAware> callback,
                                          float duration) {
    DisableAllStates();
    PlayGenericAnimation();
    if (index >= 0 && index < GetStatesCount()) {
        if (TaskItemAnimBehaviour* state = _states[static_cast<std::size_t>(index)].Get()) {
            ApplyStateLook(*state, index, Effects::AnimAction::Transition);
        }
    }
    // Ends the previous change before the new one is timed. Its kill handler completes the earlier
    // callback, so whoever waits for a replaced change is not left hanging.
    _completionTween.Kill(false);
    // Only a negative duration selects the default; 0 is taken as given.
    const float seconds = duration < 0 ? _globalAnimationDuration : duration;
    // Copied now, because the handlers log the name and may run when the game object no longer
    // exists.
    const std::string name = GetGameObject()->Name();
    Engine::ObjectPtr<DefaultTaskContainer> self(this);
    _completionTween = Effects::BaseEffect::Tweens().DelayedCall(seconds, [self, callback, name] {
        if (callback) {
            callback->SetCompleted();
            Engine::Debug::Log(name + " change state complete");
        }
        if (self && self->_curFixAnim) {
            self->_curFixAnim->Stop();
            self->_curFixAnim.reset();
        }
    });
    // TaskCompletedEvent is raised only here, not in the delayed call, and only when there is a
    // callback. If both handlers run for one change, the callback receives SetCompleted twice and
    // has to bear it.
    _completionTween.OnKill([callback, name] {
        if (callback) {
            callback->SetCompleted();
            Engine::Debug::Log(name + " change state complete (ON KILL)");
            TaskCompletedEvent().Raise();
        }
    });
}

// Chooses objects by name, ignoring case: "before" shows at index 0, "after" at all others. A name
// containing both counts as "before", and one with neither is left as it is. The re-choice states
// are then all hidden and at most one is shown again.
void DefaultTaskContainer::SwitchRechoices(std::int32_t index) {
    for (const auto& switcher : _rechoiceSwitchersList) {
        if (!switcher) {
            continue;
        }
        const std::string name = AsciiText::ToLower(switcher->Name());
        if (name.find("before") != std::string::npos) {
            switcher->SetActive(index == 0);
        } else if (name.find("after") != std::string::npos) {
            switcher->SetActive(index != 0);
        }
    }
    if (_rechoiceStatesList.empty()) {
        return;
    }
    for (const auto& entry : _rechoiceStatesList) {
        if (entry) {
            entry->SetActive(false);
        }
    }
    const auto last = static_cast<std::int32_t>(_rechoiceStatesList.size()) - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        // Entry i belongs to state i + 1, so state 2 shows entry 1 and state 0 shows none. With
        // two entries and index 3, entry 2 would be needed; the last pass finds 1 < 2, logs the
        // error, and nothing is shown.
        if (i < index - 1 && i == last) {
            Engine::Debug::LogError("You have less rechoices to switch than states in the task. Create and fill as "
                                    "many as the states number. Check task: " +
                                    _id);
        }
        if (i == index - 1 && index >= 1 && _rechoiceStatesList[static_cast<std::size_t>(i)]) {
            _rechoiceStatesList[static_cast<std::size_t>(i)]->SetActive(true);
        }
    }
}

void DefaultTaskContainer::ScaleChoices(std::int32_t index) {
    if (_scaleValues.empty()) {
        return;
    }
    // States past the end use the last value and negative ones the first. With the default values,
    // state 1 gives 0.8 and state 5 gives 1.2.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), _scaleValues.size() - 1);
    const float s = _scaleValues[at];
    for (const auto& container : _scaleContainersList) {
        if (container) {
            container->GetTransform()->SetLocalScale({s, s, s});
        }
    }
}

void DefaultTaskContainer::HighlightItem(bool isOn, const std::string& sender) {
    if (_graphicsRoot) {
        // The overlay is cloned only if none exists; a repeated call restarts the fade-in on the
        // one already there.
        if (isOn && !_highlightFader) {
            _highlightFader.Reset(CloneGraphics());
        }
        if (_highlightFader) {
            if (isOn) {
                _highlightFader->Init(0);
            } else {
                _highlightFader->Fade(0);
            }
        }
    }
    for (const auto& highlightable : _highlightables) {
        if (!highlightable) {
            Engine::Debug::LogWarning("<color=red><b>[LOCATION SETUP]</b>  Element higlightable was removed or not set "
                                      "up in Location </color> <color=green>" +
                                      sender + "</color>, Task: <color=yellow> " + _id + "</color>");
            continue;
        }
        if (isOn) {
            highlightable->OnHighlight();
        } else {
            // The call comes a second later, when the highlightable may have been destroyed, hence
            // the pointer that is tested again.
            Engine::ObjectPtr<Highlightable> held = highlightable;
            Effects::BaseEffect::Tweens().DelayedCall(1.0f, [held] {
                if (held) {
                    held->OffHighlight();
                }
            });
        }
    }
}

void DefaultTaskContainer::FadeRechoices(bool isFaded) {
    for (const auto& handler : _choiceHandlersList) {
        if (handler) {
            // With _ignoreFade set, the handlers are told false whatever was asked.
            handler->SetIsFaded(isFaded && !_ignoreFade);
        }
    }
}

// Sets each dependent container again to the state it already has, with a crossfade, and SetState
// raises the event for each. SetState does not call this method, so the caller has to do it, and
// containers that list each other cannot loop.
void DefaultTaskContainer::ApplyDependentTaskStates() {
    if (!_rechoiceDependency) {
        return;
    }
    for (const auto& dependent : _rechoiceDependency->dependentTasks) {
        if (dependent) {
            dependent->SetState(dependent->CurStateIndex(), true);
        }
    }
}

bool DefaultTaskContainer::TryGetCameraLocation(CameraLocationObjectSettings& settings) const {
    if (_cameraLocation) {
        settings = _cameraLocation->ToSettings();
        return true;
    }
    // Reset on failure too, so that the caller does not go on with old values.
    settings = CameraLocationObjectSettings();
    return false;
}

void DefaultTaskContainer::AutoSetIDFromObjectName() {
    if (GetGameObject()->Name() != _id) {
        _id = GetGameObject()->Name();
    }
}

void DefaultTaskContainer::OnDestroy() {
    // Killing the timer reaches the handler set in AnimateToState, so a pending callback is
    // completed even though the container goes away.
    _completionTween.Kill(false);
}

// Has to cover every object pointer that the copy constructor takes over. One left out would keep
// pointing into the source, and the clone would then switch, scale or highlight the source's
// objects. A new pointer setting therefore needs a line in both places.
void DefaultTaskContainer::OnCloned(const Engine::CloneMap& map) {
    RemapOne(_graphicsRoot, map);
    RemapAll(_interactables, map);
    RemapAll(_highlightables, map);
    RemapOne(startTransform, map);
    RemapOne(endTransform, map);
    RemapAll(_states, map);
    RemapAll(_choiceHandlersList, map);
    RemapOne(_rechoiceDependency, map);
    RemapAll(_rechoiceSwitchersList, map);
    RemapAll(_rechoiceStatesList, map);
    RemapAll(_scaleContainersList, map);
    RemapOne(_genericAnimationAnchor, map);
    RemapOne(_scaleContainer, map);
    RemapOne(_cameraLocation, map);
}

} // namespace Corvella::Tillora
