#pragma once

// The redesigned store popup ("store_popup_redesign", resources/layouts/store_popup_redesign.json): one scroll
// list of everything the player can buy or earn, built anew at each showing from seven kinds of entry
// (StoreItemType): the piggy bank (1: the current piggy on the piggy card with its "Piggy2" option, its coins,
// its reward and the option's bundle, the "Sale" ribbon of a forced sale); the VIP plan (2: a non-subscriber's card
// of the campaign's plan the VIP feature picks, shown while its "show_store_offer" is "1"; its buy queues the VIP
// offer at 0 and closes the store); free coins for a video (3, "StoreItem", "reward_for_ads_store_item" coins); the
// rolling-shop strip (4); up to three store offers (5); the store page's options (6); RevU (7) shows nothing.
//
// The order is the store feature's active campaign's `Bundles`, each builder appending its views: the strip then
// moves to the list's child position min(i + 1, n) (i its index, n the entries), the coin-only grid to the end
// after the regular options; an entry listed twice is built twice. Without a campaign (or with an empty list)
// the default order reads: strip, piggy, free coins, store offers, regular options, VIP, coin-only grid.
//
// Regular options are sorted by ordinal, the one on sale first of a tie, otherwise stably; a single endless
// no-ads option is left out for a player with more than 365000 days of no-ads; more than one item takes the
// composite card, a single no-ads (or no-interstitials) item the no-ads card (the scroll target of
// ScrollToEnum::NoAdsBundle), a single coins item the simple card in the coin-only grid, anything else the
// composite card.
//
// Buying: an option through the purchasing service (the popup closes with the result; once it has gone the
// reward popup is queued at 0 instead; a refused, failed or cancelled purchase only logs and leaves it open); a
// store offer through the store offer feature (the reward comes as StoreOfferPurchasedMessage: reward popup at 0,
// the popup closes); the piggy through the piggy bank (the feature grants it; PiggyBankRewardCollectedMessage
// queues the reward popup at 0 and closes the popup, a deferred purchase shows nothing here); the free card's video
// (the ads-not-ready message when none can show); a rolling face's press by its offer's type (video, coins the player
// lacks: the out-of-coins tooltip, else the purchase, then the reward, 1.5 s, the spin and the faces refreshed, again
// 0.2 s later). A rolling purchase that fails, and a face whose offer has an unknown type, make the face's buttons
// interactable again.
//
// Above the list, the panels the list popup shows too (StorePopupPanels: the out-of-coins line for a player sent for
// lack of coins, the stamp card panel); layout member _panels.
//
// In the text front end "scroll down" and "scroll up" move the list by half its window.
//
// The cards are copies of the layout's templates. A popup that stays loaded once closed (PopupManager::
// StaysLoadedOnClose) copies, two frames after a showing, once its list is laid out, as many of each as that
// showing used for the next one (StoreCardPool), so that a showing with the same list copies nothing. A card shown once
// is destroyed once the popup has hidden (or when the list is built again), never shown a second time.
//
// The coin text follows the balance 3 s after each change; the popup is held weakly then, and once it has gone
// only the counters are told (TriggerSkuCounterUpdateMessage). Showing sends "store_shown", hiding
// "store_closed". Main thread only.

#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/StorePopupInData.h"
#include "store/badges/UIBadge.h"
#include "store/bundles/NewStoreCompositeBundleView.h"
#include "store/bundles/NewStoreSimpleBundleView.h"
#include "store/bundles/NewStoreVideoRewardBundleView.h"
#include "store/bundles/StoreCardPool.h"
#include "store/bundles/StoreRollingItemsContainer.h"
#include "store/offers/StoreOfferFeature.h"
#include "store/pages/PaymentPage.h"
#include "store/popups/StorePopupPanels.h"

#include "rewards/PiggyBankRewardCollectedMessage.h"

