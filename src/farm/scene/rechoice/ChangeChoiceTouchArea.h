#pragma once

// What the two re-choice touch areas share (the regular one of a task object, the custom one of an object
// with its own choices). A touch area is the task containers' re-choice tap target: its 2D colliders take
// part exactly while it is enabled and not faded. A pointer going down on one of its colliders runs the touch
// rule: without `multilayer` the area's own click; with it, the topmost touch area among the colliders under
// the pointer (layer group first, then layer; the touched one on a tie) clicks. A click needs exactly one
// pointer that has just gone down and a touch the gate lets through (RechoiceTouchGate). The pointer going up
// or leaving the area raises the kind's exit notice. Main thread only.

#include "farm/scene/containers/TaskContainerSeams.h"

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Collider2D.h"

#include "framework/core/Event.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rechoice {

class ChoiceTopHitHandler;

class ChangeChoiceTouchArea : public Tillora::ChangeChoiceHandler {
public:
    static constexpr std::size_t MaxHits = 16;

    // --- editor values ---
    std::int32_t layerGroup = 0;
    std::int32_t layer = 0;
    bool multilayer = false;

    // The colliders collected by IsValid.
    std::vector<Engine::ObjectPtr<Engine::Collider2D>> colliders;

    void SetIsEnabled(bool enabled) override;
    void SetIsFaded(bool faded) override;

    // Collects every 2D collider on the object and below and listens to their pointer notices; whether the
    // area is set up well enough to be held.
    bool IsValid(const std::string& sender);

    // The touch rule (what a pointer going down on a collider runs).
    void OnPointerDown();
    // The click: the kind's notice when the pointer and the gate allow it.
    virtual void DefaultActionOnClick() = 0;
    // Puts this area into a top-hit record.
    virtual void SetInto(ChoiceTopHitHandler& top) = 0;

protected:
    ChangeChoiceTouchArea() = default;
    ChangeChoiceTouchArea(const ChangeChoiceTouchArea& other);

    // The kind's notices.
    virtual void RaiseExit() = 0;
    virtual void RaiseButtonClick() = 0;
    virtual bool IsCustom() const = 0;
    // The area names what it re-chooses (a task id, or choices naming a stored state).
    virtual bool HasTarget() const = 0;
    // One pointer that has just gone down, and the gate lets it through.
    bool TouchAllowed() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateColliders();

    bool collected_ = false;
    std::vector<EventSubscription> pointer_;
    EventSubscription button_;
    std::array<Engine::Collider2D*, MaxHits> hits_{};
};

} // namespace Corvella::Tillora::Rechoice
