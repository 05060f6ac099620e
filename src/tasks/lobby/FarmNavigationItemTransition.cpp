/*
 * Turns the closeness value of a scrolling tile into glow size and blocker alpha, and switches the
 * blocker's object off at the centre and on again away from it. Start must run first, as it reads
 * the glow's full scale and the blocker's object.
 */
#include "tasks/lobby/FarmNavigationItemTransition.h"

namespace Corvella::Tillora {

void FarmNavigationItemTransition::Start() {
    if (GlowItem) {
        storedScale_ = GlowItem->LocalScale().x;
    }
    if (BlockerButton) {
        buttoneGO_.Reset(BlockerButton->GetGameObject());
    }
}

void FarmNavigationItemTransition::SetCentred(float value) {
    NavigationItemTransitionBase::SetCentred(value);
    if (GlowItem) {
        // With a stored scale of 2, a value of 0.5 gives a glow scale of 1 and a blocker alpha of
        // 0.5.
        const float scale = storedScale_ * value;
        GlowItem->SetLocalScale({scale, scale, scale});
    }
    if (BlockerButton) {
        BlockerButton->SetAlpha(1 - value);
    }
}

void FarmNavigationItemTransition::Centred() {
    if (buttoneGO_) {
        buttoneGO_->SetActive(false);
    }
}

void FarmNavigationItemTransition::NotCentred() {
    if (buttoneGO_) {
        buttoneGO_->SetActive(true);
    }
    if (vewUI) {
        vewUI->OffCenter();
    }
}

} // namespace Corvella::Tillora
