/*
 * Runs the redesigned store popup: on each showing it settles a funnel, rebuilds the list of
 * cards, fills the panels, coin text and badge, and starts listening for coin changes. The list
 * follows the active campaign's entries, or a fixed order without one, and a coroutine finishes
 * the sizes over the next frames. Purchases run as detached coroutines that may outlive the popup,
 * so they reach it through engine pointers or messages and either close it with the result or
 * queue a reward action. ClearBundles must come before PutTheListBack, and that before the cards
 * are built, because the list's own children are recorded on the first pass. Hiding drops the
 * message registrations and the coin listener, while the cards stay until the popup is disabled.
 */
#include "store/popups/StorePopupRedesign.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "store/popups/PiggyBankScreenServices.h"
#include "store/popups/StoreOfferServices.h"
#include "store/popups/StorePopup.h"
#include "store/popups/StorePopupRedesignInternal.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"
#include "store/views/StoreLocalization.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutUtility.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

namespace StorePopupRedesignDetail {

// The cast truncates toward zero when SkuDuration is coarser than nanoseconds, so a part of a unit
// is not shown.
std::string Countdown(std::chrono::nanoseconds left) {
    return AppTools::GetLocalizedTimerString(std::chrono::duration_cast<SkuDuration>(left),
                                             Localization::LocalizationProvider::Shared().get());
}

// Without an ads service the answer is false, the same as for a placement that has no video ready.
bool CanShowVideo(const std::string& placement) {
    const auto& ads = BundleItemEnvironment::Current().rewardedAds;
    return ads && ads->CanShowRewardedVideo(placement);
}

} // namespace StorePopupRedesignDetail

namespace {

// The trigger for funnels made in this popup: the fallback funnel of a showing without one, and
// the funnel of each store offer purchase.
constexpr const char* PopupTrigger = "store_popup";

// The action gets its own funnel pointer, so it does not depend on the popup still being there.
// With no placements service nothing is queued.
void QueueReward(const SkuBundle& reward, FunnelPtr funnel) {
    if (const auto& placements = StoreEnvironment::Current().placements) {
        placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(reward, nullptr, std::move(funnel),
                                                                                 StoreLocalization::StorePurchaseText(),
                                                                                 std::string(), true, 0.0f, 0.0f),
                           0);
    }
}

// A store page option's purchase: the popup closes with the result while it is there, else the reward popup is
// queued. The popup is held through an engine pointer only: the purchase may end after it has gone.
Task<> PurchaseOption(Engine::ObjectPtr<StorePopupRedesign> popup, PaymentPage::OptionPtr option,
                      std::shared_ptr<const SkuBundle> customBundle, FunnelPtr funnel) {
    IPurchasingApi* purchasing = BundleItemEnvironment::Current().Purchasing();
    if (purchasing == nullptr) {
        co_return;
    }
    // Declared outside the try block because the code after it needs the result; each failing path
    // has returned by then, so it is not null below.
    std::shared_ptr<const PurchaseResult> result;
    try {
        result = std::make_shared<PurchaseResult>(co_await purchasing->PurchaseAsync(option, funnel, {}));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The purchase did not complete: ") + error.what());
        co_return;
    }
    // The popup is looked up again after the await, since it may have closed or been destroyed
    // while the purchase ran. A popup already on its way out counts as gone: the reward is then
    // queued instead of being handed over through Hide.
    if (StorePopupRedesign* alive = popup.Get();
        alive != nullptr && alive->IsShowing() && !alive->IsInProcessOfHiding()) {
        alive->Hide(false, std::make_shared<PurchaseResultOutData>(result), Popups::PopupCloseCompleted());
        co_return;
    }
    // The caller's custom bundle wins over the bundle in the purchase result. With neither, an
    // empty bundle is queued, so the reward action is still created.
    const std::shared_ptr<SkuBundle>& reward = result->Reward();
    QueueReward(customBundle ? *customBundle : (reward ? *reward : SkuBundle()), result->Funnel());
}

// A store offer's purchase: its end reaches the popup as StoreOfferPurchasedMessage.
Task<> PurchaseStoreOffer(std::shared_ptr<StoreOfferFeature> feature, std::shared_ptr<StoreOffer> offer,
                          FunnelPtr funnel) {
    // The feature and the offer are parameters by value, so the coroutine keeps both alive until
    // the purchase ends, even if the popup has dropped its list of offers by then.
    try {
        co_await feature->PurchaseAsync(offer, std::move(funnel));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The store offer's purchase did not complete: ") + error.what());
    }
}

// The piggy's break: its reward reaches the popup as PiggyBankRewardCollectedMessage.
Task<> PurchasePiggy(Task<Store::PurchaseResult> purchase) {
    // The task is taken by value and lives in this coroutine until it ends. A cancelled purchase
    // ends quietly; other standard exceptions are logged and go no further.
    try {
        co_await purchase;
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The piggy's purchase did not complete: ") + error.what());
    }
}

