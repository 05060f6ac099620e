/*
 * Fills one store card from a payment option and connects its buy buttons to the owner's callback.
 * Setup is the entry point: it first stores the shown bundle and the flags derived from it,
 * because the icon and background steps read that state instead of taking it as arguments.
 * Pictures with an address are requested from image loaders and finish through stored event
 * subscriptions, with local sprites as the fallback for a failed icon. Badge and price texts
 * follow from the option's sale mode, and the countdown starts hidden until the owner shows it.
 * The setters skip missing parts of the layout.
 */
#include "store/bundles/NewStoreBundleView.h"

#include "store/views/StoreLocalization.h"

#include "backend/localization/LocalizationProvider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"
#include "player/tools/AppTools.h"
#include "ui/widgets/ImageResizer.h"

#include <cmath>
#include <utility>

namespace Corvella::Tillora {

namespace {

// Changes the object only when its own active flag differs, so repeated calls with the same value
// do nothing; null is accepted.
void SetActive(Engine::GameObject* go, bool on) {
    if (go != nullptr && go->ActiveSelf() != on) {
        go->SetActive(on);
    }
}

// Takes a component pointer and switches the whole game object it sits on, not just the component.
template <typename T> void SetActive(const Engine::ObjectPtr<T>& part, bool on) {
    if (part) {
        SetActive(part->GetGameObject(), on);
    }
}

// Game objects need this overload: being a non-template it wins over the one above, which would
// ask for the owning object of a component.
void SetActive(const Engine::ObjectPtr<Engine::GameObject>& part, bool on) {
    SetActive(part.Get(), on);
}

void SetText(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

} // namespace

// Copies the layout references only. The dynamic flags aside, BuyAction, the current bundle with
// its derived flags and the three image subscriptions are left at their defaults, so a copy needs
// its own BuyAction and its own Setup call.
NewStoreBundleView::NewStoreBundleView(const NewStoreBundleView& other)
    : Behaviour(other), _dataContainer(other._dataContainer), _titleText(other._titleText),
      _buyButton(other._buyButton), _dynamicBackground(other._dynamicBackground), _dynamicIcon(other._dynamicIcon),
      _dynamicBundleSize(other._dynamicBundleSize), _dynamicBundleName(other._dynamicBundleName),
      _bgImage(other._bgImage), _mainIcon(other._mainIcon), _mainIconLoader(other._mainIconLoader),
      _sparkFX(other._sparkFX), _soloSlot(other._soloSlot), _priceText(other._priceText),
      _strikethroughPriceText(other._strikethroughPriceText), _salePriceText(other._salePriceText),
      _badge(other._badge), _badgeText(other._badgeText), _timer(other._timer), _timerText(other._timerText),
      _applePayButtonRoot(other._applePayButtonRoot), _applePayButton(other._applePayButton),
      _applePayPriceText(other._applePayPriceText), _applePayPriceOldText(other._applePayPriceOldText) {}

// After copying, the references still point at the source card's parts; each is exchanged here for
// its counterpart in the clone map. A new layout reference must be added both here and in the copy
// constructor, or the clone will not use its own part.
void NewStoreBundleView::OnCloned(const Engine::CloneMap& map) {
    _dataContainer.Reset(map.Remap(_dataContainer.Get()));
    _titleText.Reset(map.Remap(_titleText.Get()));
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    _bgImage.Reset(map.Remap(_bgImage.Get()));
    _mainIcon.Reset(map.Remap(_mainIcon.Get()));
    _mainIconLoader.Reset(map.Remap(_mainIconLoader.Get()));
    _sparkFX.Reset(map.Remap(_sparkFX.Get()));
    _soloSlot.Reset(map.Remap(_soloSlot.Get()));
    _priceText.Reset(map.Remap(_priceText.Get()));
    _strikethroughPriceText.Reset(map.Remap(_strikethroughPriceText.Get()));
    _salePriceText.Reset(map.Remap(_salePriceText.Get()));
    _badge.Reset(map.Remap(_badge.Get()));
    _badgeText.Reset(map.Remap(_badgeText.Get()));
    _timer.Reset(map.Remap(_timer.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _applePayButtonRoot.Reset(map.Remap(_applePayButtonRoot.Get()));
    _applePayButton.Reset(map.Remap(_applePayButton.Get()));
    _applePayPriceText.Reset(map.Remap(_applePayPriceText.Get()));
    _applePayPriceOldText.Reset(map.Remap(_applePayPriceOldText.Get()));
}

void NewStoreBundleView::OnEnable() {
    Engine::ObjectPtr<NewStoreBundleView> self(this);
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            // The listener looks up BuyAction at click time, so the owner may set or replace it
            // after the card was enabled. The pointer is checked because the click may come when
            // the card no longer exists.
            button->OnClick().AddListener([self] {
                if (self) {
                    self->RunBuyAction();
                }
            });
        }
    }
}

// Pairs with OnEnable, so that enabling the card again does not leave two listeners and run the
// purchase twice per click. It clears every listener of the two buttons, including ones added
// elsewhere.
void NewStoreBundleView::OnDisable() {
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
}

void NewStoreBundleView::RunBuyAction() const {
    if (BuyAction) {
        BuyAction();
    }
}

std::optional<std::int32_t> NewStoreBundleView::PriceCutPercent(const PaymentPageOption& option) {
    const double previous = option.PrevPrice().ToDouble();
    // Written as a negated comparison so that a NaN is rejected along with zero and negative
    // prices, before the division.
    if (!(previous > 0.0)) {
        return std::nullopt;
    }
    // For a price of 5.99 and a previous price of 9.99 the share is about 0.5996, so the cut is
    // 40.04 and rounds to 40.
    return static_cast<std::int32_t>(std::lround((1.0 - option.Price().ToDouble() / previous) * 100.0));
}

std::optional<std::string> NewStoreBundleView::SaleBadgeText(const PaymentPageOption& option) {
    if (!option.IsSale() && !option.IsPopular() && !option.IsBestValue()) {
        return std::nullopt;
    }
    // The sale mode is tested before the popular and best-value marks, so a popular option in the
    // WasPrice mode shows its price cut, or the plain sale text when there is none, and never the
    // popular text.
    if (option.SaleMode() == PaymentSaleModes::WasPrice) {
        if (const std::optional<std::int32_t> cut = PriceCutPercent(option)) {
            return std::to_string(*cut) + "%\nOFF";
        }
        return StoreLocalization::SaleText();
    }
    // A Percent option with a bonus of 0 falls through to the marks below, and reaches the plain
    // sale text only when it has neither.
    if (option.SaleMode() == PaymentSaleModes::Percent && option.MoreCoinsPercent() >= 1) {
        return StoreLocalization::SaleText() + " +" + std::to_string(option.MoreCoinsPercent()) + "%";
    }
    if (option.IsPopular()) {
        return StoreLocalization::MostPopularText();
    }
    if (option.IsBestValue()) {
        return StoreLocalization::BestValueText();
    }
    return StoreLocalization::SaleText();
}

void NewStoreBundleView::Setup(std::shared_ptr<const PaymentPageOption> ppo,
                               std::shared_ptr<const SkuBundle> customReward) {
    // A custom reward takes precedence over the option's bundle. The assignment happens before the
    // check below, so a call without an option still replaces the current bundle while the rest of
    // the card stays as it was.
    currentBundle_ = customReward ? std::move(customReward) : (ppo ? ppo->Bundle() : nullptr);
    if (!currentBundle_ || !ppo) {
        return;
    }
    isSoloBundle_ = currentBundle_->Count() == 1 && !SkusExtensions::Contains(*currentBundle_, SkuId::Coins);
    const std::shared_ptr<SkuBundle> own = ppo->Bundle();
    // Judged by the option's own bundle, not by a custom reward, whereas the item count used with
    // this flag comes from the bundle shown.
    _isNoAdsBundle =
        own && (SkusExtensions::Contains(*own, SkuId::NoAds) || SkusExtensions::Contains(*own, SkuId::NoInterstitials));
    _ppType = ppo->PpType();
    if (_mainIcon && _dynamicIcon) {
        const std::optional<std::string> icon = ppo->IconImage();
        if (!icon || icon->empty() || !_mainIconLoader) {
            SetupIconOffline();
        } else {
            // Drops the subscription of an earlier option before making the new one. It is made
            // before the address is set, so a failure reported during that call is not missed.
            iconFailed_.Dispose();
            Engine::ObjectPtr<NewStoreBundleView> self(this);
            iconFailed_ = _mainIconLoader->ImageLoadFailed().Subscribe([self](Presentation::ImageLoader&) {
                if (self) {
                    // Ends the subscription after the first failure, so the fallback runs once per
                    // request.
                    self->iconFailed_.Dispose();
                    self->SetupIconOffline();
                }
            });
            _mainIconLoader->SetImageUrl(*icon);
        }
        Widgets::ImageResizer::AdjustAspectWidth(_mainIcon.Get());
    }
    if (_dynamicBackground) {
        SetBackgroundImage(ppo->BackgroundImage(), false);
    }
    const std::string badge = ppo->BadgeText().value_or(std::string());
    SetBadgeActive(!badge.empty());
    SetBadgeText(badge);
    // The sale badge is applied after the option's own badge text and replaces it when both exist.
    if (const std::optional<std::string> sale = SaleBadgeText(*ppo)) {
        SetBadgeActive(true);
        SetBadgeText(*sale);
        // The cut-off prices need a known previous price; without one the card keeps its single
        // price text.
        if (ppo->SaleMode() == PaymentSaleModes::WasPrice && PriceCutPercent(*ppo)) {
            SetCutOffPriceText(ppo->PrevPriceString().value_or(""), ppo->PriceString().value_or(""));
        }
    }
    // After the cut-off layout this still matters for the express-pay label; the plain label gets
    // the text too but stays hidden.
    SetPriceText(ppo->PriceString().value_or(""));
    SetTimerVisible(false);
}

// Picks a local sprite by the first matching case: the piggy type whatever its count, then a
// single no-ads item, then a single item drawn through the solo slot, then a size by item count.
// It relies on the bundle, the type and the no-ads flag that Setup has stored.
void NewStoreBundleView::SetupIconOffline() {
    Engine::UI::Image* icon = _mainIcon.Get();
    if (icon == nullptr) {
        return;
    }
    const StoreDataContainer* container = _dataContainer.Get();
    if (_ppType == PaymentPageTypes::Piggy2) {
        if (container != nullptr) {
            icon->SetSprite(container->GetBundleMainIcon(StoreBundleType::Piggy));
        }
        return;
    }
    const std::size_t count = ItemCount();
    if (count == 1 && _isNoAdsBundle) {
        if (container != nullptr) {
            icon->SetSprite(container->GetBundleMainIcon(StoreBundleType::NoAds));
            Widgets::ImageResizer::ImageAspectResize(icon, std::nullopt, std::nullopt);
            icon->GetGameObject()->GetTransform()->SetLocalScale({NoAdsIconScale, NoAdsIconScale, 1.0f});
        }
        return;
    }
    if (count == 1 && _soloSlot && currentBundle_) {
        SetActive(_soloSlot, true);
        // The slot must receive the item first, since the sprite read on the next line is the one
        // it chose for that item.
        _soloSlot->SetSkuData(currentBundle_->First());
        icon->SetSprite(_soloSlot->GetSkuSprite());
        return;
    }
    if (container == nullptr) {
        return;
    }
    // Two items give Small, three or four Medium, five or more Big. A single item also ends up as
    // Small when there is no solo slot.
    const StoreBundleType type = count <= 2   ? StoreBundleType::Small
                                 : count <= 4 ? StoreBundleType::Medium
                                              : StoreBundleType::Big;
    icon->SetSprite(container->GetBundleMainIcon(type));
}

// An address wins over the piggy flag, which wins over the single-item cases. A bundle of several
// items with neither keeps the background it already has.
void NewStoreBundleView::SetBackgroundImage(const std::optional<std::string>& url, bool isPiggy) {
    Presentation::ImageLoader* background = _bgImage.Get();
    const StoreDataContainer* container = _dataContainer.Get();
    if (background == nullptr || container == nullptr) {
        return;
    }
    const bool single = ItemCount() == 1;
    // An empty sprite name means none is configured, and the current background then stays.
    const auto show = [background](const std::string& sprite) {
        if (!sprite.empty()) {
            background->SetSprite(sprite);
        }
    };
    if (url && !url->empty()) {
        backgroundLoaded_.Dispose();
        backgroundFailed_.Dispose();
        Engine::ObjectPtr<NewStoreBundleView> self(this);
        // Once the picture has loaded, the tint is set to opaque white so that the picture shows
        // in its own colours.
        backgroundLoaded_ = background->ImageLoaded().Subscribe([self](Presentation::ImageLoader& loader) {
            if (self) {
                self->backgroundLoaded_.Dispose();
                if (Engine::UI::Image* image = loader.Image()) {
                    image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
                }
            }
        });
        // The single-item test is captured at request time, so the handler judges the bundle that
        // asked for the picture even if the card has been given another since. With several items
        // a failure leaves the background unchanged.
        backgroundFailed_ = background->ImageLoadFailed().Subscribe([self, single](Presentation::ImageLoader& loader) {
            if (self) {
                self->backgroundFailed_.Dispose();
                if (single && self->_dataContainer && !self->_dataContainer->DefaultOneSkusBG().empty()) {
                    loader.SetSprite(self->_dataContainer->DefaultOneSkusBG());
                }
            }
        });
        background->SetImageUrl(*url);
    } else if (isPiggy) {
        show(container->GetBundleBackground(StoreBundleType::Piggy));
    } else if (single && _isNoAdsBundle) {
        show(container->GetBundleBackground(StoreBundleType::NoAds));
    } else if (single) {
        show(container->DefaultOneSkusBG());
        SetActive(_sparkFX, false);
    }
}

// The two buttons are alternatives: showing one hides the other.
void NewStoreBundleView::SetApplePayButtonEnabled(bool on) {
    SetActive(_applePayButtonRoot, on);
    SetActive(_buyButton, !on);
}

void NewStoreBundleView::SetCutOffPriceText(const std::string& strikethroughPrice, const std::string& salePrice) {
    // Both labels are required before anything is switched, so the plain price is not hidden
    // without a replacement. The express-pay labels below are optional.
    if (!_strikethroughPriceText || !_salePriceText) {
        Engine::Debug::LogWarning("Not assigned true/false text", this);
        return;
    }
    SetActive(_priceText, false);
    SetActive(_strikethroughPriceText, true);
    SetActive(_salePriceText, true);
    _strikethroughPriceText->SetText(strikethroughPrice);
    _salePriceText->SetText(salePrice);
    SetText(_applePayPriceText, salePrice);
    SetActive(_applePayPriceOldText, true);
    SetText(_applePayPriceOldText, strikethroughPrice);
}

// Only writes the remaining time; showing the countdown is a separate call to SetTimerVisible.
void NewStoreBundleView::UpdateTimer(SkuDuration timeLeft) {
    SetText(_timerText,
            AppTools::GetLocalizedTimerString(timeLeft, Localization::LocalizationProvider::Shared().get()));
}

void NewStoreBundleView::SetTimerVisible(bool on) {
    SetActive(_timer, on);
}

void NewStoreBundleView::SetTitleText(const std::string& text) {
    SetText(_titleText, text);
}

void NewStoreBundleView::SetPriceText(const std::string& text) {
    SetText(_priceText, text);
    SetText(_applePayPriceText, text);
}

void NewStoreBundleView::SetBadgeActive(bool on) {
    SetActive(_badge, on);
}

void NewStoreBundleView::SetBadgeText(const std::string& text) {
    SetText(_badgeText, text);
}

float NewStoreBundleView::GetTimerOffset() const {
    const Engine::GameObject* timer = _timer.Get();
    // Tests the timer's own active flag, so a timer hidden only through a parent counts as shown
    // and gives 0.
    if (timer == nullptr || timer->ActiveSelf()) {
        return 0.0f;
    }
    const auto* rect = timer->GetComponent<Engine::UI::RectTransform>();
    // A hidden timer 100 units high gives an offset of 36.
    return rect != nullptr ? TimerOffsetShare * rect->GetRect().height : 0.0f;
}

} // namespace Corvella::Tillora
