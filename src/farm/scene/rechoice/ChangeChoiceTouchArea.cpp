/*
 * Turns pointer events on an object's colliders into a re-choice click or an exit notice. IsValid
 * gathers the colliders and subscribes to them, and Start runs it if that has not happened yet. A
 * pointer going down passes through OnPointerDown to the area that wins, whose own click then
 * checks the pointer and the gate.
 */
#include "farm/scene/rechoice/ChangeChoiceTouchArea.h"

#include "farm/scene/rechoice/ChoiceTopHitHandler.h"
#include "farm/scene/rechoice/PointerState.h"
#include "farm/scene/rechoice/RechoiceServices.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"

namespace Corvella::Tillora::Rechoice {

// A copy collects its own colliders.
ChangeChoiceTouchArea::ChangeChoiceTouchArea(const ChangeChoiceTouchArea& other)
    : Tillora::ChangeChoiceHandler(other), layerGroup(other.layerGroup), layer(other.layer),
      multilayer(other.multilayer) {}

void ChangeChoiceTouchArea::SetIsEnabled(bool enabled) {
    Tillora::ChangeChoiceHandler::SetIsEnabled(enabled);
    UpdateColliders();
}

void ChangeChoiceTouchArea::SetIsFaded(bool faded) {
    Tillora::ChangeChoiceHandler::SetIsFaded(faded);
    UpdateColliders();
}

// Enabled but faded still means off. This runs after collecting as well as after both setters,
// because flags set before the colliders were gathered would otherwise not reach them.
void ChangeChoiceTouchArea::UpdateColliders() {
    const bool on = IsEnabled() && !IsFaded();
    for (const auto& collider : colliders) {
        if (Engine::Collider2D* c = collider.Get()) {
            c->SetEnabled(on);
        }
    }
}

// Can be called again: the old lists are dropped first, so no collider is listed twice. Finding no
// colliders does not make the result false; the kind's HasTarget alone decides it.
bool ChangeChoiceTouchArea::IsValid(const std::string& /*sender*/) {
    collected_ = true;
    colliders.clear();
    pointer_.clear();
    if (Engine::GameObject* go = GetGameObject()) {
        Engine::ObjectPtr<ChangeChoiceTouchArea> self(this);
        for (Engine::Collider2D* collider : go->GetComponentsInChildren<Engine::Collider2D>(true)) {
            colliders.emplace_back(collider);
            // The callbacks hold an engine pointer and test it, so a notice that comes after the
            // area is gone does nothing.
            pointer_.push_back(collider->PointerDown().Subscribe([self] {
                if (self) {
                    self->OnPointerDown();
                }
            }));
            const auto exit = [self] {
                if (self) {
                    self->RaiseExit();
                }
            };
            pointer_.push_back(collider->PointerUp().Subscribe(exit));
            pointer_.push_back(collider->PointerExit().Subscribe(exit));
        }
    }
    UpdateColliders();
    return HasTarget();
}

void ChangeChoiceTouchArea::Awake() {
    if (Engine::UI::Button* button = GetComponent<Engine::UI::Button>()) {
        Engine::ObjectPtr<ChangeChoiceTouchArea> self(this);
        button_ = button->OnClick().Subscribe([self] {
            if (self) {
                self->RaiseButtonClick();
            }
        });
    }
}

void ChangeChoiceTouchArea::Start() {
    if (!collected_) {
        IsValid("Start");
    }
}

void ChangeChoiceTouchArea::OnDestroy() {
    pointer_.clear();
    button_ = {};
}

bool ChangeChoiceTouchArea::TouchAllowed() const {
    if (!PointerState::SingleJustBegan()) {
        return false;
    }
    // With no current gate, a single fresh pointer is enough.
    const RechoiceTouchGate* gate = RechoiceTouchGate::Current();
    return gate == nullptr || !gate->Blocks(PointerState::ScreenPosition(), IsCustom());
}

void ChangeChoiceTouchArea::OnPointerDown() {
    if (!multilayer) {
        DefaultActionOnClick();
        return;
    }
    // Without a main camera there is no world point to search at, so the touched area clicks
    // itself.
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        DefaultActionOnClick();
        return;
    }
    const Engine::Vector2 screen = PointerState::ScreenPosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    ChoiceTopHitHandler::FindTopHit(*this, {world.x, world.y}, hits_).DefaultActionOnClick();
}

} // namespace Corvella::Tillora::Rechoice
