#pragma once

// The VIP subscription offer as the saga's popups continue into it: the offer's popup action for a placement, in
// its trial-ended state or not. The game's makes the store's VIP offer action (the saga's installer); the stand-in
// makes none and nothing follows the saga's popups where the offer would. Main thread only.

#include "placements/IUiActionQueue.h"

#include "framework/common/Funnel.h"

#include <memory>

namespace Corvella::Tillora {

class Placement;

class IVipOfferActions {
public:
    virtual ~IVipOfferActions() = default;
    // Null: no offer to show.
    virtual UiActionPtr MakeVipOfferAction(std::shared_ptr<Placement> placement, bool trialEnded,
                                           std::shared_ptr<const Corvella::Funnel> funnel) const = 0;
};

class NoVipOfferActions final : public IVipOfferActions {
public:
    UiActionPtr MakeVipOfferAction(std::shared_ptr<Placement>, bool,
                                   std::shared_ptr<const Corvella::Funnel>) const override {
        return nullptr;
    }
};

} // namespace Corvella::Tillora