// The coins changed 3 s ago: the counters are told, and the coin text follows while the popup is there.
Task<> RefreshCoinsLater(Engine::ObjectPtr<StorePopupRedesign> popup, std::function<void(StorePopupRedesign&)> set) {
    // The wait is converted to whole milliseconds, 3 s becoming 3000. The counter message goes out
    // even if the popup has gone meanwhile; only the popup's own text depends on the engine
    // pointer.
    co_await Task<>::Delay(std::chrono::milliseconds(static_cast<int>(StorePopupRedesign::CoinsRefreshSeconds * 1000)));
    Messenger::Send(TriggerSkuCounterUpdateMessage(SkuId::Coins, StorePopupRedesign::VideoSender));
    if (StorePopupRedesign* alive = popup.Get()) {
        set(*alive);
    }
}

} // namespace

// Copies only the references set by the layout; at this point they still name the source's
// objects, and OnCloned turns them to the clone's. Funnel, cards, offers, recorded list order,
// listener and messengers are left out, so a clone starts without a showing's state. A new layout
// reference has to be added here, in OnCloned and in RegisterLayout.
StorePopupRedesign::StorePopupRedesign(const StorePopupRedesign& other)
    : GenericPopup(other), IRecipient<StoreOfferPurchasedMessage>(), _scroll(other._scroll),
      _mainContainer(other._mainContainer), _smallContainer(other._smallContainer),
      _rollingContainer(other._rollingContainer), _simpleBundle(other._simpleBundle),
      _compositeBundle(other._compositeBundle), _piggyBundle(other._piggyBundle), _vipBundle(other._vipBundle),
      _noAdsBundle(other._noAdsBundle), _videoRewardBundle(other._videoRewardBundle),
      _coinPanelBadge(other._coinPanelBadge), _coinsText(other._coinsText), _panels(other._panels) {}

// The shared flag is cleared first, so that code holding a copy of the pointer can tell that the
// popup is gone before the rest is taken down.
StorePopupRedesign::~StorePopupRedesign() {
    *_alive = false;
    // Both calls do nothing if hiding has already done their work, so they matter for a popup
    // destroyed without being hidden.
    Unregister();
    RemoveCoinsListener();
}

// Without the remap a clone would build its cards into the source's containers and write to the
// source's coin text.
void StorePopupRedesign::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _scroll.Reset(map.Remap(_scroll.Get()));
    _mainContainer.Reset(map.Remap(_mainContainer.Get()));
    _smallContainer.Reset(map.Remap(_smallContainer.Get()));
    _rollingContainer.Reset(map.Remap(_rollingContainer.Get()));
    _simpleBundle.Reset(map.Remap(_simpleBundle.Get()));
    _compositeBundle.Reset(map.Remap(_compositeBundle.Get()));
    _piggyBundle.Reset(map.Remap(_piggyBundle.Get()));
    _vipBundle.Reset(map.Remap(_vipBundle.Get()));
    _noAdsBundle.Reset(map.Remap(_noAdsBundle.Get()));
    _videoRewardBundle.Reset(map.Remap(_videoRewardBundle.Get()));
    _coinPanelBadge.Reset(map.Remap(_coinPanelBadge.Get()));
    _coinsText.Reset(map.Remap(_coinsText.Get()));
    _panels.Reset(map.Remap(_panels.Get()));
}

// A popup without an animator component leaves this null, and OnHiding then skips the "out"
// animation.
void StorePopupRedesign::Awake() {
    GenericPopup::Awake();
    _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
}

// Both conditions are needed: a bundle of coins and no-ads contains the item but has a count of 2,
// so it does not qualify.
bool StorePopupRedesign::IsSingleNoAds(const SkuBundle* bundle) {
    return bundle != nullptr && bundle->Count() == 1 &&
           (bundle->Contains(static_cast<std::uint16_t>(SkuId::NoAds)) ||
            bundle->Contains(static_cast<std::uint16_t>(SkuId::NoInterstitials)));
}

