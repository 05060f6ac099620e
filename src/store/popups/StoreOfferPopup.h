#pragma once

// The store offer popup ("store_offer_popup", 184; resources/layouts/store_offer_popup.json): one running offer
// on a store card with its countdown and buy button. The card is made from one of two templates: the no-ads card
// for an option of at most one item holding `NoAds` or `NoInterstitials`, the composite card otherwise.
//
// Buy runs the store-readiness check, then buys the offer through the feature with the funnel "StoreOffer" /
// "store_offer_popup" without waiting; a purchase that fails or is cancelled leaves the popup open. The popup
// closes on StoreOfferPurchasedMessage (then the reward popup goes to the placements at priority 0: the store's
// purchase header, no body), when the offer's time runs out, or by its close button, which flies the card to the
// coin panel first.
//
// Layout component "StoreOfferPopup" (besides the shared popup members): paths _compositePrefab and _noAdsPrefab
// (store cards, inactive in the layout), _root (where the card goes), _flyArc (a MoveByArcEffect carrying the
// root). Main thread only.

#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/StoreOfferAction.h"
#include "store/bundles/NewStoreBundleView.h"
#include "store/offers/StoreOfferFeature.h"

#include "framework/app/IMessenger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora {

class StoreOfferPopup final : public Popups::GenericPopup<StoreOfferPopupInData, PurchaseResultOutData>,
                              public IRecipient<StoreOfferPurchasedMessage> {
public:
    static constexpr const char* LayoutKey = "store_offer_popup";
    static constexpr const char* PurchaseTrigger = "store_offer_popup";
    // The extra time of the hide that flies the card to the coins.
    static constexpr float FlyHideExtraSeconds = 1.1f;

    StoreOfferPopup() = default;
    StoreOfferPopup(const StoreOfferPopup& other);
    ~StoreOfferPopup() override;

    Engine::ObjectPtr<NewStoreBundleView> _compositePrefab;
    Engine::ObjectPtr<NewStoreBundleView> _noAdsPrefab;
    Engine::ObjectPtr<Engine::UI::Button> _closeBtn;
    Engine::ObjectPtr<Effects::MoveByArcEffect> _flyArc;
    Engine::ObjectPtr<Engine::UI::RectTransform> _root;

    // The template the offer's option takes: the no-ads card for at most one item with no-ads, else the composite.
    static bool UsesNoAdsTemplate(const SkuBundle* bundle);

    const std::shared_ptr<StoreOffer>& Offer() const noexcept { return _offer; }
    NewStoreBundleView* Bundle() const noexcept { return _bundle.Get(); }
    bool FliesOnHide() const noexcept { return _flyHide; }

    void Receive(StoreOfferPurchasedMessage& message) override;
    void UpdateEverySecond() override;
    void OnHideButton() override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<StoreOfferPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnContentInstantiated(NewStoreBundleView& view);
    void Buy();
    void FlyToCoins();
    void Unregister();

    std::shared_ptr<StoreOffer> _offer;
    Engine::ObjectPtr<NewStoreBundleView> _currentPrefab;
    Engine::ObjectPtr<NewStoreBundleView> _bundle;
    bool _flyHide = false;
    float _timeOut = 0;
    std::shared_ptr<IMessenger> _messenger;
};

} // namespace Corvella::Tillora
