/*
 * Picks an aspect class from the screen's height over its width and applies that class's scale to
 * the listed rectangles. AdjustScale joins the two halves of the choice, ClassOf for the class and
 * ValueFor for the entry's number. AspectName repeats the thresholds for the log, so a change to
 * one ladder has to be made in the other.
 */
#include "ui/widgets/AdjustRectScaleByAspect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

namespace Corvella::Widgets {

namespace {

// A width of 0 gives 0, which lands in the 4x3 class instead of dividing by zero.
float ScreenAspect(float width, float height) {
    return width == 0.0f ? 0.0f : height / width;
}

} // namespace

AdjustRectScaleByAspect::AspectClass AdjustRectScaleByAspect::ClassOf(float width, float height) {
    // Compared in double: a single-precision 1.6 lies just above the double 1.6.
    const double aspect = ScreenAspect(width, height);
    // Tested from the tallest down, so the first match wins: 1080 x 1920 gives 1.778, fails here
    // and becomes Aspect16x9. A landscape 1920 x 1080 gives 0.5625 and falls through to Aspect4x3.
    if (aspect >= 1.87) {
        return AspectClass::Aspect19x5;
    }
    if (aspect >= 1.74) {
        return AspectClass::Aspect16x9;
    }
    // An 800 x 1280 screen passes this strict test, as its single-precision ratio widens to
    // slightly more than 1.6.
    if (aspect > 1.6) {
        return AspectClass::Aspect5x3;
    }
    if (aspect >= 1.5) {
        return AspectClass::Aspect3x2;
    }
    return AspectClass::Aspect4x3;
}

float AdjustRectScaleByAspect::ValueFor(const AdjustRectScaleObject& entry, AspectClass aspect) {
    switch (aspect) {
    case AspectClass::Aspect19x5:
        return entry.Aspect_19x5();
    case AspectClass::Aspect16x9:
        return entry.Aspect_16x9();
    case AspectClass::Aspect5x3:
        return entry.Aspect_5x3();
    case AspectClass::Aspect3x2:
        return entry.Aspect_3x2();
    case AspectClass::Aspect4x3:
        // Leaves the switch for the shared return, which also serves a value outside the enum.
        break;
    }
    return entry.Aspect_4x3();
}

void AdjustRectScaleByAspect::AdjustScale() {
    const AspectClass aspect =
        ClassOf(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    for (std::size_t i = _ignoreFirstElement ? 1 : 0; i < _scaleObjects.size(); ++i) {
        const AdjustRectScaleObject& entry = _scaleObjects[i];
        if (Engine::UI::RectTransform* rect = entry.ScaleRect()) {
            rect->SetLocalScale(FillVector3(ValueFor(entry, aspect)));
        }
    }
}

std::string AdjustRectScaleByAspect::AspectName(float width, float height) {
    const double aspect = ScreenAspect(width, height);
    if (aspect >= 1.87) {
        return "19.5:9 - iPhone X ";
    }
    if (aspect >= 1.74) {
        return "16:9";
    }
    if (aspect > 1.6) {
        return "5:3";
    }
    if (aspect == 1.6) {
        return "16:10";
    }
    if (aspect >= 1.5) {
        return "3:2";
    }
    return "4:3";
}

void AdjustRectScaleByAspect::DebugCurrentAspect() const {
    Engine::Debug::Log(
        AspectName(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())));
}

// The copied entries still point at the source's rectangles; remapping them makes the clone scale
// its own.
void AdjustRectScaleByAspect::OnCloned(const Engine::CloneMap& map) {
    for (AdjustRectScaleObject& entry : _scaleObjects) {
        entry._scaleRectObject.Reset(map.Remap(entry._scaleRectObject.Get()));
    }
}

} // namespace Corvella::Widgets