// The order of the tests decides the card. For a player without endless no-ads, {Coins} gives
// Simple, {NoAds} gives NoAds, and {Coins, NoAds} gives Composite, because the count is tested
// before the contents. Null and whatever matches no test also give Composite.
StorePopupRedesign::RegularCard StorePopupRedesign::ChooseRegularCard(const SkuBundle* bundle, bool ownsEndlessNoAds) {
    if (bundle == nullptr) {
        return RegularCard::Composite;
    }
    // Tested before the count, so that a bundle the player already owns is skipped whether it
    // holds one item or several.
    if (ownsEndlessNoAds && StorePopup::IsEndlessNoAdsBundle(*bundle)) {
        return RegularCard::Skip;
    }
    if (bundle->Count() > 1) {
        return RegularCard::Composite;
    }
    if (bundle->Contains(static_cast<std::uint16_t>(SkuId::NoAds)) ||
        bundle->Contains(static_cast<std::uint16_t>(SkuId::NoInterstitials))) {
        return RegularCard::NoAds;
    }
    // Bundles with more than one item have left by now, so the count test only keeps out an empty
    // bundle.
    if (bundle->Count() == 1 && bundle->Contains(static_cast<std::uint16_t>(SkuId::Coins))) {
        return RegularCard::Simple;
    }
    return RegularCard::Composite;
}

// Compares live engine pointers, so an entry whose card was destroyed does not match an existing
// view. Null means that the view does not show a store offer.
std::shared_ptr<StoreOffer> StorePopupRedesign::OfferOf(const NewStoreBundleView* view) const {
    for (const auto& [shown, offer] : _storeOffers) {
        if (shown.Get() == view) {
            return offer;
        }
    }
    return nullptr;
}

void StorePopupRedesign::OnShowing(std::shared_ptr<StorePopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // The funnel is chosen anew at each showing: the caller's first, then one from the store, then
    // a plain one. It is therefore set before the cards, the panels and the shown event use it.
    _funnel = inData ? inData->Funnel : nullptr;
    if (!_funnel) {
        if (const auto& store = StoreEnvironment::Current().store) {
            _funnel = store->CreateFunnel(store->Tag(), PopupTrigger);
        } else {
            _funnel = Funnel::Create("Store", PopupTrigger, "store");
        }
    }
    // The cards come before the scroll below: ClearBundles resets the no-ads rectangle, so a
    // target read earlier would belong to the showing before.
    GenerateBundles();
    if (StorePopupPanels* panels = _panels.Get()) {
        panels->Show(inData && inData->IsTriggeredByOutOfCoins, _funnel, *this);
    }
    SetCoinsText();
    RefreshBadge();
    // Only NoAdsBundle sets a target here. For another value, or when no such card was built, the
    // target stays null and the routine ends at once.
    if (inData && inData->ScrollTo != ScrollToEnum::None) {
        Engine::ObjectPtr<Engine::UI::RectTransform> target;
        if (inData->ScrollTo == ScrollToEnum::NoAdsBundle) {
            target = _noAdsBundleRectTransform;
        }
        StartCoroutine([this, target]() { return ScrollRoutine(target); });
    }
    SendStoreShownAnalyticEvent();
    // A showing that follows another without a Hide between them would otherwise leave two
    // listeners, and each coin change would start two refreshes.
    RemoveCoinsListener();
    if (const auto& inventory = StorePopupRedesignEnvironment::Current().inventory) {
        Engine::ObjectPtr<StorePopupRedesign> self(this);
        // The handler holds an engine pointer rather than `this`, so a call that arrives after the
        // popup was destroyed does nothing.
        _coinsListener = std::make_shared<PlayerInventory::ItemChangedHandler>(
            [self](PlayerInventory&, const SkuItemChangedEventArgs&) {
                if (StorePopupRedesign* popup = self.Get()) {
                    popup->OnCoinsChanged();
                }
            });
        // The inventory is remembered together with the handler, so that removal goes to the
        // object the handler was added to, even if the environment has another inventory by then.
        inventory->AddChangeListener(SkuId::Coins, _coinsListener);
        _listenedInventory = inventory;
    }
}

// Each change starts its own delayed refresh; they are not merged. Changes at 0 s and 1 s refresh
// the text at about 3 s and 4 s, and each reads the amount held at that moment.
void StorePopupRedesign::OnCoinsChanged() {
    Forget(RefreshCoinsLater(Engine::ObjectPtr<StorePopupRedesign>(this),
                             [](StorePopupRedesign& popup) { popup.SetCoinsText(); }));
}

// With no label or no inventory the label keeps the text it had.
void StorePopupRedesign::SetCoinsText() {
    const auto& inventory = StorePopupRedesignEnvironment::Current().inventory;
    if (Engine::UI::TextLabel* text = _coinsText.Get(); text != nullptr && inventory) {
        text->SetText(std::to_string(inventory->GetSkuAmount(SkuId::Coins)));
    }
}

// Runs at each showing and then from the one-second update. The sources are filled in only when
// the badge has none, so sources set elsewhere are kept.
void StorePopupRedesign::RefreshBadge() {
    if (UIBadge* badge = _coinPanelBadge.Get()) {
        if (!badge->sources) {
            badge->sources = StorePopupRedesignEnvironment::Current().badgeSources;
        }
        badge->SetupItem();
    }
}

