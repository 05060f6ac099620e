#pragma once

// The product's analytics helpers: common parameters added to an event builder (each returns the builder for
// chaining; a text parameter without a value is left out by the builder) and the application error event.
//
//   Tillora::AnalyticsExtensions::AddPaymentInfo(builder, option.get(), product.get()).Send();
//   Tillora::AnalyticsExtensions::AddTimer(builder, elapsed).Send();
//   Tillora::AnalyticsExtensions::LogErrorEvent(provider, 404, "level pack missing");
//
// Decimal amounts ("price_usd", "price") travel as their invariant text ("4.99"): the event parameters hold
// texts, truth values and whole numbers only.

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "store/pages/PaymentPageOption.h"
#include "store/pages/Product.h"

#include "backend/config/IAppInfo.h"
#include "framework/common/Funnel.h"
#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// The parts of a store receipt the purchase events read.
struct GooglePurchaseData {
    std::optional<std::string> orderId;
};
CORVELLA_JSON_FIELDS(GooglePurchaseData, orderId)

struct GooglePurchase {
    std::optional<GooglePurchaseData> purchaseData;
};
CORVELLA_JSON_FIELDS(GooglePurchase, purchaseData)

struct AnalyticsExtensions {
    static constexpr std::string_view AppErrorsEvent = "app_errors";

    // "loading_funnel_id" (nothing without app information).
    static Analytics::AnalyticsEventBuilder& AddLoadingFunnel(Analytics::AnalyticsEventBuilder& builder,
                                                              const IAppInfo* appInfo);
    // "game_funnel_id" (nothing without app information).
    static Analytics::AnalyticsEventBuilder& AddGameFunnel(Analytics::AnalyticsEventBuilder& builder,
                                                           const IAppInfo* appInfo);
    // "purchase_funnel_id", "source", "trigger", "type" of the funnel (nothing without one).
    static Analytics::AnalyticsEventBuilder& AddFunnel(Analytics::AnalyticsEventBuilder& builder, const Funnel* funnel);
    // "payment_page_ID", "payment_page_TYPE", "payment_option_ID", "payment_code", "option_ID", "price_usd";
    // with product information also "mobile_product", "price" and "currency". Nothing without an option.
    static Analytics::AnalyticsEventBuilder& AddPaymentOption(Analytics::AnalyticsEventBuilder& builder,
                                                              const PaymentPageOption* ppo, bool includeProductInfo);
    // With a definition "mobile_product" and "product_type"; with metadata "price" and "currency"; always
    // "tran_id"; with a receipt "order_id" (a receipt that cannot be read is logged and adds nothing).
    // Nothing without a product.
    static Analytics::AnalyticsEventBuilder& AddProduct(Analytics::AnalyticsEventBuilder& builder,
                                                        const Store::Product* product,
                                                        Logging::ILogger* logger = nullptr);
    // With a product: the option without product information, then the product; otherwise the option with it.
    static Analytics::AnalyticsEventBuilder& AddPaymentInfo(Analytics::AnalyticsEventBuilder& builder,
                                                            const PaymentPageOption* ppo, const Store::Product* product,
                                                            Logging::ILogger* logger = nullptr);
    // "timer" = the whole seconds of a positive duration (fraction dropped); nothing otherwise.
    static Analytics::AnalyticsEventBuilder& AddTimer(Analytics::AnalyticsEventBuilder& builder,
                                                      std::chrono::nanoseconds timer);
    // Sends "app_errors" with "code" and "message".
    static void LogErrorEvent(Analytics::IAnalyticsProvider& provider, std::int32_t errorCode,
                              const std::string& message);

    // The order id of a receipt; none when it has none. Throws what the JSON reader throws for a bad receipt.
    static std::optional<std::string> ReadOrderId(const std::string& receipt);
};

} // namespace Corvella::Tillora
