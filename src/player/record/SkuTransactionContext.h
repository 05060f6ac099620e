#pragma once

// Who changes the inventory and why: the bonus type (kind of reward or spending, for analytics), the sender
// (screen, feature or service), the user flow and the transaction flags. A plain value.

#include "player/record/SkuTransactionFlags.h"

#include "framework/common/Funnel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class SkuTransactionContext {
public:
    SkuTransactionContext() = default;
    SkuTransactionContext(std::string bonusType, std::string sender, std::shared_ptr<const Corvella::Funnel> funnel,
                          SkuTransactionFlags flags = SkuTransactionFlags::None)
        : bonusType_(std::move(bonusType)), sender_(std::move(sender)), funnel_(std::move(funnel)), flags_(flags) {}

    const std::string& BonusType() const noexcept { return bonusType_; }
    const std::string& Sender() const noexcept { return sender_; }
    // May be null.
    const std::shared_ptr<const Corvella::Funnel>& Funnel() const noexcept { return funnel_; }
    SkuTransactionFlags Flags() const noexcept { return flags_; }

private:
    std::string bonusType_;
    std::string sender_;
    std::shared_ptr<const Corvella::Funnel> funnel_;
    SkuTransactionFlags flags_ = SkuTransactionFlags::None;
};

} // namespace Corvella::Tillora
