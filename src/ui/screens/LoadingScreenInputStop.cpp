/*
 * Turns off presses and raycast blocking from construction on.
 */
#include "ui/screens/LoadingScreenInputStop.h"

namespace Corvella::Screens {

LoadingScreenInputStop::LoadingScreenInputStop() {
    SetInteractable(false);
    SetBlocksRaycasts(false);
}

} // namespace Corvella::Screens
