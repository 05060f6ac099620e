#include "farm/scene/location/LocationFakes.h"

#include "farm/scene/location/LocationSceneServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Tillora {

namespace {

template <typename T> void RemapFakeList(std::vector<Engine::ObjectPtr<T>>& list, const Engine::CloneMap& map) {
    for (auto& entry : list) {
        entry.Reset(map.Remap(entry.Get()));
    }
}

} // namespace

void FakeState::SetActive(bool active) const {
    for (const auto& fadable : _fadables) {
        if (fadable) {
            fadable->GetGameObject()->SetActive(active);
        }
    }
}

// `fadeTween_` is left out on purpose of the list: a copy starts with no pending switch-off, while
// the source keeps its own.
LocationFakeComponent::LocationFakeComponent(const LocationFakeComponent& other)
    : Engine::Behaviour(other), fakeId(other.fakeId), _fadablesStates(other._fadablesStates),
      currentFadables(other.currentFadables), _dependentCompletedTask(other._dependentCompletedTask),
      state_(other.state_) {}

void LocationFakeComponent::InitializeFake() {
    // With fewer than two looks or no task to depend on there is nothing to choose, so the objects
    // stay as the scene has them and `state_` stays as it is.
    if (_fadablesStates.size() < 2 || _dependentCompletedTask.empty()) {
        return;
    }
    _fadablesStates[0].SetActive(true);
    _fadablesStates[1].SetActive(false);
    ILocationSceneServices* services = ILocationSceneServices::Current();
    // Without services the first look stays, the same as for a task that is not completed.
    if (services != nullptr && services->IsCurrentFarmTaskCompleted(_dependentCompletedTask)) {
        _fadablesStates[0].SetActive(false);
        _fadablesStates[1].SetActive(true);
        state_ = 1;
    }
}

void LocationFakeComponent::Fade(bool fade, bool elapsed) {
    // `state_` may point past the looks, for example with an empty list; the old `currentFadables`
    // are faded then. A negative state would turn into a huge index and take the same way.
    const bool useLooks = !_fadablesStates.empty() && static_cast<std::size_t>(state_) < _fadablesStates.size();
    const auto& fadables = useLooks ? _fadablesStates[static_cast<std::size_t>(state_)]._fadables : currentFadables;
    for (const auto& fadable : fadables) {
        if (fadable) {
            fadable->Fade(fade, elapsed, Engine::Ease::InOutSine);
        }
    }
    // A newer fade replaces the pending switch, otherwise a fade-out begun 0.5 s ago would still
    // turn the object off during a fade-in.
    fadeTween_.Kill(false);
    if (elapsed) {
        Engine::ObjectPtr<LocationFakeComponent> self(this);
        // `Fade(true, true)` ends in `OnFadeFinished(false)` after 1.0 s, and `Fade(false, true)`
        // in `OnFadeFinished(true)`. Without `elapsed` the object's active flag is not touched.
        fadeTween_ = Effects::BaseEffect::Tweens().DelayedCall(FADE_OFF_DELAY, [self, fade] {
            if (self) {
                self->OnFadeFinished(!fade);
            }
        });
    }
}

void LocationFakeComponent::OnFadeFinished(bool active) {
    if (GetGameObject() != nullptr) {
        GetGameObject()->SetActive(active);
    }
}

void LocationFakeComponent::TransferFromOldFakeSystem() {
    // This check also makes a second call harmless to the looks: the first one empties
    // `currentFadables`, so the second returns before the clear.
    if (currentFadables.empty()) {
        return;
    }
    _fadablesStates.clear();
    _fadablesStates.push_back(FakeState{currentFadables});
    currentFadables.clear();
}

void LocationFakeComponent::GetFadables() {
    currentFadables.clear();
    _fadablesStates.clear();
    GetFadablesSafe();
}

void LocationFakeComponent::GetFadablesSafe() {
    FakeState look;
    for (Fadable* fadable : GetGameObject()->GetComponentsInChildren<Fadable>(true)) {
        look._fadables.emplace_back(fadable);
    }
    // Appends on every call, so two calls give two looks with the same fadables; `GetFadables`
    // clears first and ends with exactly one.
    _fadablesStates.push_back(std::move(look));
}