// Returns the popup to a list without cards. It may run twice in a row, as after a close and at
// the next showing, because each reference is reset and each collection emptied.
void StorePopupRedesign::ClearBundles() {
    // These three cards are kept in members of their own, not destroyed through the loop over
    // _bundles, so a new card kept in such a member must be added here too.
    for (Engine::GameObject* go : {_piggyBundleInstance ? _piggyBundleInstance->GetGameObject() : nullptr,
                                   _videoRewardBundleInstance ? _videoRewardBundleInstance->GetGameObject() : nullptr,
                                   _vipBundleInstance ? _vipBundleInstance->GetGameObject() : nullptr}) {
        if (go != nullptr) {
            Engine::Object::DestroyImmediate(go);
        }
    }
    _piggyBundleInstance.Reset(nullptr);
    _videoRewardBundleInstance.Reset(nullptr);
    _vipBundleInstance.Reset(nullptr);
    _noAdsBundleRectTransform.Reset(nullptr);
    _rollingPresses.clear();
    if (StoreRollingItemsContainer* strip = _rollingContainer.Get()) {
        strip->ClearItems();
        // An emptied strip shows again only when this showing builds it.
        strip->GetGameObject()->SetActive(false);
    }
    for (auto& view : _bundles) {
        if (NewStoreBundleView* bundle = view.Get()) {
            Engine::Object::DestroyImmediate(bundle->GetGameObject());
        }
    }
    _bundles.clear();
    _storeOffers.clear();
}

// Positions past the end are limited to the last child: with 5 children, position 7 becomes index
// 4.
void StorePopupRedesign::MoveToChild(Engine::Transform* child, std::size_t position) const {
    if (child == nullptr || !_mainContainer) {
        return;
    }
    // The count is unsigned, so an empty container needs its own case; 0 - 1 would wrap round to a
    // huge index.
    const std::size_t last = _mainContainer->ChildCount() == 0 ? 0 : _mainContainer->ChildCount() - 1;
    child->SetSiblingIndex(std::min(position, last));
}

void StorePopupRedesign::MoveToLast(Engine::Transform* child) const {
    if (child != nullptr) {
        child->SetAsLastSibling();
    }
}

// Undoes what the showing before did to the list: its scroll offset and the order of its own
// children, which GenerateBundles changes by moving the strip and the grid.
void StorePopupRedesign::PutTheListBack() {
    Engine::UI::RectTransform* content = _mainContainer.Get();
    if (content == nullptr) {
        return;
    }
    // A scroll still running from the showing before ends here.
    Engine::EngineTweens::Manager().KillByTarget(content);
    // The first pass only records. It must run before a card is added, or that card would be
    // remembered as one of the list's own children.
    if (!_listStart) {
        _listStart = content->AnchoredPosition();
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            _listOwnChildren.emplace_back(content->GetChild(i));
        }
        return;
    }
    content->SetAnchoredPosition(*_listStart);
    // Going up from 0 matters: each child lands behind those already placed and does not push them
    // out of position. Children that no longer exist are passed over.
    for (std::size_t i = 0; i < _listOwnChildren.size(); ++i) {
        if (Engine::Transform* child = _listOwnChildren[i].Get()) {
            child->SetSiblingIndex(i);
        }
    }
}

void StorePopupRedesign::GenerateBundles() {
    // The old cards are destroyed first, so that PutTheListBack records and reorders the list
    // without them. The payment page is dropped as well, so a page from an earlier showing is not
    // reused.
    ClearBundles();
    _paymentPage.reset();
    PutTheListBack();
    const StoreServices& services = StoreEnvironment::Current();
    std::shared_ptr<StoreCampaign> campaign;
    if (services.store) {
        campaign = services.store->ActiveCampaign();
    }
    // The strip and the grid belong to the layout and outlive the cards, so they are moved into
    // place rather than created; either may be null.
    Engine::Transform* strip = _rollingContainer ? _rollingContainer->GetTransform() : nullptr;
    Engine::Transform* grid = _smallContainer ? _smallContainer->GetTransform() : nullptr;
    // A campaign without entries is treated like no campaign, so the fixed order below is used
    // instead of an empty store.
    if (campaign && !campaign->Bundles().empty()) {
        const std::vector<StoreBundle>& entries = campaign->Bundles();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            switch (entries[i].Type()) {
            case StoreItemType::Piggy:
                BuildPiggy();
                break;
            case StoreItemType::Vip:
                BuildVip();
                break;
            case StoreItemType::RewardedVideo:
                BuildVideoReward();
                break;
            case StoreItemType::RollingShopOffer:
                BuildRollingStrip();
                // The strip is already in the list, so its place has to be set by hand. As the
                // third entry (i = 2) of five it asks for index 3, which MoveToChild limits to the
                // last child that exists at this moment.
                MoveToChild(strip, std::min(i + 1, entries.size()));
                break;
            case StoreItemType::StoreOffer:
                BuildStoreOffers();
                break;
            case StoreItemType::RegularOffer:
                BuildRegular();
                MoveToLast(grid);
                break;
            // Entry types that this popup has no card for are passed over, and the other entries
            // are still built.
            default:
                break;
            }
        }
    } else {
        BuildPiggy();
        BuildVideoReward();
        BuildStoreOffers();
        BuildVip();
        BuildRollingStrip();
        BuildRegular();
        // Each move to the front pushes the earlier ones back, so the calls run in reverse of the
        // wanted order: video, piggy, strip gives strip, piggy, video from the top. At the bottom
        // the VIP card goes last first and the grid then passes below it.
        if (_videoRewardBundleInstance) {
            _videoRewardBundleInstance->GetTransform()->SetAsFirstSibling();
        }
        if (_piggyBundleInstance) {
            _piggyBundleInstance->GetTransform()->SetAsFirstSibling();
        }
        if (_vipBundleInstance) {
            _vipBundleInstance->GetTransform()->SetAsLastSibling();
        }
        if (strip != nullptr) {
            strip->SetAsFirstSibling();
        }
        MoveToLast(grid);
    }
    StartCoroutine([this]() { return LayoutRoutine(); });
}

