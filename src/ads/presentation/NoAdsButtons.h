#pragma once

// The no-ads product's three screen elements, each a view on a screen object driven by a feature controller:
// - the close-banner button over the banner area (NoAdsCloseButtonView, NoAdsCloseButtonController), which sells
//   the product while a banner shows (the house banner's DefaultBannerMessage, or a mediation banner);
// - the direct-purchase button of the farm and the level screens (NoAdsDirectPurchaseView,
//   NoAdsDirectPurchaseController), which on the farm shows the no-ads time left instead once it is bought;
// - the pre-level boosters popup's timer (NoAdsTimerView, NoAdsTimerController): "∞" for an unlimited period; its
//   controller sits beside the timer in the popup, so that each opening evaluates it again (PlaceInPopup).
// The buttons re-evaluate once a second and at once on the feature's changes. Buying (either button): the popup
// manager's check, the funnel (the game mode's source, the button's trigger, type "NoAds"), "buy_clicked", then
// the purchase without awaiting it: its reward is shown at once, a cancellation ends quietly, an error shows the
// "something went wrong" popup. Main thread only.

#include "ads/presentation/DefaultBannerMessage.h"
#include "ads/presentation/NoAdsRules.h"
#include "ads/rules/AdsFeature.h"
#include "ads/rules/NoAdsFeature.h"

#include "features/framework/product/FeatureController.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// What the no-ads elements read of the game; an empty one does not apply (a missing feature hides them).
struct NoAdsButtonServices {
    std::function<std::shared_ptr<NoAdsFeature>()> NoAds;
    std::function<std::shared_ptr<AdsFeature>()> Ads;
    // The store is initialized and the device has internet.
    std::function<bool()> StoreReady;
    // The game is on the farm.
    std::function<bool()> OnFarm;
    // The current game mode's funnel source ("in_level", "lobby", "seasonal").
    std::function<std::string()> ModeSource;
    // The popup manager lets a purchase start (else it showed why not).
    std::function<bool()> CanStartPurchase;
    // The reward popup of a purchase's reward, run at once on the placements.
    std::function<void(const PurchaseResult&, std::shared_ptr<const Funnel>)> ShowReward;
    // The "something went wrong" popup, after a failed purchase.
    std::function<void(std::exception_ptr)> ShowError;
    const Localization::ILocalizationProvider* Localization = nullptr;
};

// Buys the no-ads product from a button (see above); `trigger` is the button's.
void BuyNoAds(const std::shared_ptr<const NoAdsButtonServices>& services, const std::string& trigger);

class NoAdsCloseButtonView : public Engine::Behaviour {
public:
    NoAdsCloseButtonView() = default;
    NoAdsCloseButtonView(const NoAdsCloseButtonView& other) : Behaviour(other), _button(other._button) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Event<> ButtonPressed;
    void SetVisible(bool visible);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override { _button.Reset(map.Remap(_button.Get())); }
};

class NoAdsDirectPurchaseView : public Engine::Behaviour {
public:
    NoAdsDirectPurchaseView() = default;
    NoAdsDirectPurchaseView(const NoAdsDirectPurchaseView& other)
        : Behaviour(other), _button(other._button), _timer(other._timer), _timerText(other._timerText) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;
    // May be absent.
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Event<> ButtonPressed;
    void SetVisible(bool visible);
    void SetTimerVisibility(bool visible);
    void SetTimerText(const std::string& text);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

class NoAdsTimerView : public Engine::Behaviour {
public:
    static constexpr float UnlimitedFontSize = 110.0f;

