#pragma once

// A restorable object of a farm location: its ordered visual states (0 the look before its task, 1.. the
// looks after it, by choice id), switched at once (SetState, with an optional crossfade from the old look)
// or animated (AnimateToState, with the generic task animation and a completion notice after the change's
// duration). On the way it switches the task's re-choice tap targets and its "before"/"after" objects,
// shows the re-choice object of the state, scales its choice objects per state and can lay a patterned
// highlight over its graphics.
//
// The two notices every container raises (`Notices()`, which the application installs for the effects):
// SetStateEvent after SetState, TaskCompletedEvent when an animated change with a callback has ended.

#include "farm/scene/containers/CameraLocationWithBounds.h"
#include "farm/scene/containers/ChoiceFader.h"
#include "farm/scene/containers/Highlightable.h"
#include "farm/scene/containers/Interactables.h"
#include "farm/scene/containers/TaskContainerSeams.h"
#include "farm/scene/containers/TaskItemAnimBehaviour.h"

#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "ui/effects/IDefaultTaskContainer.h"
#include "ui/effects/IDefaultTaskContainerEvents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DefaultTaskContainer;

// The containers to set again after one container's state was set.
class RechoiceDependency : public Engine::Behaviour {
public:
    RechoiceDependency() = default;
    RechoiceDependency(const RechoiceDependency&) = default;
    std::vector<Engine::ObjectPtr<DefaultTaskContainer>> dependentTasks;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

enum class TaskType : std::int32_t { Cleaning = 0, Fixing = 1, Cleaning_fixing = 2 };

class DefaultTaskContainer : public Engine::Behaviour, public Effects::IDefaultTaskContainer {
public:
    static constexpr float DEFAULT_DURATION = 2;
    // Generic animation kinds that play none.
    static constexpr std::int32_t AnimNone = 0;
    static constexpr std::int32_t AnimCustom = 4;
    static inline const std::vector<float> DefaultScaleValues{1.0f, 0.8f, 1.0f, 1.2f};

    DefaultTaskContainer() = default;
    DefaultTaskContainer(const DefaultTaskContainer& other);

    // Scene settings.
    Engine::ObjectPtr<Engine::GameObject> _graphicsRoot;
    std::string _id;
    std::vector<Engine::ObjectPtr<AInteractable>> _interactables;
    std::vector<Engine::ObjectPtr<Highlightable>> _highlightables;
    std::int32_t animType = AnimNone;
    float _animationDuration = DEFAULT_DURATION;
    float _globalAnimationDuration = DEFAULT_DURATION;
    float _animationScale = 1;
    Engine::ObjectPtr<Engine::Transform> startTransform;
    Engine::ObjectPtr<Engine::Transform> endTransform;
    bool _isFlipped = false;
    Engine::Vector3 start{0, 0, 0};
    Engine::Vector3 end{1, 1, 1};
    std::vector<Engine::ObjectPtr<TaskItemAnimBehaviour>> _states;
    std::vector<Engine::ObjectPtr<ChangeChoiceHandler>> _choiceHandlersList;
    TaskType taskType = TaskType::Cleaning;
    Engine::ObjectPtr<RechoiceDependency> _rechoiceDependency;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _rechoiceSwitchersList;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _rechoiceStatesList;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _scaleContainersList;
    std::vector<float> _scaleValues = DefaultScaleValues;
    Engine::ObjectPtr<Engine::Transform> _genericAnimationAnchor;
    Engine::ObjectPtr<Engine::Transform> _scaleContainer;
    bool _ignoreFade = false;
    Engine::ObjectPtr<CameraLocationWithBounds> _cameraLocation;

    // Instant change, then SetStateEvent.
    void SetState(std::int32_t index, bool crossfade);
    void SetStateNoEvent(std::int32_t index, bool crossfade);
    // Animated change over `duration` seconds (`_globalAnimationDuration` when negative).
    void AnimateToState(std::int32_t index, std::shared_ptr<ICompletionAware> callback, float duration = -1);
    void HighlightItem(bool isOn, const std::string& sender);
    void FadeRechoices(bool isFaded);
    void ApplyDependentTaskStates();
    bool TryGetCameraLocation(CameraLocationObjectSettings& settings) const;

    std::int32_t CurStateIndex() const override;
    std::int32_t GetStatesCount() const { return static_cast<std::int32_t>(_states.size()); }
    const std::vector<Engine::ObjectPtr<TaskItemAnimBehaviour>>& States() const noexcept { return _states; }
    const std::string& ID() const noexcept { return _id; }
    float AnimDuration() const noexcept { return _animationDuration; }
    // The state applied last (null before any).
    TaskItemAnimBehaviour* CurrentState() const { return _currentState.Get(); }
    void SetGraphicsRoot(Engine::GameObject* root) { _graphicsRoot.Reset(root); }
    void SetGenericAnimationAnchor(Engine::Transform* anchor) { _genericAnimationAnchor.Reset(anchor); }
    void AutoSetIDFromObjectName();
    void AddRechoiceDependency() {}
    // The highlight overlay while it exists.
    ChoiceFader* HighlightFader() const { return _highlightFader.Get(); }
    const Engine::Tween& CompletionTween() const noexcept { return _completionTween; }

    static Event<>& SetStateEvent();
    static Event<>& TaskCompletedEvent();
    // Both notices as the effects reach them.
    static std::shared_ptr<Effects::IDefaultTaskContainerEvents> Notices();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void DisableAllStates();
    void ApplyStateLook(TaskItemAnimBehaviour& state, std::int32_t index, Effects::AnimAction action);
    void SwitchRechoices(std::int32_t index);
    void ScaleChoices(std::int32_t index);
    void PlayGenericAnimation();
    // A clone of the graphics root under its parent, active, with a fader.
    ChoiceFader* CloneGraphics();

    Engine::ObjectPtr<TaskItemAnimBehaviour> _currentState;
    Engine::Tween _completionTween;
    std::shared_ptr<IGenericTaskAnimation> _curFixAnim;
    Engine::ObjectPtr<ChoiceFader> _highlightFader;
};

} // namespace Corvella::Tillora
