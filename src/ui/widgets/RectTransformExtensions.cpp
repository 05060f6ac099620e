/*
 * Places UI rectangles by anchor preset and by edge insets. SetAnchor looks up a minimum and
 * maximum anchor pair, while the edge setters change one component of an offset and keep the
 * other, so they can be combined in any order.
 */
#include "ui/widgets/RectTransformExtensions.h"

namespace Corvella::Widgets {

using RectTransformExtentions::AnchorPresets;

void RectTransformExtensions::SetAnchor(Engine::UI::RectTransform& source, AnchorPresets allign, float offsetX,
                                        float offsetY) {
    // Applied before the preset is examined, so the position changes even for a preset that sets
    // no anchors.
    source.SetAnchoredPosition({offsetX, offsetY});
    struct Anchors {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };
    // Equal min and max pin the rectangle to a point; where they differ, it stretches along that
    // axis. VertStretchLeft, (0, 0) to (0, 1), spans the parent's height at its left edge.
    Anchors a{};
    switch (allign) {
    case AnchorPresets::TopLeft:
        a = {{0, 1}, {0, 1}};
        break;
    case AnchorPresets::TopCenter:
        a = {{0.5f, 1}, {0.5f, 1}};
        break;
    case AnchorPresets::TopRight:
        a = {{1, 1}, {1, 1}};
        break;
    case AnchorPresets::MiddleLeft:
        a = {{0, 0.5f}, {0, 0.5f}};
        break;
    case AnchorPresets::MiddleCenter:
        a = {{0.5f, 0.5f}, {0.5f, 0.5f}};
        break;
    case AnchorPresets::MiddleRight:
        a = {{1, 0.5f}, {1, 0.5f}};
        break;
    case AnchorPresets::BottomLeft:
        a = {{0, 0}, {0, 0}};
        break;
    case AnchorPresets::BottonCenter:
        a = {{0.5f, 0}, {0.5f, 0}};
        break;
    case AnchorPresets::BottomRight:
        a = {{1, 0}, {1, 0}};
        break;
    case AnchorPresets::VertStretchLeft:
        a = {{0, 0}, {0, 1}};
        break;
    case AnchorPresets::VertStretchRight:
        a = {{1, 0}, {1, 1}};
        break;
    case AnchorPresets::VertStretchCenter:
        a = {{0.5f, 0}, {0.5f, 1}};
        break;
    case AnchorPresets::HorStretchTop:
        a = {{0, 1}, {1, 1}};
        break;
    case AnchorPresets::HorStretchMiddle:
        a = {{0, 0.5f}, {1, 0.5f}};
        break;
    case AnchorPresets::HorStretchBottom:
        a = {{0, 0}, {1, 0}};
        break;
    case AnchorPresets::StretchAll:
        a = {{0, 0}, {1, 1}};
        break;
    case AnchorPresets::BottomStretch:
    // Unknown values end here too, with the existing anchors kept.
    default:
        return;
    }
    source.SetAnchors(a.min, a.max);
}

void RectTransformExtensions::SetLeft(Engine::UI::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.OffsetMin().y});
}

void RectTransformExtensions::SetRight(Engine::UI::RectTransform& rt, float right) {
    // The maximum offset grows to the right, so an inset is negated: a right of 20 stores -20,
    // which puts the edge 20 units inside its anchor.
    rt.SetOffsetMax({-right, rt.OffsetMax().y});
}

void RectTransformExtensions::SetTop(Engine::UI::RectTransform& rt, float top) {
    // Negated for the same reason, as y grows upwards.
    rt.SetOffsetMax({rt.OffsetMax().x, -top});
}

} // namespace Corvella::Widgets
