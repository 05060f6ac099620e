/*
 * Builds a product collection from the payment pages, walking every option and adding its current
 * product and then its previous one, both with the option's store type.
 */
#include "store/pages/StandInProducts.h"

#include <memory>

namespace Corvella::Tillora {

namespace {

void AddProduct(Store::ProductCollection& products, const std::optional<std::string>& productId, Decimal price,
                Store::ProductType type) {
    // The first option to name an id sets its price: with "coins_1" at 4.99 and later at 2.99, the
    // product stays at 4.99. Null and empty ids add nothing.
    if (!productId || productId->empty() || products.WithID(*productId)) {
        return;
    }
    products.Add(std::make_shared<const Store::Product>(Store::ProductDefinition{*productId, *productId, type},
                                                        Store::ProductMetadata{"$" + price.ToString(), price, "USD"}));
}

} // namespace

Store::ProductCollection StandInProducts::FromPages(const PaymentPageCollection& pages) {
    Store::ProductCollection products;
    for (const auto& page : pages) {
        for (const auto& option : *page) {
            AddProduct(products, option->ProductId(), option->PriceUsd(), option->StoreProductType());
            AddProduct(products, option->PrevProductId(), option->PrevPriceUsd(), option->StoreProductType());
        }
    }
    return products;
}

} // namespace Corvella::Tillora
