/*
 * Sets up a slot's two faces through one shared path and plays the roll between them. SetupCurrent
 * and SetupNext differ only in the face they pass to SetupFace, and PlaySpinAsync starts the
 * animation and returns a timed task; exchanging the faces is not done here.
 */
#include "store/bundles/StoreRollingPlacement.h"

#include "ui/effects/EffectSupport.h"

namespace Corvella::Tillora {

void StoreRollingPlacement::OnCloned(const Engine::CloneMap& map) {
    Effects::Support::Remap(map, _currentItem, _newItem, _animator);
}

void StoreRollingPlacement::OnEnable() {
    if (StoreRollingItem* face = _currentItem.Get()) {
        face->SetPlacement(this);
    }
}

StoreRollingItem* StoreRollingPlacement::SetupFace(StoreRollingItem* face,
                                                   std::shared_ptr<const RollingShopOffer> offer, bool useFallback,
                                                   bool applePayButton) {
    if (face != nullptr) {
        face->Setup(std::move(offer), useFallback);
        // Comes after Setup, because the face ignores this call until Setup has marked it as a
        // money offer.
        face->SetApplePayButtonEnabled(applePayButton);
    }
    return face;
}

StoreRollingItem* StoreRollingPlacement::SetupCurrent(std::shared_ptr<const RollingShopOffer> offer, bool useFallback,
                                                      bool applePayButton) {
    return SetupFace(_currentItem.Get(), std::move(offer), useFallback, applePayButton);
}

StoreRollingItem* StoreRollingPlacement::SetupNext(std::shared_ptr<const RollingShopOffer> offer, bool useFallback,
                                                   bool applePayButton) {
    return SetupFace(_newItem.Get(), std::move(offer), useFallback, applePayButton);
}

Task<> StoreRollingPlacement::PlaySpinAsync(CancellationToken token) {
    if (Engine::AnimatorComponent* animator = _animator.Get()) {
        animator->GetAnimator().Play(SpinState);
    }
    // The delay runs even without an animator, so a caller waiting for the spin gets the same 990
    // ms either way.
    return Task<>::Delay(SpinDuration, std::move(token));
}

} // namespace Corvella::Tillora
