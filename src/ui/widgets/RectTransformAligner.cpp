/*
 * Turns a numbered anchor position into a point of the parent and collapses both anchors onto it.
 */
#include "ui/widgets/RectTransformAligner.h"

namespace Corvella::Widgets {

void RectTransformAligner::SetAnchor(Engine::UI::RectTransform& rect, AnchorPosition anchorPosition) {
    const auto value = static_cast<std::int32_t>(anchorPosition);
    if (anchorPosition == AnchorPosition::None) {
        return;
    }
    // Values run row by row from the top left. 6 gives column 2 and row 1, hence the point (1,
    // 0.5); y falls as the row grows because 1 is the top.
    if (value >= 1 && value <= 9) {
        const int column = (value - 1) % 3; // left, centre, right
        const int row = (value - 1) / 3;    // top, middle, bottom
        const Engine::Vector2 point{0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
        rect.SetAnchors(point, point);
    }
    rect.SetOffsetMax({0, 0});
    rect.SetOffsetMin({0, 0});
}

} // namespace Corvella::Widgets
