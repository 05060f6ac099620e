#pragma once

// The product-purchased confirmation ("product_purchased") as a placement action, without in-data; `closed`, when
// given, runs once the popup has closed (also when it could not show).

#include "ui/popups/actions/PopupAction.h"

#include "framework/core/CancellationToken.h"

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

    Task<> InvokeAsync(CancellationToken cancellationToken) override {
        const auto self = std::static_pointer_cast<ProductPurchasedAction>(shared_from_this());
        try {
            co_await PopupAction::InvokeAsync(std::move(cancellationToken));
        } catch (const OperationCanceledException&) {
            // Not shown: whoever waits for the close is not left waiting.
        }
        if (auto closed = std::exchange(self->closed_, nullptr)) {
            closed();
        }
    }

private:
    std::function<void()> closed_;
};

} // namespace Corvella::Tillora
