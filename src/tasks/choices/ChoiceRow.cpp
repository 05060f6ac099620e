/*
 * Computes the slide of a row of choice tiles from plain numbers and keeps no state.
 */
#include "tasks/choices/ChoiceRow.h"

#include <algorithm>

namespace Corvella::Tillora {

ChoiceRowShift ChoiceRow::Shift(std::int32_t count, float tileWidth, float spacing, float rightMargin,
                                ScrollEndPositions endPosition) {
    ChoiceRowShift shift;
    if (count < 4) {
        return shift;
    }
    shift.moves = true;
    // The width of the tiles beyond the first three: 5 tiles of 200 give 400. With spacing -11 and
    // margin 12, FirstElement then ends at 407, while CenterOfContent goes from -188.5 to 89,
    // since an odd count ends half a tile plus the spacing off centre.
    const float hidden = static_cast<float>(count - 3) * tileWidth;
    switch (endPosition) {
    case ScrollEndPositions::FirstElement:
        shift.anchor = {1.0f, 0.0f};
        shift.startX = 0.0f;
        shift.endX = spacing + hidden - rightMargin + 30.0f;
        break;
    case ScrollEndPositions::CenterOfContent:
        shift.anchor = {0.5f, 0.0f};
        shift.startX = -0.5f * (hidden + spacing - rightMargin);
        shift.endX = count % 2 == 1 ? 0.5f * tileWidth + spacing : 0.0f;
        break;
    default:
        break;
    }
    return shift;
}

float ChoiceRow::SlideSeconds(std::int32_t count, float perTileSeconds, float maxSeconds) {
    return std::min(static_cast<float>(count) * perTileSeconds, maxSeconds);
}

} // namespace Corvella::Tillora
