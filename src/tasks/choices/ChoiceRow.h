#pragma once

// Where the row of choice tiles starts and ends its slide: with more than three tiles the row does not fit and
// slides once from its start to its end position. FirstElement anchors the row at its bottom right and slides
// it so that the first tiles pass by; CenterOfContent anchors it at its bottom centre and slides it to the
// middle.

#include "platform/engine/Vector2.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class ScrollEndPositions : std::int32_t { FirstElement = 0, CenterOfContent = 1 };

struct ChoiceRowShift {
    // False for up to three tiles: nothing moves.
    bool moves = false;
    // The content's anchors and pivot (all the same point).
    Engine::Vector2 anchor{0.5f, 0.0f};
    float startX = 0.0f;
    float endX = 0.0f;
};

struct ChoiceRow {
    // Spacing and right margin of a row without a layout.
    static constexpr float DefaultSpacing = -11.0f;
    static constexpr float DefaultRightMargin = 12.0f;

    // `tileWidth` is the width of the row's first tile (0 without one), `spacing` and `rightMargin` the row
    // layout's.
    static ChoiceRowShift Shift(std::int32_t count, float tileWidth, float spacing, float rightMargin,
                                ScrollEndPositions endPosition);
    // The slide's duration: count × per tile, at most `maxSeconds`.
    static float SlideSeconds(std::int32_t count, float perTileSeconds, float maxSeconds);
};

} // namespace Corvella::Tillora
