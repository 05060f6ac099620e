/*
 * Applies object states to a location's task containers, and drives its overlay fade and skeleton
 * updates from camera zoom and renderer visibility. Progress, saved states, zoom and the list of
 * scene locations come from ILocationSceneServices::Current, which may be null, so the code that
 * uses it has a fallback or does nothing. OnEnable subscribes to zoom and visibility events, and
 * Start decides whether zoom may fade this location. Zoom changes then pass through
 * OnCamStateChange to FadeVisual, which also fades the dependencies the opposite way. Skeleton
 * updates are switched by a counter of visible skeletons.
 */
#include "farm/scene/location/LocationBehaviour.h"

#include "farm/camera/PinchZoom.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"

#include <algorithm>
#include <exception>

namespace Corvella::Tillora {

using TilloraShared::Objects::StateData;

namespace {

// Replaces each entry in place, so the order and length of the list stay the same.
template <typename T> void RemapAll(std::vector<Engine::ObjectPtr<T>>& list, const Engine::CloneMap& map) {
    for (auto& entry : list) {
        entry.Reset(map.Remap(entry.Get()));
    }
}

} // namespace

// Copies the template settings and the location data pointer. Fade flags, the visibility counter
// and action, the countdown, the tween and the subscriptions start at their defaults, so a copy
// does not react to events until its own OnEnable. The copied object lists still point at the
// original's objects until OnCloned remaps them.
LocationBehaviour::LocationBehaviour(const LocationBehaviour& other)
    : Engine::Behaviour(other), ILocationBehaviour(other), _id(other._id), _hasLevels(other._hasLevels),
      _locationDependencies(other._locationDependencies), _fadeZoomLevelMin(other._fadeZoomLevelMin),
      _fadeZoomLevelMax(other._fadeZoomLevelMax), _fadables(other._fadables), _taskContainers(other._taskContainers),
      _fakeTasks(other._fakeTasks), _skeletonRenderers(other._skeletonRenderers), _meshRenderers(other._meshRenderers),
      _spriteRenderers(other._spriteRenderers), _taskToStartFade(other._taskToStartFade),
      _global_Handler(other._global_Handler), locationData_(other.locationData_) {}

// ---- states

void LocationBehaviour::SetState(const StateData& objectsStates, bool animated, bool crossfade,
                                 std::shared_ptr<ICompletionAware> callback, float pduration) {
    const std::string& id = objectsStates.objId;
    if (animated) {
        bool matched = false;
        for (const auto& task : _taskContainers) {
            if (task && task->ID() == id) {
                task->AnimateToState(objectsStates.stateId, callback, pduration);
                matched = true;
            }
        }
        // A fake container with the same id animates too, but gets the callback only if nothing
        // matched before it. With one real and one fake match, the real one reports completion and
        // the fake one runs silently.
        for (const auto& fake : _fakeTasks) {
            if (fake && fake->ID() == id) {
                fake->AnimateToState(objectsStates.stateId, matched ? nullptr : callback, pduration);
                matched = true;
            }
        }
        // No container took the callback, so it is completed here; otherwise a caller waiting for
        // an unknown id would never continue.
        if (callback && !matched) {
            callback->SetCompleted();
        }
        return;
    }
    // The direct path covers real and fake containers alike. Dependent states are applied after
    // the container's own state, since they follow from it, and the callback completes before this
    // method returns, even when no id matched.
    for (const auto* list : {&_taskContainers, &_fakeTasks}) {
        for (const auto& task : *list) {
            if (task && task->ID() == id) {
                task->SetState(objectsStates.stateId, crossfade);
                task->ApplyDependentTaskStates();
            }
        }
    }
    if (callback) {
        callback->SetCompleted();
    }
}

// States are applied in list order, so if an id occurs twice the later entry wins. The duration of
// -1 has no effect, because the direct path does not read it.
void LocationBehaviour::SetState(const std::vector<StateData>& states) {
    for (const StateData& state : states) {
        SetState(state, false, false, nullptr, -1);
    }
}

void LocationBehaviour::SetState(std::int32_t stateId, const std::string& objId) {
    for (const auto* list : {&_taskContainers, &_fakeTasks}) {
        for (const auto& task : *list) {
            if (task && task->ID() == objId) {
                task->SetState(stateId, false);
                task->ApplyDependentTaskStates();
            }
        }
    }
}

void LocationBehaviour::SetStatePreviev(const StateData& stateData, bool crossfade) {
    SetState(stateData, false, crossfade, nullptr, -1);
}

// Uses the variant without an event and leaves the fake containers alone, unlike the other direct
// setters.
void LocationBehaviour::SetStateNonAnimated(const StateData& objectsStates) {
    for (const auto& task : _taskContainers) {
        if (task && task->ID() == objectsStates.objId) {
            task->SetStateNoEvent(objectsStates.stateId, false);
            task->ApplyDependentTaskStates();
        }
    }
}

// Fake containers take their state from the saved data. One without a saved state keeps what it
// shows, and dependent states are not applied here.
void LocationBehaviour::UpdateFakeTasksState() {
    ILocationSceneServices* services = ILocationSceneServices::Current();
    if (services == nullptr) {
        return;
    }
    for (const auto& fake : _fakeTasks) {
        if (!fake) {
            continue;
        }
        if (const auto saved = services->SavedState(fake->ID())) {
            fake->SetState(saved->stateId, false);
        }
    }
}

// Stops at the first match, so a duplicate id further down the list is not highlighted.
void LocationBehaviour::HighlightItem(const std::string& itemId, bool on) {
    for (const auto& task : _taskContainers) {
        if (task && task->ID() == itemId) {
            task->HighlightItem(on, _id);
            return;
        }
    }
}

// Killing the pending tween first means that several calls before it fires lead to a single reset.
// The lambda holds an ObjectPtr instead of a bare this, because the location may be gone by the
// time the call runs.
void LocationBehaviour::ResetAllStates() {
    resetTween_.Kill(false);
    Engine::ObjectPtr<LocationBehaviour> self(this);
    resetTween_ = Effects::BaseEffect::Tweens().DelayedCall(0, [self] {
        if (self) {
            self->ResetAllStatesUnsafe();
        }
    });
}

// An exception ends the loop: containers already handled are at state 0, the rest keep their
// state, and the error is logged instead of reaching the caller.
void LocationBehaviour::ResetAllStatesUnsafe() {
    try {
        for (const auto& task : _taskContainers) {
            if (task) {
                task->SetState(0, false);
            }
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Moves each container to its last state: with 3 states that is index 2. A container with no
// states would give -1, which is raised to 0.
void LocationBehaviour::FixAllStates() {
    for (const auto& task : _taskContainers) {
        if (task) {
            task->SetState(std::max(task->GetStatesCount() - 1, 0), false);
        }
    }
}

// Negative indices become 0. There is no upper limit here, so an index beyond a container's states
// is passed on to it as it is.
void LocationBehaviour::SetAllStates(std::int32_t index) {
    for (const auto& task : _taskContainers) {
        if (task) {
            task->SetState(std::max(index, 0), false);
        }
    }
}

// ---- queries

bool LocationBehaviour::TryGetTask(const std::string& taskId, DefaultTaskContainer*& task) const {
    for (const auto& candidate : _taskContainers) {
        if (candidate && candidate->ID() == taskId) {
            task = candidate.Get();
            return true;
        }
    }
    task = nullptr;
    return false;
}

// The search stops at the match, so empty entries are logged only if they come before the item, or
// if the item is not found.
bool LocationBehaviour::ContainsItem(const std::string& item) const {
    bool found = false;
    for (const auto& task : _taskContainers) {
        if (!task) {
            Engine::Debug::LogError("Task is null at " + GetGameObject()->Name() + " Location", this);
            continue;
        }
        if (task->ID() == item) {
            found = true;
            break;
        }
    }
    return found;
}

std::int32_t LocationBehaviour::GetTaskState(const std::string& task) const {
    DefaultTaskContainer* found = nullptr;
    return TryGetTask(task, found) ? found->CurStateIndex() : 0;
}

std::int32_t LocationBehaviour::GetTasksAmount(const std::string& task) const {
    DefaultTaskContainer* found = nullptr;
    return TryGetTask(task, found) ? found->GetStatesCount() : 0;
}

// Once the empty entries are erased, the loop can use each pointer unchecked. The erase changes
// the list that TaskContainers exposes, so do not call this while iterating over it.
std::vector<std::string> LocationBehaviour::GetTaskIDs() {
    std::erase_if(_taskContainers, [](const Engine::ObjectPtr<DefaultTaskContainer>& task) { return !task; });
    std::vector<std::string> ids;
    ids.reserve(_taskContainers.size());
    for (const auto& task : _taskContainers) {
        ids.push_back(task->ID());
    }
    return ids;
}

// With duplicate ids the last match decides, whereas TryGetTask returns the first. An unknown id
// gives 0.
float LocationBehaviour::GetAnimDuration(const std::string& taskID) const {
    float duration = 0;
    for (const auto& task : _taskContainers) {
        if (task && task->ID() == taskID) {
            duration = task->AnimDuration();
        }
    }
    return duration;
}

bool LocationBehaviour::IsTaskCompleted(const std::string& taskID, const std::string& farmID) {
    ILocationSceneServices* services = ILocationSceneServices::Current();
    return !taskID.empty() && services != nullptr && services->IsTaskCompleted(taskID, farmID);
}

// ---- fades

LocationDataPtr LocationBehaviour::OwnOrFoundData(const LocationBehaviour& location) const {
    // Data set on the location itself takes precedence; the lookup by id is only a fallback and
    // may also yield null.
    if (location.locationData_) {
        return location.locationData_;
    }
    ILocationSceneServices* services = ILocationSceneServices::Current();
    return services != nullptr ? services->GetLocationDataById(location._id) : nullptr;
}

// Compares this location with the one the player has currently reached on the same farm. If the
// services, the player, the location list or the needed data are missing, the fade setting stays
// as it was.
void LocationBehaviour::UpdateLocationFadeDueToProgression() {
    ILocationSceneServices* services = ILocationSceneServices::Current();
    if (!_hasLevels || services == nullptr || !services->HasPlayer() || !services->HasLocationList()) {
        return;
    }
    const LocationDataPtr own = OwnOrFoundData(*this);
    if (!own) {
        return;
    }
    const std::string current = services->CurrentLocationId(own->FarmType());
    for (LocationBehaviour* location : services->SceneLocations()) {
        if (location == nullptr || location->_id != current) {
            continue;
        }
        const LocationDataPtr currentData = OwnOrFoundData(*location);
        if (!currentData) {
            return;
        }
        if (currentData->LocationId() != current) {
            continue;
        }
        // A configured start task decides alone. Otherwise the order numbers do: if the player is
        // at location 3 and this is location 3, a minimum zoom of 0 enables the fade (3 >= 3),
        // while any other minimum waits until the player reaches location 4.
        bool enable = false;
        if (!_taskToStartFade.empty()) {
            enable = IsTaskCompleted(_taskToStartFade, own->FarmType());
        } else if (_fadeZoomLevelMin == 0) {
            enable = currentData->LocationOrderNumber() >= own->LocationOrderNumber();
        } else {
            enable = currentData->LocationOrderNumber() > own->LocationOrderNumber();
        }
        _fadeEnabled = enable;
        FadeVisual(_isFaded, false);
        services->ForceCallUpdateCamEvent();
        return;
    }
}

void LocationBehaviour::SetAutoFadeEnabled(bool enableFade) {
    if (_hasLevels) {
        _fadeEnabled = enableFade;
    }
}

void LocationBehaviour::Fade(bool isfaded) {
    if (!_hasLevels) {
        return;
    }
    // This call may itself fade the location by the current zoom, so it comes first and the
    // requested value has the last word.
    OnPlayEffectBecameVisible();
    FadeVisual(isfaded, true);
}

void LocationBehaviour::FadeReChoices(bool fade) {
    for (const auto& task : _taskContainers) {
        if (task) {
            task->FadeRechoices(fade);
        }
    }
}

// Starts a new pass with empty sets; they must not outlive one call, or later fades would skip
// their dependencies.
void LocationBehaviour::FadeVisual(bool fade, bool elapce) {
    std::set<const LocationBehaviour*> visited;
    std::set<const LocationBehaviour*> path;
    FadeVisual(fade, elapce, visited, path);
}

// Walks the dependencies depth first, flipping the fade at each step. If A depends on B and C, and
// both depend on D, fading A unfades B and fades D; C is then unfaded, and D is skipped because it
// was already visited. If B depended on A instead, A would still be on the path and the cycle
// would be logged.
void LocationBehaviour::FadeVisual(bool fade, bool elapce, std::set<const LocationBehaviour*>& visited,
                                   std::set<const LocationBehaviour*>& path) {
    visited.insert(this);
    path.insert(this);
    _isFaded = fade;
    FadeReChoices(fade);
    for (const auto& fadable : _fadables) {
        if (fadable) {
            fadable->Fade(fade, elapce, Engine::Ease::InSine);
        }
    }
    ILocationSceneServices* services = ILocationSceneServices::Current();
    if (_locationDependencies.empty() || services == nullptr || !services->HasLocationList()) {
        path.erase(this);
        return;
    }
    const std::vector<LocationBehaviour*> locations = services->SceneLocations();
    for (const std::string& dependency : _locationDependencies) {
        for (LocationBehaviour* location : locations) {
            if (location == nullptr || location->_id != dependency) {
                continue;
            }
            // Each location is followed once per fade. Only a location on the way here is a cycle: one reached
            // already by another way (two locations depending on a third) is simply not faded twice.
            if (path.contains(location)) {
                Engine::Debug::LogError(std::string("<color=red><b>") + SetupTag + "</b></color> Location " + _id +
                                            " depends on " + dependency +
                                            ", which leads back to a location already faded: the cycle is not followed",
                                        this);
            } else if (!visited.contains(location)) {
                // Dependencies get the opposite state and false for elapce, whatever the caller
                // passed for the first location.
                location->FadeVisual(!fade, false, visited, path);
            }
            break;
        }
    }
    // Leaves the path but stays in visited, so a second route to this location is not mistaken for
    // a cycle.
    path.erase(this);
}

void LocationBehaviour::OnCamStateChange(float zoomVal, bool forceUpdate) {
    if (!_hasLevels || !_fadeEnabled) {
        return;
    }
    // The limits themselves count as unfaded. With limits 1.5 and 3, zoom 3 is unfaded and 3.2 is
    // faded; with both at the default 2.2, any other zoom fades.
    const bool faded = zoomVal < _fadeZoomLevelMin || zoomVal > _fadeZoomLevelMax;
    // A forced update repeats the fade even when the result has not changed.
    if (forceUpdate || faded != _isFaded) {
        FadeVisual(faded, true);
    }
}

// ---- visibility

void LocationBehaviour::OnPlayEffectBecameVisible() {
    ++visibleSkeletons_;
    for (const auto& skeleton : _skeletonRenderers) {
        if (skeleton) {
            skeleton->Skeleton().SetLateUpdateEnabled(true);
        }
    }
    ILocationSceneServices* services = ILocationSceneServices::Current();
    // Without services the zoom counts as 0, which lies below any positive minimum and therefore
    // gives the faded state if zoom fading is enabled.
    OnCamStateChange(services != nullptr ? services->CurrentZoom() : 0.0f, true);
    SetVisibilityState(true);
}

void LocationBehaviour::OnPlayEffectBecameInvisible() {
    const std::int32_t before = visibleSkeletons_--;
    // Only the step from 1 to 0 pauses the skeletons. With two visible, the first to leave takes
    // the counter from 2 to 1 and nothing stops.
    if (before == 1) {
        for (const auto& skeleton : _skeletonRenderers) {
            if (skeleton) {
                // The mesh is rebuilt once before late updates are switched off, so it holds the
                // current pose while paused.
                skeleton->Skeleton().RebuildMesh();
                skeleton->Skeleton().SetLateUpdateEnabled(false);
            }
        }
    }
    SetVisibilityState(false);
}

// The action hears changes only, not repeats. It runs before the field is updated, so IsVisible
// still returns the old value inside it.
void LocationBehaviour::SetVisibilityState(bool isVisible) {
    if (isVisible != _isVisible && visibilityAction_) {
        visibilityAction_(isVisible);
    }
    _isVisible = isVisible;
}

// Covers skeletons that were out of view from the start: the other pause needs a visible skeleton
// to become invisible first. One renderer seen by a camera is enough to keep them all running, and
// a later visible event switches them on again.
void LocationBehaviour::StopLocationIfInvisible() {
    const auto visible = [](const std::vector<Engine::ObjectPtr<Engine::Renderer>>& renderers) {
        for (const auto& renderer : renderers) {
            if (renderer && Engine::Camera::AnySees(*renderer)) {
                return true;
            }
        }
        return false;
    };
    if (visible(_meshRenderers) || visible(_spriteRenderers)) {
        return;
    }
    for (const auto& skeleton : _skeletonRenderers) {
        if (skeleton) {
            skeleton->Skeleton().SetLateUpdateEnabled(false);
        }
    }
}

void LocationBehaviour::FixAwardParticles() {
    Engine::Debug::LogError("to run this method, make GetTransform fields public and uncomment the following code",
                            this);
}

// ---- lifecycle

void LocationBehaviour::Awake() {
    for (const auto& fadable : _fadables) {
        if (!fadable) {
            Engine::Debug::LogWarning("<color=red><b>[LOCATION SETUP]</b></color> Location has empty fadables", this);
        }
    }
}

void LocationBehaviour::Unsubscribe() {
    zoomSubscription_ = {};
    skeletonSubscriptions_.clear();
}

void LocationBehaviour::OnEnable() {
    // Dropping the old subscriptions first keeps a repeated enable from handling each event twice,
    // which would upset the visibility counter.
    Unsubscribe();
    Engine::ObjectPtr<LocationBehaviour> self(this);
    zoomSubscription_ = PinchZoom::OnCamZoomChange().Subscribe([self](float zoom) {
        if (self) {
            self->OnCamZomChange(zoom);
        }
    });
    for (const auto& skeleton : _skeletonRenderers) {
        if (!skeleton) {
            continue;
        }
        skeletonSubscriptions_.push_back(skeleton->BecameVisible().Subscribe([self] {
            if (self) {
                self->OnPlayEffectBecameVisible();
            }
        }));
        skeletonSubscriptions_.push_back(skeleton->BecameInvisible().Subscribe([self] {
            if (self) {
                self->OnPlayEffectBecameInvisible();
            }
        }));
    }
}

void LocationBehaviour::OnDisable() {
    Unsubscribe();
}

void LocationBehaviour::Start() {
    UpdateLocationFadeDueToProgression();
    framesToStartCheck_ = START_CHECK_FRAMES;
}

void LocationBehaviour::Update() {
    // Start sets the countdown to 4, so the check runs in the fourth Update after it, when the
    // counter reaches 0. The first condition then keeps it from running again, and also covers the
    // initial -1 before Start.
    if (framesToStartCheck_ > 0 && --framesToStartCheck_ == 0) {
        StopLocationIfInvisible();
    }
}

// Cancels a reset still waiting for its frame and drops the event subscriptions, which OnDisable
// may already have done; repeating that does no harm.
void LocationBehaviour::OnDestroy() {
    resetTween_.Kill(false);
    Unsubscribe();
}

// Every object pointer copied by the constructor needs an entry here. One left out would keep the
// clone acting on the original's objects.
void LocationBehaviour::OnCloned(const Engine::CloneMap& map) {
    RemapAll(_fadables, map);
    RemapAll(_taskContainers, map);
    RemapAll(_fakeTasks, map);
    RemapAll(_skeletonRenderers, map);
    RemapAll(_meshRenderers, map);
    RemapAll(_spriteRenderers, map);
    _global_Handler.Reset(map.Remap(_global_Handler.Get()));
}

} // namespace Corvella::Tillora
