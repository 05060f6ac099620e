#pragma once

// The messages the level plugins send to the live-ops features and the screens. Their text form in the
// messenger's log is the type's name.

#include "player/skus/SkuId.h"
#include "puzzle/plugins/InGameRewardItem.h"

#include "framework/common/Funnel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

// A daily-chase level's game was completed.
class DailyChaseLevelCompletedMessage {
public:
    explicit DailyChaseLevelCompletedMessage(std::shared_ptr<const Funnel> funnel) : funnel_(std::move(funnel)) {}
    const std::shared_ptr<const Funnel>& GetFunnel() const { return funnel_; }

private:
    std::shared_ptr<const Funnel> funnel_;
};

// A reward item's cell was revealed and its reward collected.
class InGameRewardItemCollectedMessage {
public:
    InGameRewardItemCollectedMessage(std::shared_ptr<InGameRewardItem> item, std::shared_ptr<const Funnel> funnel)
        : item_(std::move(item)), funnel_(std::move(funnel)) {}
    const std::shared_ptr<InGameRewardItem>& Item() const { return item_; }
    const std::shared_ptr<const Funnel>& GetFunnel() const { return funnel_; }

private:
    std::shared_ptr<InGameRewardItem> item_;
    std::shared_ptr<const Funnel> funnel_;
};

// Asks the SKU counters of the screens to show the SKU's balance again.
class TriggerSkuCounterUpdateMessage {
public:
    TriggerSkuCounterUpdateMessage(SkuId sku, std::string sender) : sku_(sku), sender_(std::move(sender)) {}
    SkuId Sku() const { return sku_; }
    const std::string& Sender() const { return sender_; }

private:
    SkuId sku_;
    std::string sender_;
};

} // namespace Corvella::Tillora
