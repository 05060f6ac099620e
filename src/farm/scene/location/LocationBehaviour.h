#pragma once

// A farm location in the scene (the component at the root of each location object): it owns the
// location's task containers and fake task containers and applies object states to them, fades its overlay
// parts by camera zoom once the player's progress has reached it (its dependencies always show the opposite),
// pauses its skeletons' mesh rebuilds while none of them is visible, and answers queries about its task
// objects. A dependency that leads back to a location already on the way is not followed: it is reported
// with the "[LOCATION SETUP]" tag.

#include "farm/data/ILocationBehaviour.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/containers/Fadable.h"
#include "ui/effects/location/ILocationStateTarget.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class LocationBehaviour : public Engine::Behaviour, public ILocationBehaviour, public Effects::ILocationStateTarget {
public:
    static constexpr float DEFAULT_FADE_ZOOM = 2.2f;
    // Frames after Start at which the location stops its skeletons when nothing of it is visible.
    static constexpr int START_CHECK_FRAMES = 4;
    static constexpr const char* SetupTag = "[LOCATION SETUP]";

    LocationBehaviour() = default;
    LocationBehaviour(const LocationBehaviour& other);

    // Template settings.
    std::string _id;
    bool _hasLevels = false;
    std::vector<std::string> _locationDependencies;
    float _fadeZoomLevelMin = DEFAULT_FADE_ZOOM;
    float _fadeZoomLevelMax = DEFAULT_FADE_ZOOM;
    std::vector<Engine::ObjectPtr<Fadable>> _fadables;
    std::vector<Engine::ObjectPtr<DefaultTaskContainer>> _taskContainers;
    std::vector<Engine::ObjectPtr<DefaultTaskContainer>> _fakeTasks;
    std::vector<Engine::ObjectPtr<Engine::SkeletonAnimationComponent>> _skeletonRenderers;
    std::vector<Engine::ObjectPtr<Engine::Renderer>> _meshRenderers;
    std::vector<Engine::ObjectPtr<Engine::Renderer>> _spriteRenderers;
    std::string _taskToStartFade;
    Engine::ObjectPtr<Engine::GameObject> _global_Handler;

    // ILocationBehaviour.
    std::string Id() const override { return _id; }
    bool IsAlive() const override { return true; }
    bool ContainsItem(const std::string& item) const override;
    void SetState(const TilloraShared::Objects::StateData& objectsStates, bool animated, bool crossfade,
                  std::shared_ptr<ICompletionAware> callback, float pduration) override;
    void SetState(std::int32_t stateId, const std::string& objId) override;
    void ResetAllStatesUnsafe() override;
    LocationDataPtr LocationData() const override { return locationData_; }
    void SetLocationData(LocationDataPtr data) override { locationData_ = std::move(data); }

    // State operations.
    void SetState(const std::vector<TilloraShared::Objects::StateData>& states);
    void SetStatePreviev(const TilloraShared::Objects::StateData& stateData, bool crossfade);
    void SetStateNonAnimated(const TilloraShared::Objects::StateData& objectsStates);
    void UpdateFakeTasksState();
    void HighlightItem(const std::string& itemId, bool on);
    // ResetAllStatesUnsafe on the next frame.
    void ResetAllStates();
    void FixAllStates();
    void SetAllStates(std::int32_t index);

    // Queries (task containers only).
    bool TryGetTask(const std::string& taskId, DefaultTaskContainer*& task) const;
    std::int32_t GetTaskState(const std::string& task) const;
    std::int32_t GetTasksAmount(const std::string& task) const;
    // Drops the empty entries of the task containers for good and gives the ids of the others.
    std::vector<std::string> GetTaskIDs();
    float GetAnimDuration(const std::string& taskID) const;
    static bool IsTaskCompleted(const std::string& taskID, const std::string& farmID);

    // Fades and visibility.
    void UpdateLocationFadeDueToProgression();
    void SetAutoFadeEnabled(bool enableFade);
    void Fade(bool isfaded);
    void FadeVisual(bool fade, bool elapce);
    void FadeReChoices(bool fade);
    void UpdateRechoicesStates() { FadeVisual(_isFaded, false); }
    void OnCamStateChange(float zoomVal, bool forceUpdate);
    void OnCamZomChange(float zoomVal) { OnCamStateChange(zoomVal, false); }
    void OnPlayEffectBecameVisible();
    void OnPlayEffectBecameInvisible();
    void SetVisibilityState(bool isVisible);
    void SetLocationBecameVisibleAction(std::function<void(bool)> action) { visibilityAction_ = std::move(action); }
    void FixAwardParticles();

    // Accessors.
    const std::vector<std::string>& LocationDependencies() const noexcept { return _locationDependencies; }
    Engine::GameObject* GlobalHandler() const { return _global_Handler.Get(); }
    const std::vector<Engine::ObjectPtr<DefaultTaskContainer>>& TaskContainers() const noexcept {
        return _taskContainers;
    }
    const std::vector<Engine::ObjectPtr<DefaultTaskContainer>>& FakeTasks() const noexcept { return _fakeTasks; }
    bool FadeEnabled() const noexcept { return _fadeEnabled; }
    bool IsFaded() const noexcept { return _isFaded; }
    bool IsVisible() const noexcept { return _isVisible; }
    std::int32_t VisibleSkeletonRenderersCounter() const noexcept { return visibleSkeletons_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // `visited`: the locations faded in this pass; `path`: those on the way to this one (a cycle).
    void FadeVisual(bool fade, bool elapce, std::set<const LocationBehaviour*>& visited,
                    std::set<const LocationBehaviour*>& path);
    void StopLocationIfInvisible();
    LocationDataPtr OwnOrFoundData(const LocationBehaviour& location) const;
    void Unsubscribe();

    LocationDataPtr locationData_;
    bool _fadeEnabled = false;
    bool _isFaded = false;
    std::int32_t visibleSkeletons_ = 0;
    std::function<void(bool)> visibilityAction_;
    bool _isVisible = false;
    int framesToStartCheck_ = -1;
    Engine::Tween resetTween_;
    EventSubscription zoomSubscription_;
    std::vector<EventSubscription> skeletonSubscriptions_;
};

} // namespace Corvella::Tillora
