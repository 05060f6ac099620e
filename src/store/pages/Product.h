#pragma once

// What the store's billing service tells of one product (namespace `Corvella::Store`): its definition (the
// store-specific id and the product type), its metadata (localized price text, localized price, ISO currency
// code), its receipt and its transaction id. The billing service fills these in; the game only reads them.
//
//   auto product = std::make_shared<Store::Product>(Store::ProductDefinition{"coins_1", "coins_1",
//       Store::ProductType::Consumable}, Store::ProductMetadata{"$4.99", Decimal::FromDouble(4.99), "USD"});

#include "player/record/Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Corvella::Store {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// "Consumable", "NonConsumable" or "Subscription"; the number as text for any other value.
std::string ToString(ProductType type);

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    Tillora::Decimal localizedPrice;
    std::string isoCurrencyCode;
};

class Product {
public:
    Product() = default;
    Product(std::optional<ProductDefinition> definition, std::optional<ProductMetadata> metadata)
        : definition_(std::move(definition)), metadata_(std::move(metadata)) {}

    const std::optional<ProductDefinition>& Definition() const noexcept { return definition_; }
    const std::optional<ProductMetadata>& Metadata() const noexcept { return metadata_; }
    // The definition's id, empty without a definition.
    std::string_view Id() const noexcept {
        return definition_ ? std::string_view(definition_->id) : std::string_view();
    }

    bool HasReceipt() const noexcept { return receipt_.has_value() && !receipt_->empty(); }
    const std::optional<std::string>& Receipt() const noexcept { return receipt_; }
    void SetReceipt(std::optional<std::string> receipt) { receipt_ = std::move(receipt); }

    const std::optional<std::string>& TransactionId() const noexcept { return transactionId_; }
    void SetTransactionId(std::optional<std::string> transactionId) { transactionId_ = std::move(transactionId); }

private:
    std::optional<ProductDefinition> definition_;
    std::optional<ProductMetadata> metadata_;
    std::optional<std::string> receipt_;
    std::optional<std::string> transactionId_;
};

} // namespace Corvella::Store