Engine::Routine StorePopupRedesign::LayoutRoutine() {
    // The cards were built in this frame; waiting for the next one lets the layout pass run before
    // sizes are adjusted.
    Engine::NextFrame first;
    co_await first;
    // The piggy card has a member of its own, so it is adjusted apart from the loop over _bundles,
    // where only composite cards need this step.
    if (NewStoreCompositeBundleView* piggy = _piggyBundleInstance.Get()) {
        piggy->AdjustBundleSize();
    }
    for (const auto& view : _bundles) {
        if (auto* composite = dynamic_cast<NewStoreCompositeBundleView*>(view.Get())) {
            composite->AdjustBundleSize();
        }
    }
    // Adjusted cards change the layout again, so the grid's last row is centred a frame later and
    // the whole list is rebuilt after that.
    Engine::NextFrame second;
    co_await second;
    if (Widgets::CenteredGridLayout* grid = _smallContainer.Get()) {
        grid->CenterLastRow();
    }
    if (Engine::UI::RectTransform* content = _mainContainer.Get()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    // The next showing's cards, made now that this one has settled; not for a popup released when it closes.
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // Without a popup manager the cards are still made ahead; only a manager that says the popup
    // is not kept on close stops this.
    if (manager != nullptr && !manager->StaysLoadedOnClose(ID())) {
        co_return;
    }
    // The composite template stands for all of them: its parent is taken as the object that holds
    // the templates. Without that template the popup's own object is searched instead.
    const NewStoreBundleView* anyTemplate = _compositeBundle.Get();
    Engine::GameObject* templates = anyTemplate != nullptr ? anyTemplate->GetGameObject()->Parent() : nullptr;
    _cardPool.Refill(templates != nullptr ? *templates : *GetGameObject());
    if (StoreRollingItemsContainer* strip = _rollingContainer.Get()) {
        strip->RefillPlacements();
    }
}

Engine::Routine StorePopupRedesign::ScrollRoutine(Engine::ObjectPtr<Engine::UI::RectTransform> target) {
    if (!target) {
        co_return;
    }
    // Waits for the popup's opening animation and a short delay on top, so that the scroll does
    // not run while the popup is still moving.
    Engine::WaitForSeconds wait{animDuration + ScrollDelaySeconds};
    co_await wait;
    Engine::UI::RectTransform* content = _mainContainer.Get();
    // Both are checked again, since the popup may have been closed and its cards destroyed during
    // the wait.
    if (content == nullptr || !target) {
        co_return;
    }
    const std::size_t index = target->GetSiblingIndex();
    // Adds up the heights of the active children above the target. With heights 200, 150
    // (inactive) and 300 before a target at index 3 the sum is 500, and the content moves to y =
    // 500.
    float sum = 0;
    for (std::size_t i = 0; i < content->ChildCount() && i < index; ++i) {
        Engine::Transform* child = content->GetChild(i);
        if (child == nullptr || !child->GetGameObject()->ActiveSelf()) {
            continue;
        }
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(child)) {
            sum += rect->GetRect().height;
        }
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The tween's callbacks hold an engine pointer, so a step after the content was destroyed
    // writes nothing. Naming the content as the tween's target is what lets OnHiding and
    // PutTheListBack stop it with KillByTarget.
    Engine::ObjectPtr<Engine::UI::RectTransform> moved(content);
    Engine::EngineTweens::Manager()
        .To<Engine::Vector2>([moved] { return moved ? moved->AnchoredPosition() : Engine::Vector2{}; },
                             [moved](const Engine::Vector2& at) {
                                 if (moved) {
                                     moved->SetAnchoredPosition(at);
                                 }
                             },
                             Engine::Vector2{0, sum}, ScrollSeconds)
        .SetTarget(content);
}

void StorePopupRedesign::UpdateEverySecond() {
    for (const auto& [view, offer] : _storeOffers) {
        NewStoreBundleView* shown = view.Get();
        if (shown == nullptr || !offer) {
            continue;
        }
        // An offer that has run out only has its card hidden. The pair stays in _storeOffers until
        // ClearBundles, so later ticks meet it again and hide it again without harm.
        const auto left = offer->TimeLeft();
        if (left <= UtcTime::duration::zero()) {
            shown->GetGameObject()->SetActive(false);
        } else {
            shown->UpdateTimer(std::chrono::duration_cast<SkuDuration>(left));
        }
    }
    std::shared_ptr<const RollingShopCampaign> campaign;
    const auto& shop = StorePopupRedesignEnvironment::Current().rollingShop;
    // The strip's timer is written only while the rolling shop reports a campaign; otherwise the
    // text stays as it was.
    if (StoreRollingItemsContainer* strip = _rollingContainer.Get();
        strip != nullptr && shop && shop->TryGetCampaign(campaign) && campaign) {
        strip->SetTimerText(StorePopupRedesignDetail::Countdown(campaign->TimeLeft()));
    }
    RefreshBadge();
}

// Works out where a scroll command would take the list, without moving it. It gives no value for
// an unknown command, while the popup is not showing or is hiding, when the content fits the
// window, and at the end of the list.
std::optional<float> StorePopupRedesign::ScrollTarget(const std::string& line) const {
    Engine::UI::ScrollRect* scroll = _scroll.Get();
    Engine::UI::RectTransform* content = _mainContainer.Get();
    const auto* window = scroll ? dynamic_cast<const Engine::UI::RectTransform*>(scroll->GetTransform()) : nullptr;
    if (window == nullptr || content == nullptr || !IsShowing() || IsInProcessOfHiding()) {
        return std::nullopt;
    }
    // Letter case is ignored for ASCII letters, so the command constants must be lower case to
    // match.
    const std::string lower = AsciiText::ToLower(line);
    const bool down = lower == ScrollDownCommand;
    if (!down && lower != ScrollUpCommand) {
        return std::nullopt;
    }
    // The range is the part of the content outside the window. At zero or below there is nothing
    // to scroll, and leaving here also avoids dividing by zero in the step.
    const float range = content->GetRect().height - window->GetRect().height;
    if (range <= 0.0f) {
        return std::nullopt;
    }
    // The position runs from 1 at the top to 0 at the bottom, so going down subtracts. A step is
    // half a window: for content of 2000 and a window of 800 the range is 1200 and the step 400 /
    // 1200, about 0.33, so one command down from the top gives about 0.67.
    const float now = scroll->VerticalNormalizedPosition();
    const float step = window->GetRect().height / 2.0f / range;
    const float target = std::clamp(down ? now - step : now + step, 0.0f, 1.0f);
    // At the end of the list the limited target equals the present position; giving no value there
    // leaves the command untaken.
    if (std::abs(target - now) < 0.0001f) {
        return std::nullopt;
    }
    return target;
}

// Asks the same function as RunTextCommand, so a command is accepted just when running it would
// move the list.
bool StorePopupRedesign::TakesTextCommand(const std::string& line) const {
    return ScrollTarget(line).has_value();
}

bool StorePopupRedesign::RunTextCommand(const std::string& line) {
    const std::optional<float> target = ScrollTarget(line);
    if (!target) {
        return false;
    }
    // _scroll needs no check of its own: ScrollTarget gives a value only when the scroll view
    // exists.
    _scroll->SetVerticalNormalizedPosition(*target);
    return true;
}

// The manager's call can also show the store error, so it is more than a question. Callers test
// for a missing option or offer before it, and the short circuit then keeps the error from
// appearing for a press that could not buy anyway.
bool StorePopupRedesign::CanPurchaseNow() const {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    return manager == nullptr ||
           manager->ShowStoreErrorIfCannotPurchase(Popups::PopupEnvironment::Current().purchasing.get());
}

void StorePopupRedesign::SendBuyClicked(const PaymentPageOption& option) const {
    const BundleItemServices& cards = BundleItemEnvironment::Current();
    // Without an event manager nothing is sent, and the purchase goes on regardless.
    if (Analytics::IAnalyticsProvider* events = cards.EventManager()) {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*events, "buy_clicked");
        AnalyticsExtensions::AddPaymentOption(builder, &option, true);
        // A missing funnel is passed as an empty optional, so the event is sent in that case too.
        builder.AddParameter("purchase_funnel_id", _funnel ? _funnel->Id() : std::nullopt);
        AnalyticsExtensions::AddGameFunnel(builder, cards.appInfo.get());
        if (IPurchasingApi* purchasing = cards.Purchasing()) {
            builder.AddParameter("payment_page_SOURCE", purchasing->StoreSource());
        }
        builder.Send();
    }
}

