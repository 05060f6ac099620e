/*
 * Builds the entries of the store list, with one builder for each kind. A builder checks that its
 * feature, data and templates are there and otherwise adds no cards; the others take their cards
 * through AddView, while the rolling strip fills placements of its own container. Buy, watch and
 * press handlers hold the popup through an engine pointer, so one that outlives the popup does
 * nothing. The views, offers and subscriptions are kept in members for the rest of the popup. A
 * builder may run twice in one showing, so message registration is guarded by the stored
 * messenger.
 */
#include "store/popups/StorePopupRedesign.h"

#include "store/actions/VipOfferPopupAction.h"
#include "store/features/PiggyBankExtensions.h"
#include "store/features/VipBenefitsExtensions.h"
#include "store/features/VipBenefitsFeature.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/popups/PiggyBankScreenServices.h"
#include "store/popups/StoreOfferServices.h"
#include "store/popups/StorePopup.h"
#include "store/popups/StorePopupRedesignInternal.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/popups/framework/PopupServices.h"

#include <exception>
#include <string>

// The list's section builders: each appends its entry's views to the list (or the strip, or the coin-only grid).

namespace Corvella::Tillora {

namespace {

constexpr const char* PiggySaleRibbonKey = "piggy2.ribbon.sale";
constexpr const char* PiggySaleRibbonDefault = "Sale";

} // namespace

// Takes a copy of a template card from the pool for the given parent and returns its view. The
// result is null when the layout lacks the template or the parent is missing, so callers must test
// it; the builders then leave that card out.
template <typename TView>
TView* StorePopupRedesign::AddView(const Engine::ObjectPtr<TView>& prefab, Engine::Transform* parent) {
    const TView* original = prefab.Get();
    if (original == nullptr || parent == nullptr) {
        return nullptr;
    }
    Engine::GameObject* go = _cardPool.Take(*original->GetGameObject(), parent->GetGameObject());
    return go->template GetComponent<TView>();
}

// The piggy bank's entry: the current piggy with its "Piggy2" option; nothing without a campaign, a piggy, the
// option or the template.
void StorePopupRedesign::BuildPiggy() {
    const auto& piggies = PiggyBankEnvironment::Current();
    const auto feature = piggies.feature ? piggies.feature() : nullptr;
    const StoreServices& services = StoreEnvironment::Current();
    std::shared_ptr<PiggyBank> piggy;
    PaymentPage::OptionPtr option;
    // The order of the tests matters: TryGetPiggy fills in the piggy that TryGetPiggyOption reads.
    // The card is taken from the pool only once all of them hold, so a missing piece uses up no
    // copy.
    if (!feature || !feature->IsInitializedAndEnabled() || !feature->ActiveCampaign() || !feature->TryGetPiggy(piggy) ||
        !piggy || !PiggyBankExtensions::TryGetPiggyOption(services.store.get(), *piggy, option) || !_piggyBundle ||
        !_mainContainer) {
        return;
    }
    NewStoreCompositeBundleView* view = AddView(_piggyBundle, _mainContainer.Get());
    if (view == nullptr) {
        return;
    }
    // The card shows everything the piggy pays out, not just the option's bundle. A piggy with 500
    // coins, a reward of one item and an option without a bundle lists the coins and that item.
    // This bundle is for display: the purchase below is handed the option alone.
    auto reward = std::make_shared<SkuBundle>();
    reward->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), piggy->Coins()));
    if (const SkuBundle own = piggy->Reward().Filtered(); !own.IsEmpty()) {
        reward->Add(own);
    }
    if (const auto bundle = option->Bundle()) {
        if (const SkuBundle filtered = bundle->Filtered(); !filtered.IsEmpty()) {
            reward->Add(filtered);
        }
    }
    view->Setup(option, reward);
    view->BuyAction = [self = Engine::ObjectPtr<StorePopupRedesign>(this), option] {
        if (StorePopupRedesign* popup = self.Get()) {
            popup->BuyPiggyBundle(option);
        }
    };
    const auto badge = option->BadgeText();
    // A mark of the option's own wins over the forced sale: an option that is popular, or that has
    // any badge text, is left as it is. Only an unmarked option of a piggy with a forced sale gets
    // the "Sale" ribbon.
    if (!option->IsSale() && !option->IsPopular() && !option->IsBestValue() && (!badge || badge->empty()) &&
        PiggyBankExtensions::IsForceSalePiggy(piggy->Campaign(), piggy->Ordinal())) {
        view->SetBadgeActive(true);
        view->SetBadgeText(Popups::PopupEnvironment::Current().Localized(PiggySaleRibbonKey, PiggySaleRibbonDefault));
    }
    view->SetApplePayButtonEnabled(PiggyBankExtensions::IsApplePayButtonsEnabled(feature.get(), nullptr));
    // When the campaign lists the piggy twice, this refers to the card built last.
    _piggyBundleInstance.Reset(view);
    // The stored messenger also marks that the popup is registered, so a second piggy entry does
    // not register it again. It is kept apart from the store offers' messenger, since each feature
    // supplies its own.
    if (!_piggyMessenger) {
        _piggyMessenger = feature->Messenger();
        if (_piggyMessenger) {
            MessengerExtensions::Register<PiggyBankRewardCollectedMessage>(*_piggyMessenger, *this);
        }
    }
}

