/*
 * Fits the object's own rectangle to its layout size, one axis per call, and leaves an
 * unconstrained axis alone.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutUtility.h"

namespace Corvella::Engine::UI {

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(Axis::Horizontal, horizontal_);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(Axis::Vertical, vertical_);
}

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
    RectTransform* rect = RectT();
    if (!rect || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    // Writes only a size that differs, so repeating the pass on a settled layout does not touch
    // the rectangle.
    if (AxisValue(rect->Size(), axis) != size) {
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

} // namespace Corvella::Engine::UI
