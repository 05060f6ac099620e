#pragma once

// Sent on the messenger once a purchase was delivered, with its result and the funnel it was made in.

#include "store/PurchaseResult.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class PurchaseCompletedMessage : public Message {
public:
    PurchaseCompletedMessage(Store::PurchaseResult result, std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), result_(std::move(result)) {}
    const Store::PurchaseResult& PurchaseResult() const noexcept { return result_; }
    // "PurchaseCompletedMessage(" + the result's text + ")".
    std::string ToString() const override { return "PurchaseCompletedMessage(" + result_.ToString() + ")"; }

private:
    Store::PurchaseResult result_;
};

} // namespace Corvella::Tillora
