/*
 * Turns the purchasing service's events into calls on a set of optional callbacks, where an unset
 * one skips its step; only the logger and the clock are required. A completed purchase ends the
 * loading circle first and then goes through Complete, whose steps run in a fixed order under one
 * guard, so a throwing step also cancels those after it.
 */
#include "app/root/AMPurchaseReactions.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::App {

AMPurchaseReactions::AMPurchaseReactions(std::shared_ptr<Logging::ILogger> logger, AMPurchaseSources sources)
    : logger_(std::move(logger)), sources_(std::move(sources)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!sources_.Clock) {
        throw ArgumentNullException("clock");
    }
}

void AMPurchaseReactions::OnPurchaseInitiated() {
    if (sources_.StartLoadingCircle) {
        sources_.StartLoadingCircle();
    }
}

void AMPurchaseReactions::OnPurchaseDeferred() {
    if (sources_.StopLoadingCircle) {
        sources_.StopLoadingCircle();
    }
    if (sources_.ShowMessagePopup) {
        // The escaped bytes are the UTF-8 form of the right single quotation mark. The letter
        // after them is not a hex digit, so the last escape ends where it should.
        sources_.ShowMessagePopup(
            "Thank you!",
            "Thanks for your purchase! It might take a few minutes to process, but don\xE2\x80\x99t "
            "worry, your item(s) will arrive shortly.",
            "Ok");
    }
}

void AMPurchaseReactions::OnStoreInitializeCompleted(const std::string& error) {
    if (!error.empty() && sources_.EventManager) {
        Tillora::AnalyticsExtensions::LogErrorEvent(*sources_.EventManager, StoreInitializeErrorEvent, error);
    }
}

void AMPurchaseReactions::OnPurchaseCompleted(const AMPurchase& purchase) {
    // Done before the result is looked at and outside the guard, so a failed purchase ends the
    // circle as well.
    if (sources_.StopLoadingCircle) {
        sources_.StopLoadingCircle();
    }
    try {
        Complete(purchase);
    } catch (...) {
        logger_->LogError(std::current_exception(), "[App] The purchase reaction failed");
    }
}

void AMPurchaseReactions::Complete(const AMPurchase& purchase) {
    // A failed purchase, or one without a product id, triggers no step at all, not even the
    // completed message. Past this point ProductId can be dereferenced.
    if (!purchase.ProductId || !purchase.Success) {
        return;
    }
    // A purchase without an option is reported and stored with the price "0", while the
    // first-purchase parameter below is then an empty text.
    const std::string priceUsd = purchase.Option ? purchase.Option->PriceUsd : std::string("0");
    if (const auto& attribution = sources_.Attribution) {
        attribution->LogPurchaseEvent(
            PurchaseSuccessfulEvent,
            Analytics::SingularPurchaseProduct{.ProductId = *purchase.ProductId,
                                               .TransactionId = purchase.TransactionId},
            OrderedMap<std::string, std::string>{{TransactionIdAttribute, purchase.TransactionId}}, purchase.Restored,
            priceUsd);
        // Asked before AddPayment gets this purchase, so the answer is about the player as they
        // were before it. Without IsPayingUser the first-purchase event is not sent.
        if (sources_.IsPayingUser && !sources_.IsPayingUser()) {
            attribution->LogEvent(
                FirstPurchaseEvent,
                {Analytics::AnalyticsParameter(FirstPurchasePriceParameter,
                                               purchase.Option ? purchase.Option->PriceUsd : std::string())});
        }
    }
    if (sources_.AddPayment) {
        sources_.AddPayment(AMPlayerPayment{
            .Time = sources_.Clock->UtcNow(),
            .ProductId = *purchase.ProductId,
            .TransactionId = purchase.TransactionId,
            .PriceUsd = priceUsd,
            .PpId = purchase.Option ? purchase.Option->PpId : 0,
            .OptionId = purchase.Option ? purchase.Option->Id : 0,
            .MarketingCode = purchase.Option ? purchase.Option->MarketingCode : std::nullopt,
            .Level = sources_.PlayerLevel ? sources_.PlayerLevel() : 0,
        });
    }
    // Follows AddPayment, so the new entry has been handed over before the save starts.
    if (sources_.SaveAndPushToFirebase) {
        sources_.SaveAndPushToFirebase();
    }
    // A restored purchase never plays the sound, even when no reward callback is set.
    if (purchase.Restored) {
        if (sources_.QueueRestoredReward) {
            sources_.QueueRestoredReward(purchase);
        }
    } else if (sources_.PlayPurchaseSound) {
        sources_.PlayPurchaseSound();
    }
    if (sources_.InvalidateSegments) {
        sources_.InvalidateSegments();
    }
    if (sources_.InvokePurchasePlacement) {
        sources_.InvokePurchasePlacement(purchase);
    }
    if (sources_.SendPurchaseCompleted) {
        sources_.SendPurchaseCompleted(purchase);
    }
}

} // namespace Corvella::App
