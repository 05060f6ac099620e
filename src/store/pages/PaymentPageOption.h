#pragma once

// One purchasable offer of a payment page: the store product with its localized price texts (attached once
// the store has loaded its products), the SKUs it grants, what the store screens show of it (name, badge,
// images, marks), the segment and group by which its page selects it, an optional sale window and the
// subscription state. Everything configured is fixed at construction; prices, texts and images are worked
// out on every request.
//
//   option->SetProducts(product.get(), previous.get(), subscriptions);
//   label->SetText(option->PriceString().value_or(""));

#include "store/pages/ISubscriptionManager.h"
#include "store/pages/Product.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/record/Decimal.h"
#include "player/skus/SkuBundle.h"

#include "framework/app/IConfiguration.h"
#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

class Player2;
class PaymentPage;

// The name of a page type ("Store", "Piggy", ...); the number as text for a value outside the list.
std::string ToString(PaymentPageTypes type);

class PaymentPageOption {
public:
    // Built by its page only. The page's id, type and dynamic texts are taken from `pp` at once.
    PaymentPageOption(const PaymentPage& pp, std::shared_ptr<const IConfiguration> gameConfig,
                      std::shared_ptr<const Player2> player, const PaymentPageOptionDto& dto);

    std::int32_t Id() const noexcept { return id_; }
    std::int32_t GroupId() const noexcept { return groupId_; }
    std::int32_t Ordinal() const noexcept { return ordinal_; }
    std::int32_t Segment() const noexcept { return segment_; }
    const std::optional<std::string>& MarketingCode() const noexcept { return marketingCode_; }
    const std::optional<std::string>& ProductId() const noexcept { return productId_; }
    const std::optional<std::string>& PrevProductId() const noexcept { return prevProductId_; }
    std::int32_t MoreCoinsPercent() const noexcept { return moreCoinsPercent_; }
    std::int32_t MoreCoinsValue() const noexcept { return moreCoinsValue_; }
    bool NeedToIndicateAtLobby() const noexcept { return indicateAtLobby_; }
    bool IsPopular() const noexcept { return popular_; }
    bool IsBestValue() const noexcept { return bestValue_; }
    PaymentSaleModes SaleMode() const noexcept { return saleMode_; }
    UtcTime SaleStart() const noexcept { return saleStart_; }
    UtcTime SaleEnd() const noexcept { return saleEnd_; }
    Tillora::SubscriptionBillingPeriod SubscriptionBillingPeriod() const noexcept { return billingPeriod_; }
    Decimal PriceUsd() const noexcept { return priceUsd_; }
    Decimal PrevPriceUsd() const noexcept { return prevPriceUsd_; }
    Store::ProductType StoreProductType() const noexcept { return storeProductType_; }

    // The stored name without a name key; otherwise the key's text, the stored name when it has none.
    std::optional<std::string> Name() const;
    // The badge key's text (the key when it has none), with the badge value put in for {0}; an empty or
    // missing text is handed back as it is.
    std::optional<std::string> BadgeText() const;
    // The sale end is later than the sale start.
    bool IsSale() const noexcept { return saleEnd_ > saleStart_; }
    // start <= now < end.
    bool IsSaleOpen(UtcTime now) const noexcept { return IsSale() && saleStart_ <= now && now < saleEnd_; }
    bool IsSubscription() const noexcept { return storeProductType_ == Store::ProductType::Subscription; }
    bool IsSubscriptionActive() const noexcept;
    // The earliest date without subscription data.
    UtcTime SubscriptionExpireTime() const noexcept;
    // The store's localized price (0 without product data).
    Decimal Price() const noexcept;
    Decimal PrevPrice() const noexcept;
    // The store's localized price text without right-to-left marks; none without product data.
    std::optional<std::string> PriceString() const;
    std::optional<std::string> PrevPriceString() const;
    std::optional<std::string> ProductCurrencyCode() const;
    const std::optional<Store::ProductMetadata>& ProductData() const noexcept { return productData_; }
    const std::optional<Store::SubscriptionInfo>& SubscriptionData() const noexcept { return subscriptionData_; }
    // A new writable bundle of the granted SKUs with the catalog's filters applied, on every call.
    std::shared_ptr<SkuBundle> Bundle() const;