bool LocationFakeComponent::IsValid(const std::string& sender) const {
    (void)sender;
    // Stops at the first empty entry. `currentFadables` is not looked at, and a fake without looks
    // passes.
    for (const FakeState& look : _fadablesStates) {
        for (const auto& fadable : look._fadables) {
            if (!fadable) {
                Engine::Debug::LogError("[FAKES ERROR]  " + GetGameObject()->Name() + " has empty fadables", this);
                return false;
            }
        }
    }
    return true;
}

void LocationFakeComponent::OnCloned(const Engine::CloneMap& map) {
    for (FakeState& look : _fadablesStates) {
        RemapFakeList(look._fadables, map);
    }
    RemapFakeList(currentFadables, map);
}

bool HintTaskLocationObject::SetName() {
    const std::string& name = GetGameObject()->Name();
    if (name == _id) {
        return false;
    }
    _id = name;
    return true;
}

void HintTaskLocationsHolder::Init() {
    if (_hintTaskLocations.empty()) {
        Engine::Debug::LogWarning("<b><color=yellow>[HINT TASK LOCATION WARNING] </color></b> There are no hint task "
                                  "locations in the current seasonal room! ",
                                  this);
        return;
    }
    for (const auto& spot : _hintTaskLocations) {
        if (!spot) {
            Engine::Debug::LogWarning(
                "<b><color=red>[HINT TASK LOCATION WARNING] </color></b> Empty hint task locations "
                "present in [" +
                GetGameObject()->Name() + "] ");
            continue;
        }
        // The first spot with an id wins: of two named "Spot_1" the later one is only logged.
        if (_hintTaskTransforms.contains(spot->ID())) {
            Engine::Debug::LogWarning("<b><color=yellow>[HINT TASK LOCATION WARNING] </color></b> Hint task Locations "
                                      "has a duplicate of " +
                                      spot->ID() + " camlocation ");
            continue;
        }
        _hintTaskTransforms.emplace(spot->ID(), Engine::ObjectPtr<Engine::Transform>(spot->GetTransform()));
    }
}

Engine::Transform* HintTaskLocationsHolder::GetHintTaskPosition(const std::string& hintTaskID) {
    // Covers a lookup made before Awake. While the list holds no usable spot the map stays empty,
    // so each lookup runs `Init` and its warnings again.
    if (_hintTaskTransforms.empty()) {
        Init();
    }
    if (hintTaskID.empty()) {
        Engine::Debug::Log("<b><color=yellow>[HINT TASK LOCATION WARNING] </color></b> Trying to get Empty hint task "
                           "location ID!");
        return nullptr;
    }
    const auto found = _hintTaskTransforms.find(hintTaskID);
    if (found == _hintTaskTransforms.end()) {
        Engine::Debug::Log("<b><color=yellow>[HINT TASK LOCATION WARNING] </color></b> There is no " + hintTaskID +
                           " hint task location!");
        return nullptr;
    }
    return found->second.Get();
}

void HintTaskLocationsHolder::CollectHintTaskLocations() {
    _hintTaskLocations.clear();
    for (HintTaskLocationObject* spot : GetGameObject()->GetComponentsInChildren<HintTaskLocationObject>(true)) {
        spot->SetName();
        _hintTaskLocations.emplace_back(spot);
    }
}

void HintTaskLocationsHolder::OnCloned(const Engine::CloneMap& map) {
    // The transform map needs no remapping because the copy constructor does not copy it; the
    // clone builds its own in `Init`.
    RemapFakeList(_hintTaskLocations, map);
}

void FarmChangableText::SetTexReference() {
    if (!_farmTextMesh) {
        _farmTextMesh.Reset(GetComponent<Engine::UI::TextLabel>());
    }
    // With no receiver set the label keeps its text. Setting one later does not call it, so the
    // label waits for its next enable or a direct call.
    if (_farmTextMesh && receiver_) {
        receiver_(*_farmTextMesh);
    }
}

} // namespace Corvella::Tillora
