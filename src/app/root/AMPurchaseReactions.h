#pragma once

// The root's reactions to the purchasing service: the loading circle while a purchase runs, the "Thank you!"
// message of a deferred purchase, error event 9 of a failed store initialization, and the steps of a completed
// purchase (attribution, the first purchase's price, the payment history, the cloud save, the restored
// reward or the purchase sound, fresh segment results, the "Purchase" placement and the completed message).
// A failure inside the completed steps is logged. Main thread.

#include "analytics/IAnalyticsProvider.h"
#include "analytics/ISingularAnalyticsImpl.h"
#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

// The payment-page option a purchase was made through.
struct AMPurchaseOption {
    // The USD price as invariant text ("4.99").
    std::string PriceUsd;
    std::int32_t PpId = 0;
    std::int32_t Id = 0;
    std::optional<std::string> MarketingCode;
};

struct AMPurchase {
    bool Success = false;
    std::optional<std::string> ProductId;
    std::string TransactionId;
    bool Restored = false;
    std::optional<AMPurchaseOption> Option;
    std::shared_ptr<const Corvella::Funnel> Funnel;
    // The purchasing service's own record of the purchase, handed back as is to the steps that need more of it
    // (the option as the placement's argument, the reward bundle); empty when there is none.
    std::any Source = {};
};

// One entry of the payment history.
struct AMPlayerPayment {
    UtcTime Time;
    std::string ProductId;
    std::string TransactionId;
    std::string PriceUsd;
    std::int32_t PpId = 0;
    std::int32_t OptionId = 0;
    std::optional<std::string> MarketingCode;
    std::int32_t Level = 0;

    bool operator==(const AMPlayerPayment&) const = default;
};

struct AMPurchaseSources {
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    std::shared_ptr<IClock> Clock;
    // The game manager's loading circle; none without a game manager.
    std::function<void()> StartLoadingCircle;
    std::function<void()> StopLoadingCircle;
    // The popup manager's message popup (header, text, button); none without a popup manager.
    std::function<void(const std::string&, const std::string&, const std::string&)> ShowMessagePopup;
    // The attribution provider: "purchase_successful" of each validated purchase, "first_purchase" of a player
    // who was not paying yet; none: neither is sent.
    std::shared_ptr<Analytics::ISingularAnalyticsImpl> Attribution;
    std::function<bool()> IsPayingUser;
    std::function<std::int32_t()> PlayerLevel;
    std::function<void(const AMPlayerPayment&)> AddPayment;
    std::function<void()> SaveAndPushToFirebase;
    // The reward action of a restored purchase (priority 0) and the sound of any other.
    std::function<void(const AMPurchase&)> QueueRestoredReward;
    std::function<void()> PlayPurchaseSound;
    std::function<void()> InvalidateSegments;
    // The "Purchase" placement with the option, and PurchaseCompletedMessage.
    std::function<void(const AMPurchase&)> InvokePurchasePlacement;
    std::function<void(const AMPurchase&)> SendPurchaseCompleted;
};

class AMPurchaseReactions final {
public:
    static constexpr std::int32_t StoreInitializeErrorEvent = 9;
    static constexpr const char* PurchaseSuccessfulEvent = "purchase_successful";
    static constexpr const char* FirstPurchaseEvent = "first_purchase";
    // Spelled so: the attribution dashboards know the parameter by this name.
    static constexpr const char* FirstPurchasePriceParameter = "first_purchace_price";
    static constexpr const char* TransactionIdAttribute = "transaction_id";

    AMPurchaseReactions(std::shared_ptr<Logging::ILogger> logger, AMPurchaseSources sources);

    void OnPurchaseInitiated();
    void OnPurchaseDeferred();
    void OnPurchaseCompleted(const AMPurchase& purchase);
    // Nothing for an empty error.
    void OnStoreInitializeCompleted(const std::string& error);

private:
    void Complete(const AMPurchase& purchase);

    std::shared_ptr<Logging::ILogger> logger_;
    AMPurchaseSources sources_;
};

} // namespace Corvella::App