    // The art folder followed by the image name and ".png"; none for an unset name.
    std::optional<std::string> BackgroundImage() const;
    std::optional<std::string> IconImage() const;
    std::optional<std::string> PpHeaderImageUrl() const;
    // The localized header path with the player's language; none without one.
    std::optional<std::string> PpLocalizedHeaderImageUrl() const;

    std::int32_t PpId() const noexcept { return ppId_; }
    PaymentPageTypes PpType() const noexcept { return ppType_; }
    const std::optional<std::string>& PpDynamicText1() const noexcept { return ppDynamicText1_; }
    const std::optional<std::string>& PpDynamicText2() const noexcept { return ppDynamicText2_; }

    // A given product replaces the attached metadata (and, for a subscription with a receipt, the
    // subscription data); a product not given leaves what was attached before.
    void SetProducts(const Store::Product* product, const Store::Product* prevProduct,
                     const Store::ISubscriptionManager* subscriptions = nullptr);

    // The order of page lists: a missing other sorts first (1); sale options before the others; then ordinal.
    int CompareTo(const PaymentPageOption* other) const noexcept;
    // "PaymentPageOption(id=<id> (<group>), product=<product>, price=<usd>, sale=<True|False>, name=<name>,
    // pp=<page type>)".
    std::string ToString() const;

    // None stays none; otherwise the text without any U+200F mark.
    static std::optional<std::string> DecoratePriceString(const std::optional<std::string>& ps);
    // A float price as a decimal of its 7-significant-digit text (4.99f is 4.99); 0 for a value out of range.
    static Decimal PriceFromFloat(float value) noexcept;
    // Unix seconds as a time; 0 or less, or beyond what the time type holds, is the earliest date.
    static UtcTime TimeFromUnixSeconds(std::int64_t seconds) noexcept;
    // The template with every "%lang%" replaced by the language code.
    static std::string WithLanguage(std::string pathTemplate, std::string_view languageCode);

private:
    std::optional<std::string> ArtImage(const std::optional<std::string>& name) const;

    std::shared_ptr<const IConfiguration> gameConfig_;
    std::shared_ptr<const Player2> player_;
    std::int32_t ppId_ = 0;
    PaymentPageTypes ppType_ = PaymentPageTypes::Store;
    std::optional<std::string> ppDynamicText1_;
    std::optional<std::string> ppDynamicText2_;

    std::int32_t id_ = 0;
    std::int32_t groupId_ = 0;
    std::int32_t ordinal_ = 0;
    std::int32_t segment_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> nameKey_;
    std::optional<std::string> badgeKey_;
    std::optional<std::string> badgeValue_;
    std::optional<std::string> marketingCode_;
    std::optional<std::string> productId_;
    std::optional<std::string> prevProductId_;
    std::optional<std::string> backgroundImage_;
    std::optional<std::string> iconImage_;
    std::optional<std::string> pageHeaderImage_;
    std::optional<std::string> localizedHeaderTemplate_;
    std::int32_t moreCoinsValue_ = 0;
    std::int32_t moreCoinsPercent_ = 0;
    Decimal priceUsd_;
    Decimal prevPriceUsd_;
    Store::ProductType storeProductType_ = Store::ProductType::Consumable;
    PaymentSaleModes saleMode_ = PaymentSaleModes::None;
    UtcTime saleStart_;
    UtcTime saleEnd_;
    bool popular_ = false;
    bool bestValue_ = false;
    bool indicateAtLobby_ = false;
    std::shared_ptr<SkuBundle> bundle_;
    Tillora::SubscriptionBillingPeriod billingPeriod_ = Tillora::SubscriptionBillingPeriod::Weekly;

    std::optional<Store::ProductMetadata> productData_;
    std::optional<Store::ProductMetadata> prevProductData_;
    std::optional<Store::SubscriptionInfo> subscriptionData_;
};

} // namespace Corvella::Tillora
