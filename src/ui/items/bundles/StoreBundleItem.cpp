/*
 * Adds the badge and the "was" price to the base card. SetupItem runs the base setup first, then
 * switches the badge on or off and lets SetSaleModeView choose its text. That last step is
 * virtual, so a derived card can extend it and is reached from this setup too.
 */
#include "ui/items/bundles/StoreBundleItem.h"

#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationExtensions.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

// A copied card still refers to the source's badge and label; remapping points it at its own. A
// new scene reference in this class needs a line here as well.
void StoreBundleItem::OnCloned(const Engine::CloneMap& map) {
    UIBundleItem::OnCloned(map);
    _saleBudgeHandler.Reset(map.Remap(_saleBudgeHandler.Get()));
    _saleText.Reset(map.Remap(_saleText.Get()));
}

bool StoreBundleItem::HasBadge(const PaymentPageOption& option) {
    return option.SaleMode() != PaymentSaleModes::None || option.IsPopular() || option.IsBestValue();
}

void StoreBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                                std::any purchasePayload) {
    // The base call below moves `option` away, so a second pointer keeps it for the badge.
    const PaymentPageOptionPtr shown = option;
    UIBundleItem::SetupItem(std::move(option), std::move(funnel), reloadImage, std::move(purchasePayload));
    // Without an option the base has stored the funnel and nothing else, and the badge stays as it
    // was.
    if (!shown) {
        return;
    }
    SetSaleBadgeVisibility(HasBadge(*shown));
    SetSaleModeView(*shown);
}

void StoreBundleItem::SetSaleModeView(const PaymentPageOption& option) {
    if (!option.IsSale() && !option.IsPopular() && !option.IsBestValue()) {
        return;
    }
    const std::string sale = LocalizationExtensions::Localized(_saleTextLocalizationKey, _saleDefaultText);
    // The order decides which text wins: the "was" price, then a percentage of at least 1, then
    // popular, then best value. With the default text, a Percent option of 25 reads "SALE +25% ";
    // at 0 percent a popular option reads "MOST POPULAR", and one that is neither popular nor best
    // value falls through to plain "SALE".
    if (option.SaleMode() == PaymentSaleModes::WasPrice) {
        SetSaleBadgeText(sale);
        if (oldPriceGO && oldPriceText) {
            oldPriceGO->SetActive(true);
            // The store's formatted previous price; while the store does not know the product, the text is left
            // to the price handler that waits for the store.
            if (const std::optional<std::string> previous = option.PrevPriceString()) {
                oldPriceText->SetText(*previous);
            }
        } else {
            Engine::Debug::LogError("_wasPriceGO or _wasText is NULL", this);
        }
    } else if (option.SaleMode() == PaymentSaleModes::Percent && option.MoreCoinsPercent() >= 1) {
        SetSaleBadgeText(sale + " +" + std::to_string(option.MoreCoinsPercent()) + "% ");
    } else if (option.IsPopular()) {
        SetSaleBadgeText(LocalizationExtensions::Localized("personal_offer.most_popular", "MOST POPULAR"));
    } else if (option.IsBestValue()) {
        SetSaleBadgeText(LocalizationExtensions::Localized("personal_offer.best_value", "BEST VALUE"));
    } else {
        SetSaleBadgeText(sale);
    }
}

void StoreBundleItem::SetSaleBadgeVisibility(bool visible) {
    if (_saleBudgeHandler) {
        _saleBudgeHandler->SetActive(visible);
    }
}

void StoreBundleItem::SetSaleBadgeText(std::string text) {
    if (_saleText) {
        Localization::LabelExtensions::SetLocalizedText(*_saleText, std::move(text), false);
    }
}

} // namespace Corvella::Tillora
