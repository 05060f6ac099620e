// A store receipt as the purchase events read it: the order id of its purchase data. A receipt that cannot be
// read is refused with an error of the framework's hierarchy, and the product's other parameters are still
// added.

#include "FuzzSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string receipt(Fuzz::AsText(data, size));
    try {
        (void)AnalyticsExtensions::ReadOrderId(receipt);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    Store::Product product(Store::ProductDefinition{"p", "p", Store::ProductType::Consumable}, std::nullopt);
    product.SetReceipt(receipt);
    product.SetTransactionId("t");
    Analytics::RecordingAnalyticsProvider provider;
    Analytics::AnalyticsEventBuilder builder(provider, "purchase");
    AnalyticsExtensions::AddProduct(builder, &product);
    builder.Send();
    const auto events = provider.Events();
    bool hasTransaction = false;
    for (const auto& parameter : events.at(0).Parameters)
        hasTransaction |= parameter.Name() == "tran_id";
    Fuzz::Check(hasTransaction, "a receipt took the transaction id out of the product's parameters");
    return 0;
}
