#pragma once

// The base card of a purchasable payment-page option in the store and the offer popups: the option's
// picture, its name (when the card has a name label), its amount text, the store price (and the crossed-out "was" price
// of a sale) and the buy button with its "buy_clicked" event and the purchase call. Prices the store does not know yet
// appear when the store's initialisation completes; an initialisation error leaves them empty. The owner creates one
// card per option, hands in its callbacks and calls SetupItem. The text front end reads the card's labels and its buy
// button. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "store/engine/PurchaseEvents.h"
#include "store/pages/PaymentPageOption.h"
#include "ui/effects/BaseEffect.h"
#include "ui/popups/framework/APopup.h"
#include "ui/popups/framework/PopupServices.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

using PaymentPageOptionPtr = std::shared_ptr<const PaymentPageOption>;

class UIBundleItem : public Engine::Behaviour {
public:
    UIBundleItem() = default;
    UIBundleItem(const UIBundleItem& other);

    // Scene references and settings.
    bool isAdsType = false;
    Engine::ObjectPtr<Engine::UI::Image> icon;
    // Loads the option's background picture into the icon.
    Engine::ObjectPtr<Presentation::ImageLoader> _iconLoader;
    bool SetNativeSize = true;
    Engine::ObjectPtr<Engine::UI::TextLabel> countText;
    // Shows the option's name; none: the card's own text stays.
    Engine::ObjectPtr<Engine::UI::TextLabel> nameText;
    // The coins as "1,400" instead of "x1400".
    bool counterWithComa = false;
    Engine::ObjectPtr<Engine::UI::Button> buyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> buyButtonPriceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> oldPriceText;
    Engine::ObjectPtr<Engine::GameObject> oldPriceGO;
    Engine::ObjectPtr<Effects::BaseEffect> _showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;

    // Set by the owner.
    std::function<void(const PurchaseCompletedEventArgs&)> PurchaseCompleted;
    std::function<void()> PurchaseClicked;
    Engine::ObjectPtr<Popups::APopup> ParentPopup;

    // Draws the option; `reloadImage` loads its background picture again; `purchasePayload` travels with the
    // purchase.
    virtual void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                           std::any purchasePayload);
    // The buy button's purchase with another payload: the store check, "buy_clicked", then the purchase of the
    // option set up last (`withTeamGift` marks it as one with a team gift first).
    void Buy(std::any payload, bool withTeamGift);
    // The delay of the show effect.
    virtual void SetDelay(float delay);
    virtual void OnShow();
    virtual void OnHide();

    // The store product id of the option set up last.
    const std::string& Sku() const noexcept { return sku; }
    bool IsSaleTime() const noexcept { return isSaleTime; }
    const PaymentPageOptionPtr& Option() const noexcept { return option_; }
    const std::shared_ptr<const Funnel>& PurchaseFunnel() const noexcept { return _purchaseFunnel; }
    // A price or "was" price is waiting for the store's initialisation.
    bool IsWaitingForPrices() const noexcept { return priceWait_.IsActive() || prevPriceWait_.IsActive(); }

    // The card's amount text for a bundle: the no-ads duration ("30d", "Unlimited") or its coins, "x1400" or, with
    // `withComa`, in digit groups ("1,400").
    static std::string AmountText(const SkuBundle& bundle, bool withComa = false);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

    // The buy button's click.
    void OnBuyClicked();
    void LoadImage(const PaymentPageOption& option);
    void SetPrices(const PaymentPageOption& option);

    std::string sku;
    bool isSaleTime = false;
    std::shared_ptr<const Funnel> _purchaseFunnel;
    PaymentPageOptionPtr option_;
    std::any payload_;

private:
    EventSubscription priceWait_;
    EventSubscription prevPriceWait_;
};

} // namespace Corvella::Tillora