#include "features/config/schema/StoreConfigs.h"
#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/PlayerInventory.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/widgets/CenteredGridLayout.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class StorePopupRedesign final : public Popups::GenericPopup<StorePopupInData, PurchaseResultOutData>,
                                 public IRecipient<StoreOfferPurchasedMessage>,
                                 public IRecipient<PiggyBankRewardCollectedMessage>,
                                 public Engine::UI::ITextCommandTarget {
public:
    static constexpr const char* LayoutKey = "store_popup_redesign";
    static constexpr const char* VideoPlacement = "StoreItem";
    static constexpr const char* VideoSender = "ads_store_item";
    static constexpr const char* VideoRewardKey = "reward_for_ads_store_item";
    static constexpr std::int32_t DefaultVideoRewardCoins = 20;
    static constexpr const char* RollingVideoPlacement = "RollingStoreOffer";
    static constexpr const char* RollingAdPlacement = "RollingShop";
    static constexpr const char* ShownEvent = "store_shown";
    static constexpr const char* ClosedEvent = "store_closed";
    static constexpr float ScrollDelaySeconds = 0.15f;
    static constexpr float ScrollSeconds = 0.75f;
    static constexpr float CoinsRefreshSeconds = 3.0f;
    static constexpr float RollingRewardSeconds = 1.5f;
    static constexpr float RollingRefreshSeconds = 0.2f;
    // The text front end's scrolls of the list, half its window each, as a drag moves it.
    static constexpr const char* ScrollDownCommand = "scroll down";
    static constexpr const char* ScrollUpCommand = "scroll up";

    // The card a regular option takes; Skip for the endless no-ads option of a player who owns endless no-ads.
    enum class RegularCard { Skip, Composite, NoAds, Simple };

    StorePopupRedesign() = default;
    StorePopupRedesign(const StorePopupRedesign& other);
    ~StorePopupRedesign() override;

    Engine::ObjectPtr<Engine::UI::ScrollRect> _scroll;
    Engine::ObjectPtr<Engine::UI::RectTransform> _mainContainer;
    Engine::ObjectPtr<Widgets::CenteredGridLayout> _smallContainer;
    Engine::ObjectPtr<StoreRollingItemsContainer> _rollingContainer;
    Engine::ObjectPtr<NewStoreSimpleBundleView> _simpleBundle;
    Engine::ObjectPtr<NewStoreCompositeBundleView> _compositeBundle;
    Engine::ObjectPtr<NewStoreCompositeBundleView> _piggyBundle;
    Engine::ObjectPtr<NewStoreCompositeBundleView> _vipBundle;
    Engine::ObjectPtr<NewStoreSimpleBundleView> _noAdsBundle;
    Engine::ObjectPtr<NewStoreVideoRewardBundleView> _videoRewardBundle;
    Engine::ObjectPtr<UIBadge> _coinPanelBadge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsText;
    // The out-of-coins line and the stamp card panel, when the layout places them.
    Engine::ObjectPtr<StorePopupPanels> _panels;

    // The regular option's card for a bundle; `ownsEndlessNoAds`: the player has more than 365000 days of no-ads.
    static RegularCard ChooseRegularCard(const SkuBundle* bundle, bool ownsEndlessNoAds);
    // A store offer takes the no-ads card: exactly one item, no-ads or no-interstitials.
    static bool IsSingleNoAds(const SkuBundle* bundle);

    const std::vector<Engine::ObjectPtr<NewStoreBundleView>>& Bundles() const noexcept { return _bundles; }
    const std::shared_ptr<PaymentPage>& Page() const noexcept { return _paymentPage; }
    NewStoreVideoRewardBundleView* VideoRewardBundle() const noexcept { return _videoRewardBundleInstance.Get(); }
    Engine::UI::RectTransform* NoAdsScrollTarget() const noexcept { return _noAdsBundleRectTransform.Get(); }
    // The store offer a view shows; null for another view.
    std::shared_ptr<StoreOffer> OfferOf(const NewStoreBundleView* view) const;

    // The rolling face's press (each slot's current face raises it).
    void OnRollingItemPressed(StoreRollingItem& item, bool useFallback);

    void Receive(StoreOfferPurchasedMessage& message) override;
    void Receive(PiggyBankRewardCollectedMessage& message) override;
    // The piggy's entry of this showing; null without one.
    NewStoreCompositeBundleView* PiggyBundle() const noexcept { return _piggyBundleInstance.Get(); }
    void BuyPiggyBundle(PaymentPage::OptionPtr option);
    void UpdateEverySecond() override;
    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;
    void Hide(bool cancelled, std::shared_ptr<PurchaseResultOutData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;
    using GenericPopup::Hide;

    // The popup's component, with the shared panels read from `layouts` (resources/layouts).
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, const std::filesystem::path& layouts);

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<StorePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    // Once hidden (its object deactivated after the hide), the list's cards go.
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void GenerateBundles();
    void ClearBundles();
    void BuildPiggy();
    void BuildVip();
    void BuildVideoReward();
    void BuildStoreOffers();
    void BuildRollingStrip();
    void BuildRegular();
    Engine::Routine LayoutRoutine();
    Engine::Routine ScrollRoutine(Engine::ObjectPtr<Engine::UI::RectTransform> target);

    template <typename TView> TView* AddView(const Engine::ObjectPtr<TView>& prefab, Engine::Transform* parent);
    void MoveToChild(Engine::Transform* child, std::size_t position) const;
    void MoveToLast(Engine::Transform* child) const;

    void BuyBundleHandler(PaymentPage::OptionPtr option, std::shared_ptr<const SkuBundle> customBundle);
    void BuyStoreOfferBundle(std::shared_ptr<StoreOffer> offer);
    // "buy_clicked" with the option and its product details.
    void SendBuyClicked(const PaymentPageOption& option) const;
    void WatchAdsIfReady();
    void BuyRollingItem(Engine::ObjectPtr<StoreRollingItem> item, bool useFallback, FunnelPtr funnel);
    Engine::Routine ShowNextRollingItem(Engine::ObjectPtr<StoreRollingItem> item);
    void RefreshBadge();
    void SetCoinsText();
    void OnCoinsChanged();
    void SendEvent(const char* name) const;
    // "store_shown" with the page's values.
    void SendStoreShownAnalyticEvent() const { SendEvent(ShownEvent); }
    void Unregister();
    void RemoveCoinsListener();
    bool CanPurchaseNow() const;
    // The list's vertical position (1 its top, 0 its bottom) a scroll command moves it to; none for another line,
    // or when it would not move.
    std::optional<float> ScrollTarget(const std::string& line) const;

    // A kept popup's next showing starts as its first did: the list at the top, its own children in the layout's
    // order, no funnel or page of the showing before.
    void PutTheListBack();

    FunnelPtr _funnel;
    std::shared_ptr<PaymentPage> _paymentPage;
    // The list's position and its own children (the strip and the grid) as the layout placed them, read at the
    // first showing.
    std::optional<Engine::Vector2> _listStart;
    std::vector<Engine::ObjectPtr<Engine::Transform>> _listOwnChildren;
    Engine::ObjectPtr<NewStoreVideoRewardBundleView> _videoRewardBundleInstance;
    Engine::ObjectPtr<NewStoreCompositeBundleView> _piggyBundleInstance;
    Engine::ObjectPtr<NewStoreCompositeBundleView> _vipBundleInstance;
    Engine::ObjectPtr<Engine::UI::RectTransform> _noAdsBundleRectTransform;
    std::vector<Engine::ObjectPtr<NewStoreBundleView>> _bundles;
    std::vector<std::pair<Engine::ObjectPtr<NewStoreBundleView>, std::shared_ptr<StoreOffer>>> _storeOffers;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    std::shared_ptr<IMessenger> _messenger;
    std::shared_ptr<IMessenger> _piggyMessenger;
    // Each rolling face's press, bound to this popup; cleared with the strip.
    std::vector<EventSubscription> _rollingPresses;
    PlayerInventory::ItemChangedHandlerPtr _coinsListener;
    std::shared_ptr<PlayerInventory> _listenedInventory;
    // The cards of the next showing, copied from the templates once a showing has settled.
    StoreCardPool _cardPool;
    // Ends the routines of the rolling purchases with the popup (they hold it through engine pointers only).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Corvella::Tillora
