/*
 * Turns a configured record into an offer and works out its texts, prices and image paths on
 * request. Construction converts float prices and Unix seconds once and keeps the localized header
 * as a path template, so the player's language is read at each request. Store metadata and
 * subscription state arrive later through SetProducts; until then the store prices are 0 and their
 * texts none. The sale window set at construction also decides the sorting order.
 */
#include "store/pages/PaymentPageOption.h"

#include "store/pages/PaymentPage.h"

#include "backend/localization/LocalizationExtensions.h"
#include "features/config/ConfigExtensions.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include "framework/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view LanguagePlaceholder = "%lang%";
// U+200F RIGHT-TO-LEFT MARK in UTF-8.
constexpr std::string_view RightToLeftMark = "\xE2\x80\x8F";

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. With an empty replacement it resumes at the same place, which also removes
// adjacent matches. The searched text must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

bool IsSet(const std::optional<std::string>& text) noexcept {
    return text.has_value() && !text->empty();
}

// Callers append a name or the language placeholder directly to the result, without a separator of
// their own.
std::string ConfigFolder(const std::shared_ptr<const IConfiguration>& config, bool localized) {
    return localized ? ConfigExtensions::GetLocalizedPpImagesFolder(config.get())
                     : ConfigExtensions::GetPpImagesFolder(config.get());
}

} // namespace

// The enum value is the index into the table, so a new type needs its name at the matching
// position: 4 gives "Pass", while 17, one past the last name, gives "17".
std::string ToString(PaymentPageTypes type) {
    static constexpr const char* names[] = {"Store",
                                            "Piggy",
                                            "PO",
                                            "WOF",
                                            "Pass",
                                            "Promotion",
                                            "ThreePO",
                                            "StorePromotion",
                                            "BoosterPromotion",
                                            "DailyWordCalendar",
                                            "NoAdsDP",
                                            "BubbleGift",
                                            "Piggy2",
                                            "StorePO",
                                            "VIPSubscription",
                                            "RollingPuzzle",
                                            "RollingShop"};
    const auto value = static_cast<std::int32_t>(type);
    // Both ends are tested because the enum can hold a number that has no name here.
    if (value < 0 || value >= static_cast<std::int32_t>(std::size(names))) {
        return std::to_string(value);
    }
    return names[value];
}

// The page is only read, not kept, so an option does not hold its page alive. Its id, type and
// dynamic texts must be set before it creates options. Each product type other than Subscription
// becomes Consumable.
PaymentPageOption::PaymentPageOption(const PaymentPage& pp, std::shared_ptr<const IConfiguration> gameConfig,
                                     std::shared_ptr<const Player2> player, const PaymentPageOptionDto& dto)
    : gameConfig_(std::move(gameConfig)), player_(std::move(player)), ppId_(pp.Id()), ppType_(pp.Type()),
      ppDynamicText1_(pp.DynamicText1()), ppDynamicText2_(pp.DynamicText2()), id_(dto.id), groupId_(dto.gid),
      ordinal_(dto.o), segment_(dto.s), name_(dto.n), nameKey_(dto.lh), badgeKey_(dto.blk), badgeValue_(dto.bsv),
      marketingCode_(dto.mc), productId_(dto.pandroid), prevProductId_(dto.pandroid0), backgroundImage_(dto.bg),
      iconImage_(dto.ii), pageHeaderImage_(dto.bgpp), moreCoinsValue_(dto.mcv), moreCoinsPercent_(dto.mcp),
      priceUsd_(PriceFromFloat(dto.up)), prevPriceUsd_(PriceFromFloat(dto.up0)),
      storeProductType_(dto.pt == PaymentProductType::Subscription ? Store::ProductType::Subscription
                                                                   : Store::ProductType::Consumable),
      saleMode_(dto.sm), saleStart_(TimeFromUnixSeconds(dto.st)), saleEnd_(TimeFromUnixSeconds(dto.et)),
      popular_(dto.pl), bestValue_(dto.bv), indicateAtLobby_(dto.slr),
      bundle_(SkuBundleExtensions::ToBundle(dto.b, true)), billingPeriod_(dto.bp) {
    // Reads the member gameConfig_, since the parameter has already been moved from. The
    // configured name must bring its own file extension; none is added here, unlike in ArtImage.
    if (IsSet(dto.lbg)) {
        localizedHeaderTemplate_ = ConfigFolder(gameConfig_, true) + std::string(LanguagePlaceholder) + "/" + *dto.lbg;
    }
}

