#pragma once

// Small scene parts beside the locations:
// - `LocationFakeComponent`: placeholder scenery where a location will stand until it is loaded. It has one
//   or two looks (look 1 once `_dependentCompletedTask` is completed); when its location arrives it is faded
//   out and switched off a second later.
// - `HintTaskLocationObject`, `HintTaskLocationsHolder`: the named spots of a seasonal room's hint tasks.
// - `ChangableTextComponent`, `FarmChangableText`: a scene label that the active farm fills with its name
//   (through the receiver the farm controller sets).

#include "farm/scene/containers/Fadable.h"

#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One look of a fake.
struct FakeState {
    std::vector<Engine::ObjectPtr<Fadable>> _fadables;
    const std::vector<Engine::ObjectPtr<Fadable>>& Fadables() const noexcept { return _fadables; }
    // Activates or deactivates the object of every fadable of the look.
    void SetActive(bool active) const;
};

class LocationFakeComponent : public Engine::Behaviour {
public:
    static constexpr float FADE_OFF_DELAY = 1.0f;

    LocationFakeComponent() = default;
    LocationFakeComponent(const LocationFakeComponent& other);

    std::string fakeId;
    std::vector<FakeState> _fadablesStates;
    std::vector<Engine::ObjectPtr<Fadable>> currentFadables;
    std::string _dependentCompletedTask;

    const std::string& FakeId() const noexcept { return fakeId; }
    std::int32_t State() const noexcept { return state_; }
    void InitializeFake();
    void OnLocationLoaded() { Fade(true, true); }
    void Fade(bool fade, bool elapsed);
    void OnFadeFinished(bool active);
    void TransferFromOldFakeSystem();
    // The editor's commands: one look of every fadable below the fake (a new list, or appended).
    void GetFadables();
    void GetFadablesSafe();
    bool IsValid(const std::string& sender) const;

protected:
    void Awake() override { InitializeFake(); }
    void OnDisable() override { fadeTween_.Kill(false); }
    void OnDestroy() override { fadeTween_.Kill(false); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t state_ = 0;
    Engine::Tween fadeTween_;
};

class HintTaskLocationObject : public Engine::Behaviour {
public:
    HintTaskLocationObject() = default;
    HintTaskLocationObject(const HintTaskLocationObject&) = default;
    std::string _id;
    bool MoveCameraToTask = true;
    const std::string& ID() const noexcept { return _id; }
    // Takes the object's name as id; true when it changed.
    using Engine::Component::SetName;
    bool SetName();
};

class HintTaskLocationsHolder : public Engine::Behaviour {
public:
    HintTaskLocationsHolder() = default;
    HintTaskLocationsHolder(const HintTaskLocationsHolder& other)
        : Engine::Behaviour(other), _hintTaskLocations(other._hintTaskLocations) {}
    std::vector<Engine::ObjectPtr<HintTaskLocationObject>> _hintTaskLocations;

    void Init();
    // The spot of that hint task, or null.
    Engine::Transform* GetHintTaskPosition(const std::string& hintTaskID);
    // The editor's command: every spot below the holder, inactive ones too, each named by its object.
    void CollectHintTaskLocations();

protected:
    void Awake() override { Init(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::map<std::string, Engine::ObjectPtr<Engine::Transform>> _hintTaskTransforms;
};

class ChangableTextComponent : public Engine::Behaviour {
public:
    virtual void SetTexReference() = 0;

protected:
    ChangableTextComponent() = default;
    ChangableTextComponent(const ChangableTextComponent&) = default;
};

class FarmChangableText : public ChangableTextComponent {
public:
    FarmChangableText() = default;
    FarmChangableText(const FarmChangableText&) = default;
    Engine::ObjectPtr<Engine::UI::TextLabel> _farmTextMesh;

    void SetTexReference() override;
    // The active farm's taker of the label (none: no active farm), set by the farm controller.
    static void SetActiveFarmReceiver(std::function<void(Engine::UI::TextLabel&)> receiver) {
        receiver_ = std::move(receiver);
    }

protected:
    void OnEnable() override { SetTexReference(); }
    void OnCloned(const Engine::CloneMap& map) override { _farmTextMesh.Reset(map.Remap(_farmTextMesh.Get())); }

private:
    static inline std::function<void(Engine::UI::TextLabel&)> receiver_;
};

} // namespace Corvella::Tillora
