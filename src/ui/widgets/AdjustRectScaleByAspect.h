#pragma once

// Scales rectangles by the screen's aspect class: each entry holds one uniform scale per class, and the
// class is picked from height ÷ width (single precision, compared with the double thresholds):
// >= 1.87 19.5:9, >= 1.74 16:9, > 1.6 5:3 (a 16:10 screen lands here), >= 1.5 3:2, else 4:3. The 16:10
// value is carried but never picked. Runs when created and whenever the component's rectangle changes size.

#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace Corvella::Widgets {

class AdjustRectScaleObject {
public:
    Engine::ObjectPtr<Engine::UI::RectTransform> _scaleRectObject;
    float _19x5 = 1.0f;
    float _16x9 = 1.0f;
    float _16x10 = 1.0f;
    float _5x3 = 1.0f;
    float _4x3 = 1.0f;
    float _3x2 = 1.0f;

    Engine::UI::RectTransform* ScaleRect() const { return _scaleRectObject.Get(); }
    float Aspect_19x5() const noexcept { return _19x5; }
    float Aspect_16x9() const noexcept { return _16x9; }
    float Aspect_16x10() const noexcept { return _16x10; }
    float Aspect_5x3() const noexcept { return _5x3; }
    float Aspect_4x3() const noexcept { return _4x3; }
    float Aspect_3x2() const noexcept { return _3x2; }
};

class AdjustRectScaleByAspect : public Engine::UI::UIBehaviour {
public:
    enum class AspectClass { Aspect19x5, Aspect16x9, Aspect5x3, Aspect3x2, Aspect4x3 };

    AdjustRectScaleByAspect() = default;
    AdjustRectScaleByAspect(const AdjustRectScaleByAspect&) = default;

    bool _ignoreFirstElement = false;
    std::vector<AdjustRectScaleObject> _scaleObjects;

    // Sets every entry's rectangle (from the second with _ignoreFirstElement; empty entries skipped) to the
    // uniform scale of the screen's aspect class.
    void AdjustScale();
    // Logs the screen's aspect class by name.
    void DebugCurrentAspect() const;

    static Engine::Vector3 FillVector3(float value) { return {value, value, value}; }
    // The class of a screen `width` wide and `height` high.
    static AspectClass ClassOf(float width, float height);
    static float ValueFor(const AdjustRectScaleObject& entry, AspectClass aspect);
    // The aspect class of a screen for the log: "19.5:9 - iPhone X ", "16:9", "5:3", "16:10", "3:2", "4:3".
    static std::string AspectName(float width, float height);

protected:
    void Awake() override { AdjustScale(); }
    void OnRectTransformDimensionsChange() override { AdjustScale(); }
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
