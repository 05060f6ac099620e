#pragma once

// One slot of the store's rolling strip: the face in view, the face that spins in when the slot rolls to its
// next offer, and the spin. Main thread only.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "promotions/RollingShop.h"
#include "store/bundles/StoreRollingItem.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora {

class StoreRollingPlacement : public Engine::Behaviour {
public:
    static constexpr const char* SpinState = "spin";
    // The spin ends this long after it starts, whatever the animation's length.
    static constexpr std::chrono::milliseconds SpinDuration{990};

    StoreRollingPlacement() = default;
    StoreRollingPlacement(const StoreRollingPlacement& other)
        : Behaviour(other), _currentItem(other._currentItem), _newItem(other._newItem), _animator(other._animator) {}

    Engine::ObjectPtr<StoreRollingItem> _currentItem;
    Engine::ObjectPtr<StoreRollingItem> _newItem;
    Engine::ObjectPtr<Engine::AnimatorComponent> _animator;

    // Sets up the face (when it exists) and its express-pay button; returns the face.
    StoreRollingItem* SetupCurrent(std::shared_ptr<const RollingShopOffer> offer, bool useFallback,
                                   bool applePayButton);
    StoreRollingItem* SetupNext(std::shared_ptr<const RollingShopOffer> offer, bool useFallback, bool applePayButton);
    // Plays "spin" when the animator has it; completes SpinDuration later on the current timer queue (the
    // task holds nothing of the slot).
    Task<> PlaySpinAsync(CancellationToken token = {});

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static StoreRollingItem* SetupFace(StoreRollingItem* face, std::shared_ptr<const RollingShopOffer> offer,
                                       bool useFallback, bool applePayButton);
};

} // namespace Corvella::Tillora