    NoAdsTimerView() = default;
    NoAdsTimerView(const NoAdsTimerView& other) : Behaviour(other), _timerText(other._timerText) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    void SetVisible(bool visible);
    // "∞" (no automatic sizing, font size 110) for an unlimited period; else the timer text, sized automatically.
    void UpdateTimer(SkuDuration left, const Localization::ILocalizationProvider* localization = nullptr);
    bool AutoSizing() const noexcept { return autoSizing_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { _timerText.Reset(map.Remap(_timerText.Get())); }

private:
    bool autoSizing_ = true;
};

// The two buying buttons' common part: the no-ads feature (an update once a second), the game's services, and a
// press of the view's button buying the product with the button's own funnel trigger.
template <typename TView> class NoAdsBuyingController : public FeatureController<NoAdsFeature, TView> {
public:
    NoAdsBuyingController() { this->SetUpdateInterval(1.0f); }
    NoAdsBuyingController(const NoAdsBuyingController& other)
        : FeatureController<NoAdsFeature, TView>(other), services_(other.services_) {}

    void SetServices(std::shared_ptr<const NoAdsButtonServices> services) { services_ = std::move(services); }

protected:
    // The funnel's trigger of a press.
    virtual const char* Trigger() const = 0;

    std::shared_ptr<NoAdsFeature> InitFeature() override {
        return services_ && services_->NoAds ? services_->NoAds() : nullptr;
    }
    void Awake() override {
        FeatureController<NoAdsFeature, TView>::Awake();
        if (TView* view = this->View()) {
            const Engine::ObjectPtr<NoAdsBuyingController> self(this);
            pressed_ = view->ButtonPressed.Subscribe([self] {
                if (NoAdsBuyingController* controller = self.Get()) {
                    BuyNoAds(controller->services_, controller->Trigger());
                }
            });
        }
    }
    void OnDestroy() override {
        pressed_.Dispose();
        FeatureController<NoAdsFeature, TView>::OnDestroy();
    }

    std::shared_ptr<const NoAdsButtonServices> services_;

private:
    EventSubscription pressed_;
};

class NoAdsCloseButtonController : public NoAdsBuyingController<NoAdsCloseButtonView>,
                                   public IRecipient<DefaultBannerMessage> {
public:
    NoAdsCloseButtonController() = default;
    NoAdsCloseButtonController(const NoAdsCloseButtonController& other) : NoAdsBuyingController(other) {}

    void UpdateState() override { UpdateVisibility(); }
    void UpdateVisibility();
    void Receive(DefaultBannerMessage& message) override;
    bool HouseBannerEnabled() const noexcept { return isDefaultBannerEnable_; }

protected:
    const char* Trigger() const override { return "close_banner_button_clicked"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isDefaultBannerEnable_ = false;
};

class NoAdsDirectPurchaseController : public NoAdsBuyingController<NoAdsDirectPurchaseView> {
public:
    NoAdsDirectPurchaseController() = default;
    NoAdsDirectPurchaseController(const NoAdsDirectPurchaseController& other)
        : NoAdsBuyingController(other), inVistara(other.inVistara), inWordGame(other.inWordGame) {}

    // Set in the layout: the screen the button sits on.
    bool inVistara = false;
    bool inWordGame = false;

    void UpdateState() override;

protected:
    const char* Trigger() const override { return "button_clicked"; }
};

class NoAdsTimerController : public FeatureController<AdsFeature, NoAdsTimerView> {
public:
    static constexpr const char* HolderName = "NoAdsTimerController";

    NoAdsTimerController() = default;
    NoAdsTimerController(const NoAdsTimerController& other) : FeatureController(other), services_(other.services_) {}

    // Places the timer in a popup that is opened again and again: the view on `timer` (the popup's timer object,
    // which the popup hides as it closes) over the last label under it, and the controller on an object of its own
    // under `popup` ("NoAdsTimerController"), which wakes with each opening of the popup and shows the timer again
    // when it should (on the timer's own object, the controller would sleep from the first close on). Once per
    // popup: a popup that holds the controller keeps it, with these services. The controller; null when `timer`
    // has no label.
    static NoAdsTimerController* PlaceInPopup(Engine::GameObject& popup, Engine::GameObject& timer,
                                              std::shared_ptr<const NoAdsButtonServices> services);

    void SetServices(std::shared_ptr<const NoAdsButtonServices> services) { services_ = std::move(services); }
    void UpdateState() override;
    // The no-ads time left (zero without the no-ads feature).
    SkuDuration TimeLeft() const;

protected:
    std::shared_ptr<AdsFeature> InitFeature() override;
    // Each frame: the time left into the view; at 0 or less the state again (which hides it).
    void Update() override;

private:
    std::shared_ptr<const NoAdsButtonServices> services_;
};

} // namespace Corvella::Tillora