void StorePopupRedesign::BuyBundleHandler(PaymentPage::OptionPtr option,
                                          std::shared_ptr<const SkuBundle> customBundle) {
    if (!option || !CanPurchaseNow()) {
        return;
    }
    // Sent once the checks have passed and before the purchase starts, so it counts attempts,
    // including those that later fail or are cancelled.
    SendBuyClicked(*option);
    // This catches only what is thrown while starting. Failures after the first suspension are
    // handled in PurchaseOption, which has its own try block.
    try {
        Forget(PurchaseOption(Engine::ObjectPtr<StorePopupRedesign>(this), std::move(option), std::move(customBundle),
                              _funnel));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The purchase could not start: ") + error.what());
    }
}

void StorePopupRedesign::BuyStoreOfferBundle(std::shared_ptr<StoreOffer> offer) {
    const auto& feature = StoreOfferEnvironment::Current().feature;
    if (!offer || !feature || !CanPurchaseNow()) {
        return;
    }
    try {
        // The purchase gets a new funnel under the feature's tag, not the popup's _funnel, so its
        // events are grouped under the offer feature.
        Forget(PurchaseStoreOffer(feature, std::move(offer), feature->CreateFunnel(feature->Tag(), PopupTrigger)));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The store offer's purchase could not start: ") + error.what());
    }
}

