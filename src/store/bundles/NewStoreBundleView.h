#pragma once

// The common store card of the redesigned store: its picture (an icon from the option's address, else the
// default picture of its kind), its background, the option's badge or sale badge, the price (or the cut-off old
// and new prices), an offer countdown and the buy button (or the platform's express-pay button). The popup sets
// BuyAction; while the card is enabled a click on either button runs it, and a disabled card's buttons lose
// their listeners.
//
// The sale badge of an option on sale, popular or of best value reads, by the option's sale mode: WasPrice the
// price cut "40%" over "OFF" with the cut-off prices (no percentage and no cut-off prices when the previous
// product's price is unknown, 0: then the sale text alone); Percent with a coin bonus of at least 1 % the sale
// text and the bonus ("SALE +20%"); otherwise "MOST POPULAR", else "BEST VALUE", else "SALE". Every optional part
// of the card may be missing. Main thread only.

#include "store/bundles/StoreBundleSkuSlotView.h"
#include "store/bundles/StoreDataContainer.h"

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"
#include "store/pages/PaymentPageOption.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class NewStoreBundleView : public Engine::Behaviour {
public:
    static constexpr float NoAdsIconScale = 1.25f;
    static constexpr float TimerOffsetShare = 0.36f;

    NewStoreBundleView() = default;
    NewStoreBundleView(const NewStoreBundleView& other);

    Engine::ObjectPtr<StoreDataContainer> _dataContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    bool _dynamicBackground = true;
    bool _dynamicIcon = true;
    bool _dynamicBundleSize = true;
    bool _dynamicBundleName = true;
    Engine::ObjectPtr<Presentation::ImageLoader> _bgImage;
    Engine::ObjectPtr<Engine::UI::Image> _mainIcon;
    Engine::ObjectPtr<Presentation::ImageLoader> _mainIconLoader;
    Engine::ObjectPtr<Engine::GameObject> _sparkFX;
    Engine::ObjectPtr<StoreBundleSkuSlotView> _soloSlot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _strikethroughPriceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _salePriceText;
    Engine::ObjectPtr<Engine::GameObject> _badge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _badgeText;
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::RectTransform> _applePayButtonRoot;
    Engine::ObjectPtr<Engine::UI::Button> _applePayButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceOldText;

    // Set by the popup.
    std::function<void()> BuyAction;

    // Shows the option; `customReward` replaces the option's bundle when given.
    virtual void Setup(std::shared_ptr<const PaymentPageOption> ppo, std::shared_ptr<const SkuBundle> customReward);

    void SetApplePayButtonEnabled(bool on);
    void SetCutOffPriceText(const std::string& strikethroughPrice, const std::string& salePrice);
    void UpdateTimer(SkuDuration timeLeft);
    void SetTimerVisible(bool on);
    void SetTitleText(const std::string& text);
    // Both price texts, plain and express-pay.
    void SetPriceText(const std::string& text);
    void SetBadgeActive(bool on);
    void SetBadgeText(const std::string& text);
    // 0.36 of the timer's height while the timer is there and hidden; else 0.
    float GetTimerOffset() const;

    const std::shared_ptr<const SkuBundle>& CurrentBundle() const noexcept { return currentBundle_; }
    bool IsSoloBundle() const noexcept { return isSoloBundle_; }
    bool IsNoAdsBundle() const noexcept { return _isNoAdsBundle; }

    // The sale badge's text of an option on sale, popular or of best value (see above); none for the others.
    static std::optional<std::string> SaleBadgeText(const PaymentPageOption& option);
    // The price cut of an option on sale in the WasPrice mode, as a whole percentage; none when the previous
    // price is unknown (0).
    static std::optional<std::int32_t> PriceCutPercent(const PaymentPageOption& option);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The icon without a picture from the network.
    void SetupIconOffline();
    void SetBackgroundImage(const std::optional<std::string>& url, bool isPiggy);
    std::size_t ItemCount() const noexcept {
        return currentBundle_ ? static_cast<std::size_t>(currentBundle_->Count()) : 0;
    }

    std::shared_ptr<const SkuBundle> currentBundle_;
    bool isSoloBundle_ = false;
    bool _isNoAdsBundle = false;
    PaymentPageTypes _ppType = PaymentPageTypes::Store;

private:
    void RunBuyAction() const;

    EventSubscription iconFailed_;
    EventSubscription backgroundLoaded_;
    EventSubscription backgroundFailed_;
};

} // namespace Corvella::Tillora