// The VIP plan's entry: a non-subscriber's card of the campaign's plan picked, whose buy opens the offer instead of
// buying (queued at 0) and closes the store.
void StorePopupRedesign::BuildVip() {
    const auto& services = StorePopupRedesignEnvironment::Current();
    const std::shared_ptr<VipBenefitsFeature> vip = services.vipBenefits ? services.vipBenefits() : nullptr;
    if (!vip || !_vipBundle || !_mainContainer || !VipBenefitsExtensions::ShowsStoreOffer(*vip)) {
        return;
    }
    const auto pages = vip->PaymentPages();
    const auto segments = vip->Segments() ? vip->Segments()->Query() : nullptr;
    if (!pages || !segments) {
        return;
    }
    std::shared_ptr<PaymentPageOption> option;
    // The pick needs both lists: the plans the campaign names and the options of the VIP
    // subscription page for the player's segments. Without a match there is no card.
    if (!VipBenefitsExtensions::TryPickStoreOption(
            vip->ActiveCampaign()->PaymentOptions(),
            pages->GetPaymentOptions(PaymentPageTypes::VIPSubscription, *segments), option)) {
        return;
    }
    NewStoreCompositeBundleView* view = AddView(_vipBundle, _mainContainer.Get());
    if (view == nullptr) {
        return;
    }
    const std::shared_ptr<SkuBundle> bundle = option->Bundle();
    // Setup gets a new bundle made from the plan's, or an empty one when the plan has none, so it
    // is not handed null here.
    view->Setup(option, std::make_shared<const SkuBundle>(bundle ? SkuBundle(*bundle, false) : SkuBundle()));
    view->SetApplePayButtonEnabled(VipBenefitsExtensions::IsApplePayButtonsEnabled(vip.get(), segments.get()));
    view->BuyAction = [self = Engine::ObjectPtr<StorePopupRedesign>(this)] {
        StorePopupRedesign* popup = self.Get();
        if (popup == nullptr) {
            return;
        }
        // The offer is queued before the popup starts to hide, with the funnel the popup has at
        // the press. Hide gets fresh result data, as nothing has been bought at this point.
        if (const auto& placements = StoreEnvironment::Current().placements) {
            placements->Invoke(std::make_shared<VipOfferPopupAction>(nullptr, false, popup->_funnel), 0);
        }
        popup->Hide(false, std::make_shared<PurchaseResultOutData>(), Popups::PopupCloseCompleted());
    };
    _vipBundleInstance.Reset(view);
}

void StorePopupRedesign::BuildVideoReward() {
    // Tested once, when the list is built, so the card can still be there when a video is no
    // longer ready. The press therefore goes through WatchAdsIfReady instead of starting a video
    // directly.
    if (!StorePopupRedesignDetail::CanShowVideo(VideoPlacement) || !_videoRewardBundle || !_mainContainer) {
        return;
    }
    const auto& config = BundleItemEnvironment::Current().gameConfig;
    NewStoreVideoRewardBundleView* view = AddView(_videoRewardBundle, _mainContainer.Get());
    if (view == nullptr) {
        return;
    }
    // The default of 20 coins also applies when there is no game config at all.
    view->Setup(config ? KeyValueStorageExtensions::GetInt(*config, VideoRewardKey, DefaultVideoRewardCoins)
                       : DefaultVideoRewardCoins);
    view->Watch = [self = Engine::ObjectPtr<StorePopupRedesign>(this)] {
        if (StorePopupRedesign* popup = self.Get()) {
            popup->WatchAdsIfReady();
        }
    };
    _videoRewardBundleInstance.Reset(view);
}

