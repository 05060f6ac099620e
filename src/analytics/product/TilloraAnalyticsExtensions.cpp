/*
 * Adds parameters for funnels, payment options, store products and timers to an analytics event
 * builder, and sends the application error event. The Add functions write into the builder they
 * are given and return that same reference, so calls chain and the caller still decides when to
 * send. A null funnel, option, product or app information leaves the builder as it was.
 * AddPaymentInfo combines the option and product helpers and picks which of them supplies the keys
 * both can write.
 */
#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora {

using Analytics::AnalyticsEventBuilder;

AnalyticsEventBuilder& AnalyticsExtensions::AddLoadingFunnel(AnalyticsEventBuilder& builder, const IAppInfo* appInfo) {
    if (appInfo != nullptr) {
        builder.AddParameter("loading_funnel_id", appInfo->LoadingFunnelId());
    }
    return builder;
}

AnalyticsEventBuilder& AnalyticsExtensions::AddGameFunnel(AnalyticsEventBuilder& builder, const IAppInfo* appInfo) {
    if (appInfo != nullptr) {
        builder.AddParameter("game_funnel_id", appInfo->GameFunnelId());
    }
    return builder;
}

AnalyticsEventBuilder& AnalyticsExtensions::AddFunnel(AnalyticsEventBuilder& builder, const Funnel* funnel) {
    if (funnel != nullptr) {
        builder.AddParameter("purchase_funnel_id", funnel->Id())
            .AddParameter("source", funnel->Source())
            .AddParameter("trigger", funnel->Trigger())
            .AddParameter("type", funnel->Type());
    }
    return builder;
}

AnalyticsEventBuilder& AnalyticsExtensions::AddPaymentOption(AnalyticsEventBuilder& builder,
                                                             const PaymentPageOption* ppo, bool includeProductInfo) {
    if (ppo == nullptr) {
        return builder;
    }
    builder.AddParameter("payment_page_ID", ppo->PpId())
        .AddParameter("payment_page_TYPE", ToString(ppo->PpType()))
        .AddParameter("payment_option_ID", ppo->Id())
        .AddParameter("payment_code", ppo->MarketingCode())
        .AddParameter("option_ID", ppo->GroupId())
        .AddParameter("price_usd", ppo->PriceUsd().ToString());
    // AddProduct writes these three keys too, so a caller that adds both passes false here to keep
    // one source for them.
    if (includeProductInfo) {
        builder.AddParameter("mobile_product", ppo->ProductId())
            .AddParameter("price", ppo->Price().ToString())
            .AddParameter("currency", ppo->ProductCurrencyCode());
    }
    return builder;
}

// Parses the whole receipt but keeps just the order id. A receipt that parses without purchase
// data gives no value, while one that fails to parse throws; AddProduct relies on that difference
// to log only the second case.
std::optional<std::string> AnalyticsExtensions::ReadOrderId(const std::string& receipt) {
    const auto purchase = Json::FieldBased::FromJson<GooglePurchase>(receipt);
    return purchase.purchaseData ? purchase.purchaseData->orderId : std::nullopt;
}

AnalyticsEventBuilder& AnalyticsExtensions::AddProduct(AnalyticsEventBuilder& builder, const Store::Product* product,
                                                       Logging::ILogger* logger) {
    if (product == nullptr) {
        return builder;
    }
    if (const auto& definition = product->Definition()) {
        builder.AddParameter("mobile_product", definition->storeSpecificId)
            .AddParameter("product_type", Store::ToString(definition->type));
    }
    if (const auto& metadata = product->Metadata()) {
        builder.AddParameter("price", metadata->localizedPrice.ToString())
            .AddParameter("currency", metadata->isoCurrencyCode);
    }
    // Added before the receipt is read, so a bad receipt costs the event its order id and nothing
    // else.
    builder.AddParameter("tran_id", product->TransactionId());
    if (product->HasReceipt()) {
        try {
            // The reading throws before AddParameter is entered, so no half-made "order_id"
            // reaches the builder. The catch takes the framework's Exception type; other exception
            // types pass on to the caller.
            builder.AddParameter("order_id", ReadOrderId(*product->Receipt()));
        } catch (const Exception&) {
            if (logger != nullptr) {
                logger->LogError(std::current_exception(), "The receipt of {ProductId} could not be read",
                                 std::string(product->Id()));
            }
        }
    }
    return builder;
}

AnalyticsEventBuilder& AnalyticsExtensions::AddPaymentInfo(AnalyticsEventBuilder& builder, const PaymentPageOption* ppo,
                                                           const Store::Product* product, Logging::ILogger* logger) {
    // With a product, "mobile_product", "price" and "currency" come from it alone, and a product
    // lacking a definition or metadata leaves the matching keys out. Without one, the option
    // supplies them.
    if (product != nullptr) {
        AddPaymentOption(builder, ppo, false);
        return AddProduct(builder, product, logger);
    }
    return AddPaymentOption(builder, ppo, true);
}

AnalyticsEventBuilder& AnalyticsExtensions::AddTimer(AnalyticsEventBuilder& builder, std::chrono::nanoseconds timer) {
    // The test is on nanoseconds, before truncation: 2.9 s gives 2, 0.4 s still gives a "timer" of
    // 0, and zero or a negative duration adds no parameter.
    if (timer > std::chrono::nanoseconds::zero()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timer).count();
        builder.AddParameter("timer", static_cast<std::int64_t>(seconds));
    }
    return builder;
}

void AnalyticsExtensions::LogErrorEvent(Analytics::IAnalyticsProvider& provider, std::int32_t errorCode,
                                        const std::string& message) {
    Analytics::AnalyticsEventBuilder builder(provider, std::string(AppErrorsEvent));
    builder.AddParameter("code", errorCode).AddParameter("message", message);
    builder.Send();
}

} // namespace Corvella::Tillora
