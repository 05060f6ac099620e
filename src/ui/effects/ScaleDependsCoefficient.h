#pragma once

// Shrinks a child to fit its parent's height: whenever this object's rectangle changes size, the child's
// scale becomes parent height / child height, at most 1 (1 when either rectangle is missing or the child has
// no height).

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

#include <string>

namespace Corvella::Effects {

class ScaleDependsCoefficient : public Engine::UI::UIBehaviour {
public:
    ScaleDependsCoefficient() = default;
    ScaleDependsCoefficient(const ScaleDependsCoefficient&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> parent;
    Engine::ObjectPtr<Engine::UI::RectTransform> child;

    float Coefficient() const;
    // Scales the child by the coefficient.
    void Apply();

protected:
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

// A button companion that adds a click handler doing nothing when it starts; `eventTag` names it in scenes.
class ButtonEventTrigger : public Engine::UI::UIBehaviour {
public:
    ButtonEventTrigger() = default;
    ButtonEventTrigger(const ButtonEventTrigger&) = default;

    std::string eventTag;

protected:
    void Start() override;
};

} // namespace Corvella::Effects