// The offers' map keeps the views of an earlier store-offer entry of this showing (a campaign may list the entry
// twice): each view's timer runs and each hides when its offer runs out. The list's clearing empties it.
void StorePopupRedesign::BuildStoreOffers() {
    const auto& feature = StoreOfferEnvironment::Current().feature;
    std::vector<StoreOfferFeature::OfferPtr> offers;
    if (!feature || !feature->TryGetStoreOffers(_funnel, offers) || offers.empty()) {
        return;
    }
    for (const auto& offer : offers) {
        // Without its payment option an offer has no bundle to choose a card by and nothing to set
        // the card up with.
        if (!offer || !offer->PaymentPage()) {
            continue;
        }
        const std::shared_ptr<SkuBundle> bundle = offer->PaymentPage()->Bundle();
        // The cast gives both branches one type, as the two card classes differ. A no-ads offer
        // built here does not become the scroll target; that is set in BuildRegular.
        NewStoreBundleView* view = IsSingleNoAds(bundle.get())
                                       ? static_cast<NewStoreBundleView*>(AddView(_noAdsBundle, _mainContainer.Get()))
                                       : AddView(_compositeBundle, _mainContainer.Get());
        if (view == nullptr) {
            continue;
        }
        view->Setup(offer->PaymentPage(), nullptr);
        view->SetTimerVisible(true);
        // Written at once, so that the card does not show the template's timer text until a later
        // update.
        view->UpdateTimer(std::chrono::duration_cast<SkuDuration>(offer->TimeLeft()));
        view->SetApplePayButtonEnabled(StoreOfferExtensions::IsApplePayButtonsEnabled(nullptr, nullptr));
        // The action keeps the whole offer, not just its payment option, because the purchase is
        // made for the offer.
        view->BuyAction = [self = Engine::ObjectPtr<StorePopupRedesign>(this), offer] {
            if (StorePopupRedesign* popup = self.Get()) {
                popup->BuyStoreOfferBundle(offer);
            }
        };
        // The view goes into both lists: _bundles holds it with the regular cards, and
        // _storeOffers ties it to the offer whose time it shows.
        _bundles.emplace_back(view);
        _storeOffers.emplace_back(Engine::ObjectPtr<NewStoreBundleView>(view), offer);
    }
    // Reached only when there are offers, and registers once even if the entry is built twice.
    if (!_messenger) {
        _messenger = feature->Messenger();
        if (_messenger) {
            MessengerExtensions::Register<StoreOfferPurchasedMessage>(*_messenger, *this);
        }
    }
}

