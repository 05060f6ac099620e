#pragma once

// The widgets of this folder that layouts place by class name:
//   Set2ColorImage {clickedColor, normalColor, image: path}
//   LabelStoreColor {storedColor: [r, g, b, a] in 0..1, label: path}
//   WordHintAnimation, SoundButtonBehaviour, BaseLobbyButtonController
// and the screen-fit components:
//   AdjustRectScaleByAspect {ignoreFirstElement, scaleObjects: [{rect: path, 19x5, 16x9, 16x10, 5x3, 4x3, 3x2}]}
//   ResponsiveWidthScale {refRect: path, baseWidth, scaleLimit}   DynamicScaler {target: path, referenceHeight}
//   FitParentToChildRectTransform {parent: path, child: path}     CenteredGridLayout {grid: path}
//   UIAnchorePercentage {canvas: path, rect: path, uniform}
//   UIVerticalGridSpacePercentage {canvas, fillRect, grid: paths; minGridSpace, maxGridSpace, minYPos, maxYPos}
//   CircularMask {color, radius, pivot: [x, y]}
// (A member of the wrong kind, or a path that names nothing of the kind wanted, fails the layout.)

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Widgets {

struct WidgetLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
    static void RegisterScreenFit(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Widgets
