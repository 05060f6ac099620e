/*
 * Fills a card from a payment option and carries a click through to the store. SetupItem stores
 * the option, wires the button and writes the labels, then SetPrices shows the prices or
 * subscribes to the store's initialisation for those not known yet. A click runs Buy, which checks
 * the store, sends the analytics event, starts the purchase and then tells the owner. Services are
 * looked up at each use, while the option, funnel and payload are the ones from the last setup.
 */
#include "ui/items/bundles/UIBundleItem.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationExtensions.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkusExtensions.h"
#include "store/pages/Product.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/sku/SkuCounterText.h"
#include "ui/popups/framework/PopupManager.h"

#include <exception>
#include <utility>

namespace Corvella::Tillora {

using Localization::LabelExtensions;
using Localization::LocalizationExtensions;

// Copies the settings, scene references and callbacks, but not what SetupItem produced: option,
// funnel, payload, product id, sale flag and price waits. A clone therefore starts unset and needs
// its own SetupItem. The list is written by hand, so a new setting or reference has to be added
// here to survive cloning.
UIBundleItem::UIBundleItem(const UIBundleItem& other)
    : Engine::Behaviour(other), isAdsType(other.isAdsType), icon(other.icon), _iconLoader(other._iconLoader),
      SetNativeSize(other.SetNativeSize), countText(other.countText), nameText(other.nameText),
      counterWithComa(other.counterWithComa), buyButton(other.buyButton), buyButtonPriceText(other.buyButtonPriceText),
      oldPriceText(other.oldPriceText), oldPriceGO(other.oldPriceGO), _showEffect(other._showEffect),
      _hideEffect(other._hideEffect), PurchaseCompleted(other.PurchaseCompleted),
      PurchaseClicked(other.PurchaseClicked), ParentPopup(other.ParentPopup) {}

// After the copy, the references still name the source card's objects; Remap exchanges them for
// the clone's. ParentPopup is left out and stays the popup the source had.
void UIBundleItem::OnCloned(const Engine::CloneMap& map) {
    icon.Reset(map.Remap(icon.Get()));
    _iconLoader.Reset(map.Remap(_iconLoader.Get()));
    countText.Reset(map.Remap(countText.Get()));
    nameText.Reset(map.Remap(nameText.Get()));
    buyButton.Reset(map.Remap(buyButton.Get()));
    buyButtonPriceText.Reset(map.Remap(buyButtonPriceText.Get()));
    oldPriceText.Reset(map.Remap(oldPriceText.Get()));
    oldPriceGO.Reset(map.Remap(oldPriceGO.Get()));
    _showEffect.Reset(map.Remap(_showEffect.Get()));
    _hideEffect.Reset(map.Remap(_hideEffect.Get()));
}

void UIBundleItem::OnDestroy() {
    // Ends both waits, so the store's completion no longer calls into this card.
    priceWait_.Dispose();
    prevPriceWait_.Dispose();
    if (buyButton) {
        buyButton->OnClick().RemoveAllListeners();
    }
}

std::string UIBundleItem::AmountText(const SkuBundle& bundle, bool withComa) {
    // NoAds counts as the whole offer when it is the bundle's single entry. With NoInterstitials
    // in it, the bundle is shown by duration whatever else it holds; other bundles show their
    // coins.
    const bool onlyNoAds = bundle.Count() == 1 && SkusExtensions::Contains(bundle, SkuId::NoAds);
    if (onlyNoAds || SkusExtensions::Contains(bundle, SkuId::NoInterstitials)) {
        const std::int64_t minutes = SkusExtensions::GetSkuAmount(bundle, SkuId::NoAds);
        // -1 marks an unlimited duration and has to be tested before the clamp below, which would
        // turn it into 0 days.
        if (minutes == -1) {
            return LocalizationExtensions::Localized("sku_value.unlimited", "Unlimited");
        }
        // Whole days, rounded down: 43200 minutes / 1440 gives "30d", 2159 gives "1d" and anything
        // under 1440 gives "0d".
        const std::int64_t days = minutes < 0 ? 0 : minutes / (24 * 60);
        return std::to_string(days) + LocalizationExtensions::Localized("TimeAbbreviation_d", "d");
    }
    return SkuCounterText::CountText(SkusExtensions::GetSkuAmount(bundle, SkuId::Coins), withComa,
                                     SkuCounterText::CurrentCulture().get());
}

void UIBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                             std::any purchasePayload) {
    // Stored before the null check, so a call without an option still changes the funnel while the
    // previous option, product id and labels stay.
    _purchaseFunnel = std::move(funnel);
    if (!option) {
        return;
    }
    option_ = std::move(option);
    payload_ = std::move(purchasePayload);
    isSaleTime = option_->IsSale();
    if (reloadImage) {
        LoadImage(*option_);
    }
    // SetPrices looks the product up by this id, so it has to be set first. It also comes before
    // the button check, which keeps Sku() current on a card without a button; such a card gets no
    // labels or prices.
    sku = option_->ProductId().value_or("");
    if (!buyButton) {
        return;
    }
    // A card can be set up more than once. Without this, each setup would add a listener and one
    // click would start several purchases.
    buyButton->OnClick().RemoveAllListeners();
    if (!isAdsType) {
        Engine::ObjectPtr<UIBundleItem> self(this);
        // The listener holds an ObjectPtr and tests it, so a click that arrives after the card is
        // gone does nothing.
        buyButton->OnClick().AddListener([self] {
            if (self) {
                self->OnBuyClicked();
            }
        });
    }
    // The button is already wired here, so an exception while writing the texts is logged and
    // leaves the card able to buy. The steps after the failing one are skipped, prices included.
    try {
        if (countText) {
            LabelExtensions::SetLocalizedText(*countText, AmountText(*option_->Bundle(), counterWithComa), false);
        }
        if (nameText) {
            if (const std::optional<std::string> name = option_->Name(); name && !name->empty()) {
                LabelExtensions::SetLocalizedText(*nameText, *name, false);
            }
        }
        SetPrices(*option_);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what(), this);
    }
}