void StorePopupRedesign::BuildRollingStrip() {
    StoreRollingItemsContainer* strip = _rollingContainer.Get();
    if (strip == nullptr) {
        return;
    }
    const auto& shop = StorePopupRedesignEnvironment::Current().rollingShop;
    const bool applePay = RollingShopExtensions::IsApplePayButtonsEnabled(shop.get());
    // One answer serves all slots of this build: when no video can show at the placement, the
    // faces are set up with their fallback.
    const bool useFallback = !StorePopupRedesignDetail::CanShowVideo(RollingVideoPlacement);
    std::shared_ptr<const RollingShopCampaign> campaign;
    // The strip is part of the layout, not a copied card, so without a campaign it is hidden
    // rather than left out. With a campaign it is switched on again, since an earlier build may
    // have hidden it.
    if (!shop || !shop->TryGetCampaign(campaign) || !campaign) {
        strip->GetGameObject()->SetActive(false);
        return;
    }
    strip->GetGameObject()->SetActive(true);
    for (const auto& slot : campaign->Slots()) {
        std::shared_ptr<const RollingShopOffer> next;
        slot->TryGetNextOffer(next);
        StoreRollingPlacement* placement = strip->AddPlacement();
        if (placement == nullptr) {
            continue;
        }
        StoreRollingItem* face = nullptr;
        // The current face comes first: if only the next one throws, the current one is already
        // known. An error stays within its slot, and the loop goes on to the others.
        try {
            face = placement->SetupCurrent(slot->CurrentOffer(), useFallback, applePay);
            placement->SetupNext(next, useFallback, applePay);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[Store] A rolling offer could not show: ") + error.what());
        }
        // If SetupCurrent threw, the face the placement already holds is used, so that its press
        // still has a handler.
        if (face == nullptr) {
            face = placement->_currentItem.Get();
        }
        if (face != nullptr) {
            // Subscribed on the slot's current face only. The subscription is stored so that it
            // can be dropped together with the strip.
            _rollingPresses.push_back(face->Pressed.Subscribe(
                [self = Engine::ObjectPtr<StorePopupRedesign>(this)](StoreRollingItem& item, bool fallback) {
                    if (StorePopupRedesign* popup = self.Get()) {
                        popup->OnRollingItemPressed(item, fallback);
                    }
                }));
        }
    }
    strip->SetBackgroundImage(campaign->BackgroundUrl());
    strip->SetTimerActive(campaign->ShowTimer());
    strip->SetTimerText(StorePopupRedesignDetail::Countdown(campaign->TimeLeft()));
}

void StorePopupRedesign::BuildRegular() {
    const StoreServices& services = StoreEnvironment::Current();
    if (!services.store) {
        return;
    }
    const PaymentPageQuery query = services.store->GetPaymentOptions();
    // Kept even if no option ends up with a card, because "store_shown" is sent with the page's
    // values.
    _paymentPage = query.Pp();
    std::vector<PaymentPage::OptionPtr> options;
    // Copied into a list of its own, as the options are sorted next. Options with the same
    // ordinal, none of them on sale, keep the order of the query.
    for (const PaymentPage::OptionPtr& option : query) {
        options.push_back(option);
    }
    StorePopup::SortOptions(options);
    // Read once, so that all options are judged by the same value. Without the service the player
    // counts as not owning endless no-ads, and such an option is shown.
    const bool ownsEndlessNoAds = services.noAdsTimeLeft && StorePopup::IsEndlessNoAds(services.noAdsTimeLeft());
    const bool applePay = StoreExtensions::IsApplePayButtonsEnabled(services.store.get(), nullptr);
    for (const PaymentPage::OptionPtr& option : options) {
        const std::shared_ptr<SkuBundle> bundle = option->Bundle();
        NewStoreBundleView* view = nullptr;
        switch (ChooseRegularCard(bundle.get(), ownsEndlessNoAds)) {
        case RegularCard::Skip:
            // Moves on to the next option, not just out of the switch, so no copy is taken from
            // the pool for a skipped one.
            continue;
        case RegularCard::Composite:
            view = AddView(_compositeBundle, _mainContainer.Get());
            break;
        case RegularCard::NoAds:
            view = AddView(_noAdsBundle, _mainContainer.Get());
            if (view != nullptr) {
                // With several no-ads cards the last one in sorted order becomes the scroll
                // target.
                _noAdsBundleRectTransform.Reset(view->GetGameObject()->GetComponent<Engine::UI::RectTransform>());
            }
            break;
        case RegularCard::Simple:
            // Without the grid the parent is null, AddView returns null and the option is left
            // out, while the other cards are still built.
            view = AddView(_simpleBundle, _smallContainer ? _smallContainer->GetTransform() : nullptr);
            break;
        }
        if (view == nullptr) {
            continue;
        }
        // Null means no separate bundle, unlike the piggy and VIP cards, which pass one made for
        // them.
        view->Setup(option, nullptr);
        view->SetApplePayButtonEnabled(applePay);
        view->BuyAction = [self = Engine::ObjectPtr<StorePopupRedesign>(this), option] {
            if (StorePopupRedesign* popup = self.Get()) {
                popup->BuyBundleHandler(option, nullptr);
            }
        };
        _bundles.emplace_back(view);
    }
}

} // namespace Corvella::Tillora
