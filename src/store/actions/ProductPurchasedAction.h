#pragma once

// The product-purchased confirmation ("product_purchased") as a placement action, without in-data.

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class ProductPurchasedAction final : public Popups::PopupAction {
public:
    ProductPurchasedAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PopupAction(Popups::PopupID::product_purchased, std::move(placement), std::move(funnel), false) {}
};

} // namespace Corvella::Tillora
