#pragma once

// The arrow under the tapped choice tile: each frame its x is the row content's anchored x plus the tile's
// local x, so it follows the tile while the row scrolls. Hidden when it wakes up. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora {

class ImageStateSwitcher;

class DesignPointsPointer : public Engine::Behaviour {
public:
    DesignPointsPointer() = default;
    DesignPointsPointer(const DesignPointsPointer&) = default;

    Engine::ObjectPtr<ImageStateSwitcher> _pointer;

    void SetActive(bool active);
    void SetActiveState(bool active);
    // The scrolled content of the tile row and the tapped tile.
    void SetupTarget(Engine::UI::RectTransform* parent, Engine::Transform* target);
    // Only the x of the pointer image's local position.
    void SetPositionX(float x);
    float PositionX() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::Transform> target_;
    Engine::ObjectPtr<Engine::UI::RectTransform> parent_;
};

} // namespace Corvella::Tillora
