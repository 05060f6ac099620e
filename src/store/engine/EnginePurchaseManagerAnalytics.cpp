// The purchase manager's analytics events.

#include "store/engine/EnginePurchaseManager.h"

#include "store/pages/PaymentPageOption.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "player/state/Player2.h"

namespace Corvella::Store {

// --- analytics ---

void EnginePurchaseManager::SendSuccessful(const PurchaseData* pending, const Billing::StoreProduct& product) {
    // A null pending record still sends the event: the option is then null, the funnel id goes out
    // as an empty optional and "value" is left out. The raw pointer borrows from the record, so
    // the record must stay alive until this method returns.
    const Tillora::PaymentPageOption* option = pending ? pending->Option.get() : nullptr;
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*eventManager_, "purchase_successful");
    Tillora::AnalyticsExtensions::AddGameFunnel(builder, appInfo_.get());
    // Kept in a local because AddPaymentInfo takes a raw pointer; the shared pointer holds the
    // product alive during the call.
    const auto converted = ToProduct(product);
    Tillora::AnalyticsExtensions::AddPaymentInfo(builder, option, converted.get(), logger_.get());
    builder.AddParameter("purchase_funnel_id", pending && pending->PurchaseFunnel ? pending->PurchaseFunnel->Id()
                                                                                  : std::optional<std::string>());
    builder.AddParameter("payment_page_SOURCE", storeSource_);
    if (option) {
        builder.AddParameter("value", option->PriceUsd().ToDouble());
    }
    builder.AddParameter("is_with_team_gift", isWithTeamGift_);
    builder.Send();
    // The flag describes a single purchase. It is cleared only after the event has read and sent
    // it, so the next purchase is not reported with this one's team gift.
    isWithTeamGift_ = false;
}

void EnginePurchaseManager::SendConsumed(const PurchaseData* pending, const Billing::StoreProduct& product) {
    const Tillora::PaymentPageOption* option = pending ? pending->Option.get() : nullptr;
    // Both the id and the type are read from the funnel below, so a missing record and a record
    // without a funnel end in the same null here, and both parameters are sent empty.
    const Corvella::Funnel* funnel = pending ? pending->PurchaseFunnel.get() : nullptr;
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*eventManager_, "purchase_consumed");
    const auto converted = ToProduct(product);
    Tillora::AnalyticsExtensions::AddPaymentInfo(builder, option, converted.get(), logger_.get());
    builder.AddParameter("purchase_funnel_id", funnel ? funnel->Id() : std::optional<std::string>());
    builder.AddParameter("type", funnel ? funnel->Type() : std::optional<std::string>());
    builder.AddParameter("game_mode", appInfo_->GameModeId());
    builder.AddParameter("payment_page_SOURCE", storeSource_);
    // The amounts are read at the moment of this call, so they are the "before" values only when
    // the event is sent ahead of the grant.
    const Tillora::PlayerInventory& inventory = player_->Inventory();
    std::string extra;
    extra.reserve(1024);
    // Each entry ends with a semicolon, the last one too: integer amounts of 120 and 3 give
    // "coins_before:120;hammers_before:3;".
    extra += "coins_before:" + std::to_string(inventory.GetSkuAmount(Tillora::SkuId::Coins)) + ";";
    extra += "hammers_before:" + std::to_string(inventory.GetSkuAmount(Tillora::SkuId::Hammer)) + ";";
    builder.AddParameter("extra_params", extra);
    builder.Send();
}

void EnginePurchaseManager::SendCancelled(const PurchaseData* pending, const Billing::StoreProduct& product,
                                          Billing::PurchaseFailureReason reason, std::int32_t nativeCode) {
    const Tillora::PaymentPageOption* option = pending ? pending->Option.get() : nullptr;
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*eventManager_, "purchase_cancelled");
    Tillora::AnalyticsExtensions::AddGameFunnel(builder, appInfo_.get());
    const auto converted = ToProduct(product);
    Tillora::AnalyticsExtensions::AddPaymentInfo(builder, option, converted.get(), logger_.get());
    builder.AddParameter("purchase_funnel_id", pending && pending->PurchaseFunnel ? pending->PurchaseFunnel->Id()
                                                                                  : std::optional<std::string>());
    builder.AddParameter("game_mode", appInfo_->GameModeId());
    builder.AddParameter("payment_page_SOURCE", storeSource_);
    // The store's general reason and the platform's own code are sent side by side, both as text.
    builder.AddParameter("fail_reason", Billing::ToString(reason));
    builder.AddParameter("native_error", Billing::NativeErrorCodes::NameOf(nativeCode));
    builder.Send();
}

void EnginePurchaseManager::SendRestored(const PurchaseData& record, bool interrupted) {
    // Unlike the three senders above, which let an exception reach their caller, this one catches
    // its own: a failed event is logged and the caller's work on the record goes on.
    try {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*eventManager_, "purchase_restored");
        Tillora::AnalyticsExtensions::AddGameFunnel(builder, appInfo_.get());
        // A record read back at the start takes its product from a store lookup, so it may have
        // none; the event then goes out with a null product.
        const auto converted = record.Product ? ToProduct(*record.Product) : nullptr;
        Tillora::AnalyticsExtensions::AddPaymentInfo(builder, record.Option.get(), converted.get(), logger_.get());
        builder.AddParameter("interrupted_purchase", interrupted)
            .AddParameter("purchase_funnel_id",
                          record.PurchaseFunnel ? record.PurchaseFunnel->Id() : std::optional<std::string>())
            .Send();
    } catch (...) {
        logger_->LogError(std::current_exception(), "purchase_restored could not be sent");
    }
}

} // namespace Corvella::Store
