/*
 * Shows a campaign's offers in the popup's item views and carries out the one the player picks.
 * OnShowing pairs items with views by position and binds each view to CollectBoosters, which sends
 * coin and money items to StartPurchase and video items to RunVideo. A purchase is granted by the
 * feature and only displayed here, while a video's reward is added to the inventory by this code.
 * For instant use the booster waits in `lastBooster_` until RewardUserForAdsVideo takes it. Work
 * that may outlast the popup holds its own copies of the services and checks that the popup still
 * exists.
 */
#include "store/boosters/BoostersPurchasingPopup.h"

#include "ads/actions/RewardedVideoChoice.h"
#include "placements/PlacementCollection.h"
#include "player/record/IPlayer.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/pages/PaymentPageOption.h"
#include "store/views/StoreLocalization.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

#include <exception>
#include <utility>

namespace Corvella::Tillora {

namespace {

// The highest number Register looks for among the `_item` keys; a layout with more views needs
// this raised.
constexpr std::size_t MaxItemViews = 9;

// Displays the reward and adds nothing to the inventory itself, so callers do the grant before it.
// Without placements nothing is displayed, but the grant stands.
void InvokeReward(PlacementCollection* placements, const SkuBundle& reward,
                  std::shared_ptr<const ::Corvella::Funnel> funnel, std::string header) {
    if (placements == nullptr) {
        return;
    }
    placements->InvokeImmediate(std::make_shared<Presentation::SkuBundleRewardAction>(
        reward, nullptr, std::move(funnel), std::move(header), std::string(), true, 0.0f, 0.0f));
}

} // namespace

// The popup data and the waiting booster are left out, so a clone cannot pay out a booster
// remembered by its source.
BoostersPurchasingPopup::BoostersPurchasingPopup(const BoostersPurchasingPopup& other)
    : GenericPopup(other), _titleText(other._titleText), _descriptionText(other._descriptionText), _items(other._items),
      services_(other.services_) {}

void BoostersPurchasingPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _titleText.Reset(map.Remap(_titleText.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    // By reference, since each element must be replaced in place; a copy would leave the clone's
    // list naming the source's views.
    for (auto& item : _items) {
        item.Reset(map.Remap(item.Get()));
    }
}

void BoostersPurchasingPopup::Log(const std::string& text) const {
    if (services_.Logger) {
        services_.Logger->LogWarning(text);
    } else {
        Engine::Debug::LogWarning(text);
    }
}

// May be called before any data has been shown: no data, or data without a funnel, gives the
// default one.
std::shared_ptr<const ::Corvella::Funnel> BoostersPurchasingPopup::PopupFunnel() const {
    return data_ && data_->PurchaseFunnel() ? data_->PurchaseFunnel() : ::Corvella::Funnel::CreateDefault();
}

void BoostersPurchasingPopup::OnShowing(std::shared_ptr<BoostersPurchasingPopupData> inData,
                                        std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    data_ = inData;
    // A booster left from an earlier showing, such as a video that never paid, must not be granted
    // during this one. It is dropped even when the new data is null.
    lastBooster_.reset();
    if (!inData) {
        return;
    }
    if (_titleText) {
        _titleText->SetText(inData->Name());
    }
    if (_descriptionText) {
        _descriptionText->SetText(inData->Description());
    }
    // A static empty list, so that both sides of the choice are existing vectors and `items`
    // refers to one of them without a copy.
    static const std::vector<BoostersPurchasingCampaign::ItemPtr> none;
    const auto& items = inData->Campaign() ? inData->Campaign()->CampaignItems() : none;
    // Surplus items are only logged: with 3 items and 2 views the third offer does not appear, and
    // the message says 1.
    if (items.size() > _items.size()) {
        Log("[BoostersPurchasingPopup] " + std::to_string(items.size() - _items.size()) +
            " campaign item(s) without a view");
    }
    // The callback is stored in the views and may be called long after this method returns, so it
    // holds an object reference and not `this`.
    Engine::ObjectPtr<BoostersPurchasingPopup> self(this);
    const auto collect = [self](const BoostersPurchasingItem::ItemPtr& item, Engine::UI::Button* button) {
        if (BoostersPurchasingPopup* popup = self.Get()) {
            popup->CollectBoosters(item, button);
        }
    };
    for (std::size_t i = 0; i < _items.size(); ++i) {
        BoostersPurchasingItem* view = _items[i].Get();
        // A missing view still uses up its position: if view 0 is missing, item 0 is not shown and
        // view 1 still gets item 1.
        if (view == nullptr) {
            Log("[BoostersPurchasingPopup] item view " + std::to_string(i) + " is missing");
            continue;
        }
        if (i >= items.size()) {
            Log("[BoostersPurchasingPopup] no campaign item for view " + std::to_string(i));
            view->GetGameObject()->SetActive(false);
            continue;
        }
        const auto& item = items[i];
        // An earlier showing may have turned the view off, so it is turned on before the item
        // decides again whether it can be offered.
        view->GetGameObject()->SetActive(true);
        view->SetPurchasingItem(item);
        switch (item->Type()) {
        case BoostersPurchasingType::Coins:
            view->SetCoinsPurchasData(collect);
            break;
        case BoostersPurchasingType::ADS:
            // Without an ads service the popup hides the view itself; with one, the view hides
            // when no rewarded video can be shown.
            if (!services_.Ads) {
                view->GetGameObject()->SetActive(false);
            } else {
                view->SetAdsPurchasData(services_.Ads->CanShowRewardedVideo(PlacementType), collect);
            }
            break;
        case BoostersPurchasingType::USD:
            // No option for the player's segments means no price to show and nothing to buy, so
            // the view is turned off.
            if (const auto option = item->PpOption()) {
                view->SetUsdPurchasData(option->PriceString().value_or(""), collect);
            } else {
                view->GetGameObject()->SetActive(false);
            }
            break;
        }
    }
}

void BoostersPurchasingPopup::CollectBoosters(const BoostersPurchasingItem::ItemPtr& item, Engine::UI::Button* button) {
    if (!item) {
        return;
    }
    switch (item->Type()) {
    case BoostersPurchasingType::USD:
        // Applies to money only, coins skip it. An unset check lets the purchase go on; one that
        // returns false ends the click without a message.
        if (services_.CanPurchase && !services_.CanPurchase()) {
            return;
        }
        StartPurchase(item, button);
        break;
    case BoostersPurchasingType::Coins:
        StartPurchase(item, button);
        break;
    case BoostersPurchasingType::ADS:
        RunVideo(item);
        break;
    }
}

// Asks the feature for the booster's campaign at the moment of the click instead of using the one
// shown, so window and segments are judged anew. If the feature is absent or disabled, or no
// campaign is active, the answer is false and the video takes the ordinary path.
bool BoostersPurchasingPopup::IsInstantUse(const BoostersPurchasingCampaignItem& item) const {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    std::shared_ptr<const BoostersPurchasingCampaign> campaign;
    return feature && feature->IsInitializedAndEnabled() &&
           feature->TryGetCampaign(static_cast<SkuId>(item.RewardSkuItem().Sku), campaign) &&
           campaign->IsInstantUseAfterAds();
}

void BoostersPurchasingPopup::RunVideo(const BoostersPurchasingItem::ItemPtr& item) {
    if (!services_.Placements) {
        return;
    }
    RewardedVideoRequest request{.ads = services_.Ads,
                                 .offers = services_.LowEcpm,
                                 .adPlacement = PlacementType,
                                 .sender = Sender,
                                 .funnel = PopupFunnel(),
                                 .offerFunnel = ::Corvella::Funnel::Create(PlacementType, Sender, std::nullopt)};
    if (IsInstantUse(*item)) {
        // Set before the action is invoked, because the reward step finds the booster only here;
        // set later, a step that ran at once would grant nothing.
        lastBooster_ = item->RewardSkuItem();
        Engine::ObjectPtr<BoostersPurchasingPopup> self(this);
        request.skipProgressNotification = true;
        request.rewardStep = [self] {
            if (BoostersPurchasingPopup* popup = self.Get()) {
                popup->RewardUserForAdsVideo();
            }
        };
        // The popup stays until the video pays.
        services_.Placements->InvokeImmediate(ChooseRewardedVideoAction(std::move(request)));
        return;
    }
    // The value of a video without instant use is asked at "Task", not at this popup's placement, as the game has
    // always asked it; the video itself still plays at "BoostersPurchasing".
    request.ecpmPlacement = NonInstantEcpmPlacement;
    request.skipProgressNotification = data_ && data_->PregameBoosters();
    // The grant holds the player, never the popup: the popup hides now.
    request.rewardStep = [player = services_.Player, reward = SkuBundle(item->RewardSkuItem(), true),
                          funnel = request.funnel] {
        // Without a player the video still plays but nothing is added.
        if (player) {
            player->Inventory().Add(reward, SkuTransactionContext(VideoBonusType, Sender, funnel));
        }
    };
    // The request is moved away here, so the reward step had to take its copy of the funnel
    // earlier.
    services_.Placements->InvokeImmediate(ChooseRewardedVideoAction(std::move(request)));
    Hide(false);
}

// Grants the remembered booster, then displays it, announces it and hides the popup. The result is
// null on both paths, so a caller gets no further action to run.
UiActionPtr BoostersPurchasingPopup::RewardUserForAdsVideo() {
    // Forgotten first, so that a second call adds nothing.
    const std::optional<SkuItem> booster = std::exchange(lastBooster_, std::nullopt);
    if (!booster) {
        return nullptr;
    }
    const SkuBundle reward(*booster);
    const auto funnel = PopupFunnel();
    // The grant comes before the message, so that whoever receives the message finds the booster
    // already in the inventory.
    if (services_.Player) {
        services_.Player->Inventory().Add(reward, SkuTransactionContext(InstantBonusType, Sender, funnel));
    }
    // An unset mode check counts as not being in farm mode: the booster is granted and announced,
    // but not displayed.
    if (services_.IsFarmMode && services_.IsFarmMode()) {
        InvokeReward(services_.Placements.get(), reward, funnel, std::string());
    }
    if (services_.Messenger) {
        BoostersPurchasingReceivedMessage message(static_cast<SkuId>(booster->Sku));
        MessengerExtensions::Send(*services_.Messenger, message);
    }
    Hide(false);
    return nullptr;
}

void BoostersPurchasingPopup::StartPurchase(const BoostersPurchasingItem::ItemPtr& item, Engine::UI::Button* button) {
    // The service is a function that is called for each purchase, so the feature is the one in
    // place at the click.
    auto feature = services_.Feature ? services_.Feature() : nullptr;
    if (!feature) {
        Log("[BoostersPurchasingPopup] no feature to buy from");
        return;
    }
    // A local copy for the error handler, which may run after the popup is destroyed and so must
    // not read `services_`.
    const auto logger = services_.Logger;
    // The arguments are taken by value and the popup only as an object reference, so the coroutine
    // can finish without the popup. The handler reports what escapes the coroutine; failures of
    // the purchase itself are caught and logged inside it.
    Forget(BuyOfferAsync(Engine::ObjectPtr<BoostersPurchasingPopup>(this), std::move(feature), item,
                         Engine::ObjectPtr<Engine::UI::Button>(button), PopupFunnel(), services_.Placements, logger),
           [logger](std::exception_ptr error) {
               if (logger) {
                   logger->LogError(error, "{MethodName} failed", "BoostersPurchasingPopup.BuyOfferAsync");
               }
           });
}

Task<> BoostersPurchasingPopup::BuyOfferAsync(Engine::ObjectPtr<BoostersPurchasingPopup> self,
                                              std::shared_ptr<BoostersPurchasingFeature> feature,
                                              BoostersPurchasingItem::ItemPtr item,
                                              Engine::ObjectPtr<Engine::UI::Button> button,
                                              std::shared_ptr<const ::Corvella::Funnel> funnel,
                                              std::shared_ptr<PlacementCollection> placements,
                                              std::shared_ptr<Logging::ILogger> logger) {
    // Off while the purchase runs, so that a second click cannot start another. The button is
    // fetched anew after the wait, as it may be destroyed by then.
    if (Engine::UI::Button* pressed = button.Get()) {
        pressed->SetInteractable(false);
    }
    std::shared_ptr<SkuBundle> reward;
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        reward = co_await feature->BuyOfferAsync(*item, funnel);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (cancelled || failure) {
        if (failure && logger) {
            logger->LogError(failure, "{MethodName} failed", "BoostersPurchasingPopup.BuyOfferAsync");
        }
        // After a cancel or a failure the popup stays open, and its button works again for another
        // try.
        if (Engine::UI::Button* pressed = button.Get()) {
            pressed->SetInteractable(true);
        }
        co_return;
    }
    // Already granted (the trade, or the purchase manager for a money item): only shown here.
    if (reward && !reward->IsEmpty()) {
        // Skipped for an empty reward and for null, which a coin trade gives when the player has
        // too few coins. A money item gets the store's purchase text as its header, a coin item an
        // empty one.
        InvokeReward(placements.get(), *reward, funnel,
                     item->Type() == BoostersPurchasingType::USD ? StoreLocalization::StorePurchaseText()
                                                                 : std::string());
    }
    if (BoostersPurchasingPopup* popup = self.Get()) {
        popup->Hide(false);
    }
}

// The services are captured by value, so each popup built from the layout gets its own copy and
// the caller need not keep the original. The item component is registered here too, as the popup's
// views are of that type.
void BoostersPurchasingPopup::Register(Engine::UI::UILayoutLoader& loader, BoostersPurchasingPopupServices services) {
    using Popups::PopupLayouts;
    BoostersPurchasingItem::Register(loader);
    PopupLayouts::Register<BoostersPurchasingPopup>(
        loader, "BoostersPurchasingPopup",
        [services](BoostersPurchasingPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_titleText", later, popup._titleText);
            PopupLayouts::Reference(go, c, "_descriptionText", later, popup._descriptionText);
            // The views in order, as many as the layout names from _item1 on.
            std::size_t count = 0;
            // Counting stops at the first gap: a layout with `_item1`, `_item2` and `_item4` gives
            // 2 views and `_item4` is ignored.
            while (count < MaxItemViews && c.contains("_item" + std::to_string(count + 1))) {
                ++count;
            }
            // Sized once, before the loop below hands out references to the elements; growing the
            // vector afterwards could move them and leave those references dangling.
            popup._items.resize(count);
            // Static, so the character pointers passed below stay valid for as long as the program
            // runs, even for work put off through `later`.
            static const std::vector<std::string> keys = [] {
                std::vector<std::string> names;
                for (std::size_t i = 1; i <= MaxItemViews; ++i) {
                    names.push_back("_item" + std::to_string(i));
                }
                return names;
            }();
            for (std::size_t i = 0; i < count; ++i) {
                PopupLayouts::Reference(go, c, keys[i].c_str(), later, popup._items[i]);
            }
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
