#pragma once

// The product-purchased confirmation ("product_purchased") as a placement action, without in-data; `closed`, when
// given, runs once when the popup has closed.

#include "ui/popups/actions/PopupAction.h"

#include <functional>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

class ProductPurchasedAction final : public Popups::PopupAction {
public:
    ProductPurchasedAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                           std::function<void()> closed = nullptr)
        : PopupAction(Popups::PopupID::product_purchased, std::move(placement), std::move(funnel), false),
          closed_(std::move(closed)) {}

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override {
        PopupAction::OnPopupClosed(cancelled, std::move(outData));
        if (auto closed = std::exchange(closed_, nullptr)) {
            closed();
        }
    }

private:
    std::function<void()> closed_;
};

} // namespace Corvella::Tillora
