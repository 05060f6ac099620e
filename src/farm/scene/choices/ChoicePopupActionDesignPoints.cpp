/*
 * Yields an empty optional for whatever feature pointer is passed, null included.
 */
#include "farm/scene/choices/ChoicePopupAction.h"

namespace Corvella::Tillora {

std::optional<DesignPointsData> ChoicePopupAction::CurrentDesignPoints(const DesignPointsFeature* feature) {
    (void)feature;
    return std::nullopt;
}

} // namespace Corvella::Tillora