void UIBundleItem::SetPrices(const PaymentPageOption& option) {
    // Drops the waits of an earlier option; otherwise its price could later overwrite the new one.
    priceWait_.Dispose();
    prevPriceWait_.Dispose();
    IPurchasingApi* purchasing = BundleItemEnvironment::Current().Purchasing();
    if (!purchasing) {
        Engine::Debug::LogError("<color=red>IapManager is null!</color>", this);
        return;
    }
    Engine::ObjectPtr<UIBundleItem> self(this);
    // The handlers below may run long after this call, when the `option` reference may no longer
    // be valid, so they share ownership of the option.
    const PaymentPageOptionPtr kept = option_;
    if (purchasing->GetProductInfo(sku) != nullptr) {
        if (buyButtonPriceText) {
            buyButtonPriceText->SetText(option.PriceString().value_or(""));
        }
    } else {
        priceWait_ = purchasing->InitializeCompleted().Subscribe(
            [self, kept, product = sku](const AsyncCompletedEventArgs& result) {
                if (!self) {
                    return;
                }
                // Makes the handler run once. It comes before the error check, so
                // IsWaitingForPrices() turns false after a failed initialisation too.
                self->priceWait_.Dispose();
                if (result.Error) {
                    return;
                }
                // Looks the service up again, because the installed set may have changed during
                // the wait.
                IPurchasingApi* store = BundleItemEnvironment::Current().Purchasing();
                if (store && store->GetProductInfo(product) != nullptr && self->buyButtonPriceText) {
                    self->buyButtonPriceText->SetText(kept->PriceString().value_or(""));
                } else {
                    Engine::Debug::LogError("Product " + product + " is NULL.", self.Get());
                }
            });
    }

    if (!(option.IsSale() && option.SaleMode() == PaymentSaleModes::WasPrice)) {
        // Hides the group explicitly, because an earlier option on this card may have shown it.
        if (oldPriceGO) {
            oldPriceGO->SetActive(false);
        }
        return;
    }
    const std::string previous = option.PrevProductId().value_or("");
    // Shared by the immediate and the delayed path. It takes the card and the option as parameters
    // and captures nothing, so the delayed handler can hold a copy.
    const auto showPrevious = [](UIBundleItem& item, const PaymentPageOption& shown) {
        if (item.oldPriceGO) {
            item.oldPriceGO->SetActive(true);
        }
        if (item.oldPriceText) {
            item.oldPriceText->SetText(shown.PrevPriceString().value_or(""));
        }
    };
    if (purchasing->GetProductInfo(previous) != nullptr) {
        showPrevious(*this, option);
        return;
    }
    // Has its own subscription, because the store may know one of the two products and not the
    // other.
    prevPriceWait_ = purchasing->InitializeCompleted().Subscribe(
        [self, kept, previous, showPrevious](const AsyncCompletedEventArgs& result) {
            if (!self) {
                return;
            }
            self->prevPriceWait_.Dispose();
            if (result.Error) {
                return;
            }
            IPurchasingApi* store = BundleItemEnvironment::Current().Purchasing();
            if (store && store->GetProductInfo(previous) != nullptr) {
                showPrevious(*self, *kept);
            } else {
                Engine::Debug::LogError("<color=red>product is null!</color>", self.Get());
            }
        });
}

