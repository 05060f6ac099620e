#pragma once

// The out-data every purchase popup closes with: the completed purchase, or none when the attempt failed or was
// cancelled. `Purchased` is set by the constructor that takes a result, also when that result is none, so an
// attempt that ended without a purchase reads as purchased with no result (the store action's outcome 2); the
// constructor without arguments stands for no attempt at all.

#include "store/engine/PurchaseResult.h"

#include "ui/popups/IPopupData.h"

#include <memory>
#include <utility>

namespace Corvella::Tillora {

class PurchaseResultOutData : public Popups::IPopupData {
public:
    PurchaseResultOutData() = default;
    explicit PurchaseResultOutData(std::shared_ptr<const Tillora::PurchaseResult> result)
        : PurchaseResult(std::move(result)), Purchased(true) {}

    std::shared_ptr<const Tillora::PurchaseResult> PurchaseResult;
    bool Purchased = false;
};

} // namespace Corvella::Tillora
