/*
 * Switching off routes the animation to the published list's ReleaseAnimation; with no list
 * published, nothing is given back here.
 */
#include "farm/scene/animations/BaseAnimation.h"

#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/animations/VistaraAnimationsListHolder.h"

namespace Corvella::Tillora {

void BaseAnimation::OnDisable() {
    if (VistaraAnimationsListHolder* holder = VistaraAnimationLoader::Animations()) {
        holder->ReleaseAnimation(*this);
    }
}

} // namespace Corvella::Tillora
