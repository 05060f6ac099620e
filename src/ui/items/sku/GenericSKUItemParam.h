#pragma once

// The look of a generic SKU item view: where the counter sits around the icon, its colour, size and material,
// the infinity sign, the multiplier marker's factor and the scaling of items drawn without a counter. A
// GenericSkuItemParamsSO holds one record that several item grids share.

#include "platform/engine/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct GenericSKUItemParam {
    enum class CounterPositions : std::int32_t {
        bottom = 0,
        bottom_right = 1,
        bottom_left = 2,
        left = 3,
        right = 4,
        top = 5,
        top_right = 6,
        top_left = 7
    };

    CounterPositions CounterPosition = CounterPositions::bottom;
    // Factors on the counter's vertical offset and horizontal position.
    float ShiftCoeffY = 0.8f;
    float ShiftCoeffX = 0.8f;
    // False disables the infinity sign's image.
    bool InfinityEnable = true;
    // Factor on the multiplier marker's original scale.
    float GAEMultiScale = 1;
    // Font size of the counter and override texts.
    float TextSizeMax = 80;
    // Enables the counter and override texts.
    bool TextEnable = true;
    // Font material of the counter and override texts; "" keeps theirs.
    std::string TextMaterial;
    // Replaces the infinity sign's picture; "" keeps it.
    std::string InfinitySprite;
    Engine::Color TextColor = Engine::Color::White();
    // False stops the item's own value animation.
    bool AnimtionOn = false;
    // Uniform scale of the picture of SKUs drawn without a counter, and the factor on their centring offset.
    float ItemWithoutTextScale = 1.4f;
    float ItemWithoutTextYCoeff = 1;
    // Run the layout pass at the end of every setup.
    bool AutoCanvasUpdate = true;
};

using GenericSKUItemParamPtr = std::shared_ptr<const GenericSKUItemParam>;

// The data asset that holds one shared parameter record.
struct GenericSkuItemParamsSO {
    GenericSKUItemParamPtr GenericSKUItemParam = std::make_shared<const struct GenericSKUItemParam>();
};

} // namespace Corvella::Tillora
