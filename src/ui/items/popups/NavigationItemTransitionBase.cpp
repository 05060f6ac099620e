/*
 * Turns a run of closeness values into single enter and leave calls by checking them against the
 * stored mark.
 */
#include "ui/items/popups/NavigationItemTransitionBase.h"

namespace Corvella::Tillora {

void NavigationItemTransitionBase::SetCentred(float value) {
    if (minValue <= value && value <= maxValue) {
        if (!centred_) {
            centred_ = true;
            // Enabled() is read on entry alone; if it turns true later inside the band, Centred
            // waits until the item leaves and returns.
            if (Enabled()) {
                Centred();
            }
        }
        return;
    }
    if (centred_) {
        centred_ = false;
        NotCentred();
    }
}

} // namespace Corvella::Tillora
