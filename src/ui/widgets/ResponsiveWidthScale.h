#pragma once

// Scales its own rectangle with the width of a reference rectangle: s = min(_scaleLimit, reference width ÷
// _baseWidth), uniformly. The reference is the component's own rectangle when none is set. Runs when created
// and whenever the rectangle changes size.

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class ResponsiveWidthScale : public Engine::UI::UIBehaviour {
public:
    ResponsiveWidthScale() = default;
    ResponsiveWidthScale(const ResponsiveWidthScale&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> _refRect;
    float _baseWidth = 1080.0f;
    float _scaleLimit = 1.0f;

    void RefreshScale();

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override { RefreshScale(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::UI::RectTransform> _rt;
};

} // namespace Corvella::Widgets
