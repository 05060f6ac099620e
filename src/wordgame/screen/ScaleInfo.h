#pragma once

// One row of the letter wheel's layout table: how the wheel and its letters are sized and placed for one
// letter count.

#include <cstdint>

namespace Corvella::Tillora::Presentation {

struct ScaleInfo {
    // Letters sit at distance x half the smaller side of the wheel rectangle from its centre.
    float distance = 1;
    std::int32_t letterCount = 0;
    // Scale of each letter (x and y; z is 1).
    float letterScale = 0;
    // Width and height of the wheel rectangle.
    float rectTransformSize = 0;
    // Vertical anchored positions of the letter container, the wheel body and the selected-letters panel.
    float wheelContainerY = 230;
    float letterWheelY = 51;
    float selectedLettersY = 194;
    // Scale (x and y) of the wheel background.
    float wheelImageScale = 1;
    // A letter can be picked within this distance of the finger.
    float selectThreshold = 120;
    // The back-track distance used when the unselect threshold is enabled.
    float unselectThreshold = 50;
    // Scale of a letter's background image.
    float letterBgScale = 1;

    bool operator==(const ScaleInfo&) const = default;
};

} // namespace Corvella::Tillora::Presentation