// The reward is queued before the popup hides, and a result without a reward queues an empty
// bundle. Hide gets null out data here: the reward travels through the queue, unlike in
// PurchaseOption, which passes the result through Hide.
void StorePopupRedesign::Receive(StoreOfferPurchasedMessage& message) {
    const std::shared_ptr<SkuBundle>& reward = message.Result().Reward();
    QueueReward(reward ? *reward : SkuBundle(), message.Result().Funnel());
    Hide(false, std::shared_ptr<PurchaseResultOutData>(), Popups::PopupCloseCompleted());
}

void StorePopupRedesign::BuyPiggyBundle(PaymentPage::OptionPtr option) {
    const auto& piggies = PiggyBankEnvironment::Current();
    const auto feature = piggies.feature ? piggies.feature() : nullptr;
    std::shared_ptr<PiggyBank> piggy;
    // The order matters: the option and the feature are tested before use, and TryGetPiggy fills
    // `piggy` before it is read. A piggy that cannot be broken ends here, with no event sent.
    if (!option || !feature || !feature->TryGetPiggy(piggy) || !piggy || !CanPurchaseNow() || !piggy->CanBreak()) {
        return;
    }
    SendBuyClicked(*option);
    try {
        // PurchaseAsync is called inside this try block, so an exception thrown directly by the
        // call is logged here, while one stored in the task is logged by PurchasePiggy.
        Forget(PurchasePiggy(piggy->PurchaseAsync(option->Id(), _funnel)));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Store] The piggy's purchase could not start: ") + error.what());
    }
}

void StorePopupRedesign::Receive(PiggyBankRewardCollectedMessage& message) {
    // For a deferred purchase nothing is queued and the popup stays open.
    if (message.IsDeferredPurchase()) {
        return;
    }
    QueueReward(message.Reward(), message.Funnel());
    Hide(false, std::shared_ptr<PurchaseResultOutData>(), Popups::PopupCloseCompleted());
}

void StorePopupRedesign::WatchAdsIfReady() {
    const BundleItemServices& cards = BundleItemEnvironment::Current();
    NewStoreVideoRewardBundleView* view = _videoRewardBundleInstance.Get();
    // A missing service, a video that is not ready and a missing card are treated alike: the
    // player gets the ads-not-ready popup, if there is a manager to show it.
    if (!cards.rewardedAds || !cards.rewardedAds->CanShowRewardedVideo(VideoPlacement) || view == nullptr) {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->ShowAdsNotReadyPopup(nullptr);
        }
        return;
    }
    const auto& placements = StoreEnvironment::Current().placements;
    if (!placements) {
        return;
    }
    // The reward is copied now because the card may be destroyed before the video ends. The
    // callback below captures copies and not `this`, so the player is still rewarded after the
    // popup has closed.
    const SkuBundle reward = view->Reward() ? *view->Reward() : SkuBundle();
    FunnelPtr funnel = _funnel;
    auto award = cards.awardBundle;
    placements->InvokeImmediate(std::make_shared<AdsRewardedVideoAction>(
        cards.rewardedAds, VideoPlacement, VideoSender, nullptr, funnel,
        [reward, funnel, award] {
            // The bundle is awarded first and shown afterwards. With no award function set, only
            // the reward action runs.
            if (award) {
                award(reward, VideoSender, funnel);
            }
            // The placements service is looked up again, as the callback runs later and the
            // environment may have changed since the video started.
            if (const auto& queue = StoreEnvironment::Current().placements) {
                queue->InvokeImmediate(std::make_shared<Presentation::SkuBundleRewardAction>(
                    reward, nullptr, funnel, std::string(), std::string(), true, 0.0f, 0.0f));
            }
        },
        false));
}