// Widening 4.99f directly would give about 4.98999977; printing seven significant digits gives
// 4.99, which is then read back as the nearest double. Printing and reading use the same locale,
// so a decimal comma survives the round trip too.
Decimal PaymentPageOption::PriceFromFloat(float value) noexcept {
    if (!std::isfinite(value)) {
        return Decimal();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    // The function is noexcept, so an exception from the decimal conversion must be caught here or
    // it would end the program.
    try {
        return Decimal::FromDouble(std::strtod(text, nullptr));
    } catch (const Exception&) {
        return Decimal();
    }
}

// An unset end (0) becomes the earliest date and so can never be later than the start: no sale. An
// unset start with a valid end gives a sale that has been open all along and closes at the end.
UtcTime PaymentPageOption::TimeFromUnixSeconds(std::int64_t unixSeconds) noexcept {
    using std::chrono::duration_cast;
    // The largest whole number of seconds the time type can hold. The test has to come before the
    // cast below, which could overflow for larger values.
    constexpr std::int64_t largest = duration_cast<std::chrono::seconds>(UtcTime::duration::max()).count();
    if (unixSeconds <= 0 || unixSeconds > largest) {
        return UtcTime::min();
    }
    return UtcTime(duration_cast<UtcTime::duration>(std::chrono::seconds(unixSeconds)));
}

// Works on its own copy, so the stored template keeps its placeholder for the next request.
std::string PaymentPageOption::WithLanguage(std::string pathTemplate, std::string_view languageCode) {
    ReplaceAll(pathTemplate, LanguagePlaceholder, languageCode);
    return pathTemplate;
}

std::optional<std::string> PaymentPageOption::Name() const {
    // An empty key counts as no key, and the stored name is then returned unchanged, even when it
    // is none.
    if (!IsSet(nameKey_)) {
        return name_;
    }
    return Localization::LocalizationExtensions::Localized(*nameKey_, name_.value_or(std::string()));
}

std::optional<std::string> PaymentPageOption::BadgeText() const {
    // Only a missing key ends here; an empty one still goes to the lookup, unlike in Name().
    if (!badgeKey_) {
        return std::nullopt;
    }
    std::string text = Localization::LocalizationExtensions::Localized(*badgeKey_);
    if (text.empty()) {
        return text;
    }
    // Without a badge value the placeholder is just removed: "+{0}%" becomes "+50%" with the value
    // "50" and "+%" with none.
    ReplaceAll(text, "{0}", badgeValue_.value_or(std::string()));
    return text;
}

// Judges the data stored by the last SetProducts, not the current time. A renewing subscription
// follows its subscribed flag; one that no longer renews counts as active while time remains, and
// exactly zero is inactive.
bool PaymentPageOption::IsSubscriptionActive() const noexcept {
    if (!subscriptionData_) {
        return false;
    }
    if (subscriptionData_->isAutoRenewing) {
        return subscriptionData_->isSubscribed;
    }
    return subscriptionData_->remainingTime > std::chrono::seconds::zero();
}

UtcTime PaymentPageOption::SubscriptionExpireTime() const noexcept {
    return subscriptionData_ ? subscriptionData_->expireDate : UtcTime::min();
}

// A 0 can also mean that no product is attached yet; ProductData() tells the two apart.
Decimal PaymentPageOption::Price() const noexcept {
    return productData_ ? productData_->localizedPrice : Decimal();
}

Decimal PaymentPageOption::PrevPrice() const noexcept {
    return prevProductData_ ? prevProductData_->localizedPrice : Decimal();
}

std::optional<std::string> PaymentPageOption::PriceString() const {
    if (!productData_)
        return std::nullopt;
    return DecoratePriceString(productData_->localizedPriceString);
}

std::optional<std::string> PaymentPageOption::PrevPriceString() const {
    if (!prevProductData_)
        return std::nullopt;
    return DecoratePriceString(prevProductData_->localizedPriceString);
}

std::optional<std::string> PaymentPageOption::ProductCurrencyCode() const {
    if (!productData_)
        return std::nullopt;
    return productData_->isoCurrencyCode;
}

// Filters at each call and leaves bundle_ unfiltered, so a change in the filters shows in the next
// result and a caller's edits do not reach the option.
std::shared_ptr<SkuBundle> PaymentPageOption::Bundle() const {
    return std::make_shared<SkuBundle>(bundle_->Filtered());
}

// Shared by the three plain image getters. The name is given without extension: "gold" ends as
// "gold.png" in the folder that is not localized.
std::optional<std::string> PaymentPageOption::ArtImage(const std::optional<std::string>& name) const {
    if (!IsSet(name)) {
        return std::nullopt;
    }
    return ConfigFolder(gameConfig_, false) + *name + ".png";
}

std::optional<std::string> PaymentPageOption::BackgroundImage() const {
    return ArtImage(backgroundImage_);
}

std::optional<std::string> PaymentPageOption::IconImage() const {
    return ArtImage(iconImage_);
}

std::optional<std::string> PaymentPageOption::PpHeaderImageUrl() const {
    return ArtImage(pageHeaderImage_);
}

std::optional<std::string> PaymentPageOption::PpLocalizedHeaderImageUrl() const {
    if (!localizedHeaderTemplate_) {
        return std::nullopt;
    }
    // Without a player the language is empty and the placeholder simply disappears from the path.
    return WithLanguage(*localizedHeaderTemplate_,
                        player_ ? std::string_view(player_->Language()) : std::string_view());
}

void PaymentPageOption::SetProducts(const Store::Product* product, const Store::Product* prevProduct,
                                    const Store::ISubscriptionManager* subscriptions) {
    if (product != nullptr) {
        productData_ = product->Metadata();
        // The type tested is the configured one, not one reported by the store. The product itself
        // is not kept, only its metadata and the subscription data.
        if (IsSubscription() && product->HasReceipt() && subscriptions != nullptr) {
            subscriptionData_ = subscriptions->GetSubscriptionInfo(*product);
        }
    }
    if (prevProduct != nullptr) {
        prevProductData_ = prevProduct->Metadata();
    }
}

// Asks whether a sale window exists, not whether it is open, so the order does not change with
// time. A sale option with ordinal 9 comes before a plain one with ordinal 1. Equal ordinals give
// 0, so keeping configuration order among them is up to the sort.
int PaymentPageOption::CompareTo(const PaymentPageOption* other) const noexcept {
    if (other == nullptr) {
        return 1;
    }
    const bool sale = IsSale();
    if (sale != other->IsSale()) {
        return sale ? -1 : 1;
    }
    // Compares instead of subtracting, since the difference of two distant ordinals could
    // overflow.
    return ordinal_ < other->ordinal_ ? -1 : (ordinal_ > other->ordinal_ ? 1 : 0);
}

// Shows the configured dollar price, not the store's. The page type needs the qualified ToString
// because this member hides the free function.
std::string PaymentPageOption::ToString() const {
    return "PaymentPageOption(id=" + std::to_string(id_) + " (" + std::to_string(groupId_) +
           "), product=" + productId_.value_or(std::string()) + ", price=" + priceUsd_.ToString() +
           ", sale=" + (IsSale() ? "True" : "False") + ", name=" + name_.value_or(std::string()) +
           ", pp=" + Tillora::ToString(ppType_) + ")";
}

std::optional<std::string> PaymentPageOption::DecoratePriceString(const std::optional<std::string>& ps) {
    if (!ps) {
        return std::nullopt;
    }
    std::string text = *ps;
    // The mark is three bytes long in UTF-8, and a byte search for it can match only whole marks,
    // so neighbouring characters stay intact. The stored metadata is not changed.
    ReplaceAll(text, RightToLeftMark, "");
    return text;
}

} // namespace Corvella::Tillora
