/*
 * Expresses a rectangle's height, corrected by its vertical offsets, as a multiple of a reference
 * height.
 */
#include "ui/widgets/DynamicScaler.h"

#include <cmath>

namespace Corvella::Widgets {

float DynamicScaler::GetMultiplierCoefficient() const {
    const Engine::UI::RectTransform* target = _targetRectTransform.Get();
    if (target == nullptr || _referenceHeight == 0.0f) {
        return 0.0f;
    }
    // Height 2000 with offsets -100 (max) and 20 (min) gives (2000 + 100 - 20) / 1920, about 1.08.
    return std::abs((target->GetRect().height - target->OffsetMax().y - target->OffsetMin().y) / _referenceHeight);
}

} // namespace Corvella::Widgets