void StorePopupRedesign::SendEvent(const char* name) const {
    StorePopup::SendStoreEvent(name, _funnel, _paymentPage, true);
}

void StorePopupRedesign::OnHiding() {
    // Stops a scroll still in progress, so the list does not move while the popup animates out.
    if (Engine::UI::RectTransform* content = _mainContainer.Get()) {
        Engine::EngineTweens::Manager().KillByTarget(content);
    }
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    // From here a purchase message no longer reaches Receive, so a popup that is already closing
    // does not queue a reward or call Hide again from there.
    Unregister();
    SendEvent(ClosedEvent);
    GenericPopup::OnHiding();
}

void StorePopupRedesign::OnDisable() {
    GenericPopup::OnDisable();
    // Deactivated while showing (an ancestor hidden), the list stays for the popup's return.
    if (!IsShowing()) {
        // The cards are removed here and not in OnHiding, so they remain visible while the "out"
        // animation plays.
        ClearBundles();
    }
}

void StorePopupRedesign::Hide(bool cancelled, std::shared_ptr<PurchaseResultOutData> outData,
                              Popups::PopupCloseCompleted customCloseCompleted) {
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
    // Later coin changes start no more refreshes. One already waiting still ends normally, as it
    // checks the popup through its engine pointer.
    RemoveCoinsListener();
}

// Each messenger pointer doubles as the mark that this popup is registered there. Resetting it
// makes a second call harmless, which is needed because both OnHiding and the destructor call
// this.
void StorePopupRedesign::Unregister() {
    if (_messenger) {
        MessengerExtensions::Unregister<StoreOfferPurchasedMessage>(*_messenger, *this);
        _messenger.reset();
    }
    if (_piggyMessenger) {
        MessengerExtensions::Unregister<PiggyBankRewardCollectedMessage>(*_piggyMessenger, *this);
        _piggyMessenger.reset();
    }
}

// Called before adding a listener, after hiding and on destruction. Removal needs the same handler
// pointer that was added, so both members are kept together and dropped together.
void StorePopupRedesign::RemoveCoinsListener() {
    if (_listenedInventory && _coinsListener) {
        _listenedInventory->RemoveChangeListener(SkuId::Coins, _coinsListener);
    }
    _listenedInventory.reset();
    _coinsListener.reset();
}

void StorePopupRedesign::RegisterLayout(Engine::UI::UILayoutLoader& loader, const std::filesystem::path& layouts) {
    // The panels are registered along with the popup, because the popup's layout places that
    // component and refers to it through `_panels`.
    StorePopupPanels::RegisterLayout(loader, layouts);
    Popups::PopupLayouts::Register<StorePopupRedesign>(
        loader, "StorePopupRedesign",
        [](StorePopupRedesign& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            // The strings are the property names in the layout file, so renaming one means
            // changing the layouts too.
            PopupLayouts::Reference(go, c, "_scroll", later, popup._scroll);
            PopupLayouts::Reference(go, c, "_mainContainer", later, popup._mainContainer);
            PopupLayouts::Reference(go, c, "_smallContainer", later, popup._smallContainer);
            PopupLayouts::Reference(go, c, "_rollingContainer", later, popup._rollingContainer);
            PopupLayouts::Reference(go, c, "_simpleBundle", later, popup._simpleBundle);
            PopupLayouts::Reference(go, c, "_compositeBundle", later, popup._compositeBundle);
            PopupLayouts::Reference(go, c, "_piggyBundle", later, popup._piggyBundle);
            PopupLayouts::Reference(go, c, "_vipBundle", later, popup._vipBundle);
            PopupLayouts::Reference(go, c, "_noAdsBundle", later, popup._noAdsBundle);
            PopupLayouts::Reference(go, c, "_videoRewardBundle", later, popup._videoRewardBundle);
            PopupLayouts::Reference(go, c, "_coinPanelBadge", later, popup._coinPanelBadge);
            PopupLayouts::Reference(go, c, "_coinsText", later, popup._coinsText);
            PopupLayouts::Reference(go, c, "_panels", later, popup._panels);
        });
}

} // namespace Corvella::Tillora
