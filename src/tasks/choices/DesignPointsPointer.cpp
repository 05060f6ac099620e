/*
 * Moves an image sideways to stay with a chosen tile, reaching it through the switcher's target.
 * SetupTarget must supply both row content and tile before LateUpdate moves anything; until then
 * the last x stays.
 */
#include "tasks/choices/DesignPointsPointer.h"

#include "tasks/choices/ImageStateSwitcher.h"

namespace Corvella::Tillora {

void DesignPointsPointer::Awake() {
    SetActive(false);
}

void DesignPointsPointer::SetActive(bool active) {
    if (_pointer) {
        _pointer->SetActive(active);
    }
}

void DesignPointsPointer::SetActiveState(bool active) {
    if (_pointer) {
        _pointer->SetActiveState(active);
    }
}

void DesignPointsPointer::SetupTarget(Engine::UI::RectTransform* parent, Engine::Transform* target) {
    parent_.Reset(parent);
    target_.Reset(target);
}

// Reads the whole position and writes it back, so y and z are kept.
void DesignPointsPointer::SetPositionX(float x) {
    if (!_pointer || _pointer->Target() == nullptr) {
        return;
    }
    Engine::Transform* image = _pointer->Target()->GetGameObject()->GetTransform();
    Engine::Vector3 position = image->LocalPosition();
    position.x = x;
    image->SetLocalPosition(position);
}

float DesignPointsPointer::PositionX() const {
    if (!_pointer || _pointer->Target() == nullptr) {
        return 0.0f;
    }
    return _pointer->Target()->GetGameObject()->GetTransform()->LocalPosition().x;
}

// With the content scrolled to -120 and the tile at 300, the arrow goes to 180.
void DesignPointsPointer::LateUpdate() {
    if (parent_ && target_) {
        SetPositionX(parent_->AnchoredPosition().x + target_->LocalPosition().x);
    }
}

// The copied pointers still name the source's objects, so they are remapped here.
void DesignPointsPointer::OnCloned(const Engine::CloneMap& map) {
    _pointer.Reset(map.Remap(_pointer.Get()));
    target_.Reset(map.Remap(target_.Get()));
    parent_.Reset(map.Remap(parent_.Get()));
}

} // namespace Corvella::Tillora
