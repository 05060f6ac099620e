#pragma once

// The game's purchasing service while no billing service is present: the payment pages' options are priced
// by the stand-in products (their US-dollar prices), the initialisation ends once the products are known, and
// every purchase is refused ("refused": nothing is bought, nothing is awarded). Main thread only.

#include "store/pages/ProductCollection.h"
#include "ui/popups/framework/PopupServices.h"

#include <string>

namespace Corvella::App {

class StandInPurchasing final : public Popups::IPurchasingApi {
public:
    static constexpr const char* RefusedError = "refused";

    // Ends the initialisation with these products (a second call is ignored): InitializeCompleted is raised
    // once, with success.
    void Initialize(Store::ProductCollection products);

    bool IsInitialized() const override { return initialized_; }
    bool IsBusy() const override { return false; }
    void SetStoreSource(const std::string& source) override { source_ = source; }
    std::string StoreSource() const override { return source_; }
    const Store::ProductMetadata* GetProductInfo(const std::string& productId) const override;
    Event<const Popups::PurchasingInitializeResult&>& InitializeCompleted() override { return initializeCompleted_; }
    // The callback learns at once that the purchase was refused.
    void Purchase(const Tillora::PaymentPageOption& option, std::shared_ptr<const Funnel> funnel, std::any payload,
                  std::function<void(const Popups::PurchaseCompletedEventArgs&)> callback) override;

private:
    Store::ProductCollection products_;
    bool initialized_ = false;
    std::string source_;
    Event<const Popups::PurchasingInitializeResult&> initializeCompleted_;
};

} // namespace Corvella::App
