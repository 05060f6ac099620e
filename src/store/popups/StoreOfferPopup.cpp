/*
 * Shows one store offer as a card cloned from one of two templates, and sells it. OnShowing picks
 * the template; OnContentInstantiated fills the card, points its buy action at Buy and registers
 * for the purchased message. Buy starts the purchase without waiting for it, so success comes back
 * through Receive, which hides the popup and queues the reward. The popup also closes when the
 * offer's time runs out or the close button is pressed. _messenger is set only while the popup is
 * registered, which lets several paths call Unregister.
 */
#include "store/popups/StoreOfferPopup.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "store/bundles/NewStoreCompositeBundleView.h"
#include "store/popups/StoreOfferServices.h"
#include "store/views/StoreLocalization.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "player/skus/SkuId.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

namespace {

// The purchase goes on without the popup: its end is the feature's (the message), not the popup's.
Task<> DropStoreOfferPurchase(Task<Store::PurchaseResult> purchase) {
    // The task is taken by value, so the coroutine owns it until the purchase ends, even when the
    // popup is gone by then.
    co_await purchase;
}

// Returns null without a template or a parent, and the popup then shows no card. The clone is
// switched on explicitly, so the template itself may be kept inactive.
NewStoreBundleView* CardFromTemplate(const Engine::ObjectPtr<NewStoreBundleView>& prefab, Engine::GameObject* parent) {
    const NewStoreBundleView* original = prefab.Get();
    if (original == nullptr || parent == nullptr) {
        return nullptr;
    }
    Engine::GameObject* go = Engine::GameObject::Instantiate(*original->GetGameObject(), parent);
    go->SetActive(true);
    return go->GetComponent<NewStoreBundleView>();
}

} // namespace

// Copies only the layout references. The offer, the card and the messenger registration belong to
// one showing and start empty in a clone.
StoreOfferPopup::StoreOfferPopup(const StoreOfferPopup& other)
    : GenericPopup(other), IRecipient<StoreOfferPurchasedMessage>(), _compositePrefab(other._compositePrefab),
      _noAdsPrefab(other._noAdsPrefab), _closeBtn(other._closeBtn), _flyArc(other._flyArc), _root(other._root) {}

// Takes the popup off the messenger when it is destroyed without having been hidden first.
StoreOfferPopup::~StoreOfferPopup() {
    Unregister();
}

void StoreOfferPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _compositePrefab.Reset(map.Remap(_compositePrefab.Get()));
    _noAdsPrefab.Reset(map.Remap(_noAdsPrefab.Get()));
    _closeBtn.Reset(map.Remap(_closeBtn.Get()));
    _flyArc.Reset(map.Remap(_flyArc.Get()));
    _root.Reset(map.Remap(_root.Get()));
}

// Chooses the no-ads card only when the no-ads item stands alone. A bundle of just NoAds has a
// count of 1 and gives true; NoAds with a second item has a count of 2 and gives false, so the
// composite card is used. A null bundle gives false.
bool StoreOfferPopup::UsesNoAdsTemplate(const SkuBundle* bundle) {
    return bundle != nullptr && bundle->Count() <= 1 &&
           (bundle->Contains(static_cast<std::uint16_t>(SkuId::NoAds)) ||
            bundle->Contains(static_cast<std::uint16_t>(SkuId::NoInterstitials)));
}

void StoreOfferPopup::OnShowing(std::shared_ptr<StoreOfferPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    // Both pointers are passed on as copies, not moved, because inData is read again below.
    GenericPopup::OnShowing(inData, completionAware);
    // A popup that is shown again may carry state from its last hide: OnHideButton sets _flyHide
    // and switches the close button off, so both are put back here.
    _flyHide = false;
    _offer = inData ? inData->Offer : nullptr;
    if (Engine::UI::Button* close = _closeBtn.Get()) {
        close->GetGameObject()->SetActive(true);
    }
    if (NewStoreBundleView* old = _bundle.Get()) {
        // The old card goes at once, so it never sits under the parent beside the new one.
        Engine::Object::DestroyImmediate(old->GetGameObject());
    }
    _bundle.Reset(nullptr);
    // Without an offer or its payment page no card is made; _bundle stays null, which also keeps
    // UpdateEverySecond idle.
    if (!_offer || !_offer->PaymentPage()) {
        return;
    }
    const std::shared_ptr<SkuBundle> bundle = _offer->PaymentPage()->Bundle();
    _currentPrefab = UsesNoAdsTemplate(bundle.get()) ? _noAdsPrefab : _compositePrefab;
    Engine::GameObject* parent = _root ? _root->GetGameObject() : GetGameObject();
    if (NewStoreBundleView* view = CardFromTemplate(_currentPrefab, parent)) {
        OnContentInstantiated(*view);
    }
    if (Engine::UI::RectTransform* root = _root.Get()) {
        root->SetLocalScale(Engine::Vector3{1, 1, 1});
    }
}

