#pragma once

// Gives a parent rectangle the size of its child and marks the parent's layout for rebuild; runs on
// ForceRebuild and whenever the component's own rectangle changes size. Both rectangles are found when
// created when left empty: the child is the component's own rectangle, the parent its parent's.

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class FitParentToChildRectTransform : public Engine::UI::UIBehaviour {
public:
    FitParentToChildRectTransform() = default;
    FitParentToChildRectTransform(const FitParentToChildRectTransform&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> _parentRectTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _childRectTransform;

    void ForceRebuild();

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override { ForceRebuild(); }
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