void UIBundleItem::OnBuyClicked() {
    // The payload is copied, not moved, so a second click still sends it.
    Buy(payload_, false);
}

void UIBundleItem::Buy(std::any payload, bool withTeamGift) {
    const BundleItemServices& services = BundleItemEnvironment::Current();
    IPurchasingApi* purchasing = services.Purchasing();
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        // True means the purchase may go on; false means it may not, and this method stops.
        // Without a popup manager the branch below makes its own check and can merely log.
        if (!manager->ShowStoreErrorIfCannotPurchase(purchasing)) {
            return;
        }
    } else if (!purchasing || !purchasing->IsInitialized() || purchasing->IsBusy()) {
        Engine::Debug::LogWarning("Store reference is NULL or not ready", this);
        return;
    }
    // Records the click, not the purchase: it is sent before the store is asked and so also covers
    // purchases that are then refused.
    if (Analytics::IAnalyticsProvider* events = services.EventManager()) {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*events, "buy_clicked");
        AnalyticsExtensions::AddPaymentOption(builder, option_.get(), true);
        // A missing funnel or application information gives an empty string, so the event has the
        // same parameters each time.
        builder.AddParameter("purchase_funnel_id",
                             _purchaseFunnel ? _purchaseFunnel->Id().value_or("") : std::string());
        builder.AddParameter("game_funnel_id", services.appInfo ? services.appInfo->GameFunnelId() : std::string());
        builder.AddParameter("payment_page_SOURCE", purchasing->StoreSource());
        builder.Send();
    }
    if (option_) {
        try {
            if (withTeamGift) {
                // The mark is set on the shared store service before Purchase. The handler below
                // takes it back after an exception, so it does not stick to the next purchase.
                purchasing->SetIsWithTeamGift(true);
            }
            purchasing->Purchase(option_, _purchaseFunnel, std::move(payload), PurchaseCompleted);
        } catch (const std::exception& refusal) {
            // Refused before the store was asked: the store's error, as when the checks above refuse.
            if (withTeamGift) {
                purchasing->SetIsWithTeamGift(false);
            }
            Engine::Debug::LogError(std::string("The purchase was refused: ") + refusal.what(), this);
            // A store that cannot serve shows why itself; one that can refused this product (one it does not
            // sell, or not now), which no "not initialized yet" would explain.
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
                manager && manager->ShowStoreErrorIfCannotPurchase(purchasing)) {
                manager->ShowSomethingWendWrondPopup(nullptr);
            }
            // Leaves before PurchaseClicked, so the owner does not treat a refused purchase as
            // started.
            return;
        }
    }
    // Runs as soon as the purchase call returns, which says nothing about its outcome; the result
    // goes to PurchaseCompleted.
    if (PurchaseClicked) {
        PurchaseClicked();
    }
}

void UIBundleItem::LoadImage(const PaymentPageOption& option) {
    const std::optional<std::string> image = option.BackgroundImage();
    // Without an image address or a loader the card keeps the picture it has.
    if (!image || image->empty() || !_iconLoader) {
        return;
    }
    if (icon) {
        // Set before the load starts, so a picture of another shape is not stretched when it
        // arrives.
        icon->SetPreserveAspect(true);
    }
    _iconLoader->SetImageUrl(*image);
}

void UIBundleItem::SetDelay(float delay) {
    // A missing show effect is logged here, with the object and product id to find the card, while
    // OnShow skips it silently.
    if (!_showEffect) {
        Engine::Debug::LogError("<b><color=#A20000>_showEffect is null in " + GetGameObject()->Name() + " sku=" + sku +
                                    " </color></b>",
                                this);
        return;
    }
    _showEffect->SetDelay(delay);
}

void UIBundleItem::OnShow() {
    if (_showEffect) {
        _showEffect->Play();
    }
}

void UIBundleItem::OnHide() {
    // The hide effect is optional; a card without one does nothing here.
    if (_hideEffect) {
        _hideEffect->Play();
    }
}

} // namespace Corvella::Tillora