void StoreOfferPopup::OnContentInstantiated(NewStoreBundleView& view) {
    _bundle.Reset(&view);
    view.Setup(_offer->PaymentPage(), nullptr);
    view.SetTimerVisible(true);
    view.UpdateTimer(std::chrono::duration_cast<SkuDuration>(_offer->TimeLeft()));
    view.BuyAction = [this] { Buy(); };
    view.SetApplePayButtonEnabled(StoreOfferExtensions::IsApplePayButtonsEnabled(nullptr, nullptr));
    // Drops any earlier registration before _messenger is overwritten; otherwise the popup would
    // stay registered with a messenger it can no longer reach.
    Unregister();
    if (const auto& feature = StoreOfferEnvironment::Current().feature) {
        _messenger = feature->Messenger();
        if (_messenger) {
            MessengerExtensions::Register<StoreOfferPurchasedMessage>(*_messenger, *this);
        }
    }
    // Runs after Setup, when the card has been given the offer's content. A card of another type
    // keeps its size.
    if (auto* composite = dynamic_cast<NewStoreCompositeBundleView*>(&view)) {
        composite->AdjustBundleSize();
    }
}

void StoreOfferPopup::UpdateEverySecond() {
    if (!_offer || !_bundle) {
        return;
    }
    // Exactly zero left already counts as ended. This hide does not set _flyHide, so running out
    // of time does not by itself start the flight to the coins panel.
    if (_offer->TimeLeft() <= UtcTime::duration::zero()) {
        Hide(true);
        return;
    }
    _bundle->UpdateTimer(std::chrono::duration_cast<SkuDuration>(_offer->TimeLeft()));
}

void StoreOfferPopup::Buy() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    // A false result stops the purchase here. Without a popup manager the check is skipped and the
    // purchase goes ahead.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        manager != nullptr && !manager->ShowStoreErrorIfCannotPurchase(popups.purchasing.get())) {
        return;
    }
    const auto& feature = StoreOfferEnvironment::Current().feature;
    if (!feature || !_offer) {
        return;
    }
    auto funnel = feature->CreateFunnel(feature->Tag(), PurchaseTrigger);
    // Catches what is thrown while the purchase is being started. The popup stays open then, so
    // the buy button can be pressed again.
    try {
        Forget(DropStoreOfferPurchase(feature->PurchaseAsync(_offer, std::move(funnel))));
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[StoreOffer] The purchase could not start: ") + error.what());
    }
}

void StoreOfferPopup::Receive(StoreOfferPurchasedMessage& message) {
    // Unregistering first means that a second purchased message cannot hide the popup and queue a
    // reward again.
    Unregister();
    Hide(false, std::shared_ptr<PurchaseResultOutData>(), Popups::PopupCloseCompleted());
    const std::shared_ptr<SkuBundle>& reward = message.Result().Reward();
    if (const auto& placements = StoreOfferEnvironment::Current().placements) {
        // A result without a reward still runs the action, with an empty bundle.
        placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(
                               reward ? *reward : SkuBundle(), nullptr, message.Result().Funnel(),
                               StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f),
                           0);
    }
}

void StoreOfferPopup::OnHideButton() {
    if (Engine::UI::Button* close = _closeBtn.Get()) {
        close->GetGameObject()->SetActive(false);
    }
    // Both values must be set before Hide, since OnHiding reads _flyHide to decide on the flight.
    // The longer reverse animation gives that flight time to play.
    _flyHide = true;
    reverseAnimDuration = _timeOut + FlyHideExtraSeconds;
    Hide(true);
}

void StoreOfferPopup::OnHiding() {
    if (_flyHide) {
        FlyToCoins();
    }
    // From here on a purchase that is still running no longer reaches this popup, so Receive will
    // not queue its reward.
    Unregister();
    GenericPopup::OnHiding();
}

void StoreOfferPopup::FlyToCoins() {
    const StoreOfferServices& services = StoreOfferEnvironment::Current();
    Engine::Transform* panel = services.coinPanel ? services.coinPanel() : nullptr;
    Effects::MoveByArcEffect* arc = _flyArc.Get();
    // Without a coins panel or an arc effect the popup just hides in the normal way.
    if (panel == nullptr || arc == nullptr) {
        return;
    }
    arc->SetEndAnchor(panel);
    // The reaction is copied into the callback, so the end of the flight depends neither on this
    // popup nor on the services installed by then.
    arc->SetOnCompleteAction([reaction = services.coinPanelReaction] {
        if (reaction) {
            reaction();
        }
    });
    arc->Play();
}

// Leaves the messenger the popup registered with, even if another feature has been installed
// since. Clearing the pointer makes a repeated call do nothing.
void StoreOfferPopup::Unregister() {
    if (_messenger) {
        MessengerExtensions::Unregister<StoreOfferPurchasedMessage>(*_messenger, *this);
        _messenger.reset();
    }
}

void StoreOfferPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<StoreOfferPopup>(
        loader, "StoreOfferPopup",
        [](StoreOfferPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            PopupLayouts::Reference(go, c, "_compositePrefab", later, popup._compositePrefab);
            PopupLayouts::Reference(go, c, "_noAdsPrefab", later, popup._noAdsPrefab);
            PopupLayouts::Reference(go, c, "_closeBtn", later, popup._closeBtn);
            PopupLayouts::Reference(go, c, "_flyArc", later, popup._flyArc);
            PopupLayouts::Reference(go, c, "_root", later, popup._root);
        });
}

} // namespace Corvella::Tillora
