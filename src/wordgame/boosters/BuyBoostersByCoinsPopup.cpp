/*
 * Offers a booster bundle for coins or a single booster for a watched video, and reports the steps
 * to analytics under one purchase funnel id. OnShowing passes the in-data to Fill, which stores
 * the offer in skuCost_, skuToBuy_ and boosterType_; the button handlers and Hide work from that
 * stored offer, so it must be filled before a click can grant anything. An empty skuToBuy_ means
 * that nothing is on offer. The coin path closes the popup straight from the click, while the
 * video path closes it only when the reward step runs. The in-data's callback waits longer still,
 * until OnDisable.
 */
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"

#include "ads/actions/RewardedVideoChoice.h"
#include "framework/common/HashUtility.h"
#include "platform/engine/Debug.h"
#include "player/state/PlayerInventory.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/moves/RunningLevel.h"

#include <exception>

namespace Corvella::Lexiweave {

using Tillora::SkuId;

namespace {

// These tell the two kinds of grant apart in the inventory calls: the coin trade passes the first,
// the video grant the second.
constexpr const char* BonusType = "UsageInGame";
constexpr const char* VideoBonusType = "RewardedVideo";

// SkuItem keeps its SKU as a 16-bit number, so it is cast back to the enum to get the name used in
// the events.
std::string SkuName(std::uint16_t sku) {
    return Tillora::ToString(static_cast<SkuId>(sku));
}

} // namespace

// The event is a function-local static, so all popups share one and it is built at the first call.
// A subscriber can therefore register before any popup exists.
Event<>& BuyBoostersByCoinsPopup::BoosterBought() {
    static Event<> event;
    return event;
}

// Only the scene references and the services are copied. The offer, the funnel id, the hiding
// callback and the click subscriptions belong to one showing or one object, so a clone starts
// without them and gets its own in Awake and OnShowing.
BuyBoostersByCoinsPopup::BuyBoostersByCoinsPopup(const BuyBoostersByCoinsPopup& other)
    : GenericPopup(other), _headerText(other._headerText), _descriptionText(other._descriptionText),
      _boosters_Count_Text_Value(other._boosters_Count_Text_Value),
      _boosters_Cost_Text_Value(other._boosters_Cost_Text_Value), _icon(other._icon), _buyButton(other._buyButton),
      rewardedVideoButton(other.rewardedVideoButton), services_(other.services_) {}

// The copied references still point into the source popup until they are remapped here. A button
// left out would make the clone's Awake subscribe to the source's button.
void BuyBoostersByCoinsPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _headerText.Reset(map.Remap(_headerText.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _boosters_Count_Text_Value.Reset(map.Remap(_boosters_Count_Text_Value.Get()));
    _boosters_Cost_Text_Value.Reset(map.Remap(_boosters_Cost_Text_Value.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    rewardedVideoButton.Reset(map.Remap(rewardedVideoButton.Get()));
}

// The names follow no single pattern (Pecker gives "BoostersWoodpecker", MagicWand plain
// "MagicWand"), so they can't be derived from the enum. A SKU that falls to the default gets an
// empty name, which Fill takes as a reason to hide the video button.
std::string BuyBoostersByCoinsPopup::BoosterPlacement(SkuId sku) {
    switch (sku) {
    case SkuId::Hammer:
        return "BoostersHammer";
    case SkuId::Fireworks:
        return "BoostersFireworks";
    case SkuId::Ant:
        return "BoostersAnt";
    case SkuId::Pecker:
        return "BoostersWoodpecker";
    case SkuId::MagicWand:
        return "MagicWand";
    case SkuId::PreGameMagicWand:
        return "PreGameMagicWand";
    case SkuId::Tile:
        return "Tile";
    case SkuId::PreGameFireworks:
        return "PreGameFireworks";
    case SkuId::InGamePecker:
        return "BoostersInGamePecker";
    case SkuId::Bomb:
        return "BoostersBomb";
    default:
        return {};
    }
}

void BuyBoostersByCoinsPopup::LogError(const std::string& text) const {
    if (services_.Logger) {
        services_.Logger->LogError(text);
    } else {
        Engine::Debug::LogError(text, this);
    }
}

// The click subscriptions last from here to OnDestroy, not for one showing, so a popup that is
// hidden and shown again keeps working buttons without subscribing twice.
void BuyBoostersByCoinsPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<BuyBoostersByCoinsPopup> self(this);
    if (Engine::UI::Button* buy = _buyButton.Get()) {
        buyClicked_ = buy->OnClick().Subscribe([self] {
            if (BuyBoostersByCoinsPopup* popup = self.Get()) {
                popup->OnBuyButtonClicked();
            }
        });
    }
    if (Engine::UI::Button* video = rewardedVideoButton.Get()) {
        videoClicked_ = video->OnClick().Subscribe([self] {
            if (BuyBoostersByCoinsPopup* popup = self.Get()) {
                popup->RewardVideoButtonClicked();
            }
        });
    }
}

void BuyBoostersByCoinsPopup::OnDestroy() {
    GenericPopup::OnDestroy();
    buyClicked_.Dispose();
    videoClicked_.Dispose();
}

void BuyBoostersByCoinsPopup::OnShowing(std::shared_ptr<BuyBoostersByCoinsPopupInData> inData,
                                        std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Without in-data only a new funnel id is made, so that events from this showing still carry
    // one.
    if (!inData) {
        purchaseFunnel_ = HashUtility::GenerateHash32();
        return;
    }
    // Fill throws when there is no cost entry. Catching it here turns that into a log entry, and
    // the popup stays up with whatever Fill had set before the throw.
    try {
        Fill(*inData);
    } catch (const std::exception& error) {
        LogError(std::string("BuyBoostersByCoinsPopup: ") + error.what());
    }
}

// The order matters, because a missing cost entry ends the method halfway. The icon, the funnel
// id, the callback and the texts are set before that point and so hold even for a popup with
// nothing to sell.
void BuyBoostersByCoinsPopup::Fill(const BuyBoostersByCoinsPopupInData& inData) {
    if (Engine::UI::Image* icon = _icon.Get()) {
        icon->SetSprite(inData.Sprite);
    } else {
        Engine::Debug::Log("<color=red>_icon is null</color>", this);
    }
    purchaseFunnel_ = inData.Funnel.empty() ? HashUtility::GenerateHash32() : inData.Funnel;
    skuCost_ = inData.SkuCost;
    onHidingCallback_ = inData.Action;
    // Cleared before the cost check, so a popup shown again without a cost entry can't sell the
    // bundle of its previous showing.
    skuToBuy_.reset();
    // The two texts go together: if either label is missing, neither is set.
    if (_headerText && _descriptionText) {
        const Localization::ILocalizationProvider* localization = services_.Localization.get();
        _headerText->SetText(inData.HintData.Name(localization));
        _descriptionText->SetText(inData.HintData.Description(localization));
    }
    // This leaves through the catch in OnShowing. As skuToBuy_ is already empty, the buy button
    // then merely closes the popup and the video button grants nothing.
    if (!skuCost_) {
        throw std::runtime_error("the booster has no cost entry");
    }
    // The bundle goes on offer only if there is a label to show its price; without that label
    // skuToBuy_ stays empty. The count label is optional. A bundle of 3 for 120 coins shows "120"
    // and "x3" and stores an item with amount 3.
    if (_boosters_Cost_Text_Value) {
        _boosters_Cost_Text_Value->SetText(std::to_string(skuCost_->BundleCoinCost()));
        if (_boosters_Count_Text_Value) {
            _boosters_Count_Text_Value->SetText("x" + std::to_string(skuCost_->BundleAmount()));
        }
        skuToBuy_ = Tillora::SkuItem(static_cast<std::uint16_t>(skuCost_->GetSkuId()), skuCost_->BundleAmount());
    }
    if (services_.GameManager && services_.Analytics && skuToBuy_) {
        auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "buy_booster_dialog");
        event.AddParameter("sku_id", SkuName(skuToBuy_->Sku))
            .AddParameter("sku_cost", skuCost_->BundleCoinCost())
            .AddParameter("sku_amount", skuToBuy_->Amount)
            .AddParameter("purchase_funnel_id", purchaseFunnel_);
        AddLevelParameters(event);
        event.AddParameter("game_mode", GameModeName());
        event.Send();
    }
    // Kept in a member because the video button's handler needs the same placement name later,
    // when it asks for the ad.
    boosterType_ = BoosterPlacement(skuCost_->GetSkuId());
    bool canShowVideo = false;
    if (services_.Ads) {
        // The empty name is tested first, so the ads service is never asked about a SKU that has
        // no placement.
        canShowVideo = !boosterType_.empty() && services_.Ads->CanShowRewardedVideo(boosterType_);
    } else {
        LogError("AdsController = null");
    }
    if (Engine::UI::Button* video = rewardedVideoButton.Get()) {
        video->GetGameObject()->SetActive(canShowVideo);
    }
}

// When it returns false, nothing has been added to the event. The callers here ignore the result
// and send the event anyway, just without the level's values.
bool BuyBoostersByCoinsPopup::AddLevelParameters(Analytics::AnalyticsEventBuilder& event) const {
    if (!services_.GameManager || services_.GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
        return false;
    }
    Tillora::WordGame* game = services_.GameManager->CurrentLevelScreen();
    WordPuzzle::WordPuzzleGame* puzzle = game ? game->CurrentPuzzleGame() : nullptr;
    if (puzzle == nullptr) {
        return false;
    }
    const Tillora::RunningLevel level = Tillora::RunningLevel::FromGame(*puzzle);
    event.AddParameter("level_config_id", level.levelConfigId)
        .AddParameter("level_id", level.levelId)
        .AddParameter("remaining_moves", level.turnsLeft)
        .AddParameter("game_funnel_id", level.gameFunnelId);
    return true;
}

// Having no game manager is reported as "None", the same as a mode that has no case here.
std::string BuyBoostersByCoinsPopup::GameModeName() const {
    const Tillora::GameMode mode =
        services_.GameManager ? services_.GameManager->CurrentGameMode() : Tillora::GameMode::None;
    switch (mode) {
    case Tillora::GameMode::Vistara:
        return "Vistara";
    case Tillora::GameMode::Word:
        return "Word";
    case Tillora::GameMode::Bonus:
        return "Bonus";
    case Tillora::GameMode::Pvp:
        return "Pvp";
    case Tillora::GameMode::SeasonRoom:
        return "SeasonRoom";
    default:
        return "None";
    }
}

// Puts the id that the analytics events carry into the inventory transaction too, so a grant can
// be matched with the dialog it came from.
std::shared_ptr<const Funnel> BuyBoostersByCoinsPopup::ExplicitFunnel() const {
    return Funnel::CreateExplicit(purchaseFunnel_, Sender, "", "");
}

// The trade is attempted even when the coins fall short: hasCoins is only reported, and the result
// of Trade decides between success and failure. That leaves one place, the inventory, to judge
// whether the price can be paid.
void BuyBoostersByCoinsPopup::OnBuyButtonClicked() {
    // Without a cost entry nothing is on offer: nothing is taken and nothing granted.
    if (!skuToBuy_ || !skuCost_ || !services_.Player) {
        Hide(true);
        return;
    }
    Tillora::Player& player = *services_.Player;
    const std::int64_t price = skuCost_->BundleCoinCost();
    // Read before the trade, because afterwards Coins() gives the new balance and the success
    // event reports both. With 500 coins and a price of 120 it sends 500 and 380, provided nothing
    // else changes the balance in between.
    const std::int64_t coinsBefore = player.Coins();
    const bool hasCoins = coinsBefore >= price;
    const std::string sku = SkuName(skuToBuy_->Sku);
    if (services_.GameManager && services_.Analytics) {
        auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "buy_booster_dialog_buy");
        event.AddParameter("sku_id", sku)
            .AddParameter("sku_cost", price)
            .AddParameter("sku_amount", skuToBuy_->Amount)
            .AddParameter("has_coins", hasCoins ? "True" : "False");
        AddLevelParameters(event);
        event.AddParameter("purchase_funnel_id", purchaseFunnel_).AddParameter("game_mode", GameModeName());
        event.Send();
    }
    // Price and bundle go into a single call, so no step in this method has taken the coins
    // without having granted the booster.
    const bool traded = player.UserInventory().Trade(Tillora::SkuItem(static_cast<std::uint16_t>(SkuId::Coins), price),
                                                     *skuToBuy_, BonusType, "BuyBoostersWithCoins__" + sku,
                                                     ExplicitFunnel(), Tillora::SkuTransactionFlags::None, 0);
    if (traded) {
        // Raised after the trade, so a subscriber that reads the inventory finds the bundle
        // already in it.
        BoosterBought().Raise();
        if (services_.GameManager && services_.Analytics) {
            auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "buy_booster_succeeded");
            event.AddParameter("sku_id", sku)
                .AddParameter("sku_cost", price)
                .AddParameter("sku_amount", skuToBuy_->Amount)
                .AddParameter("coins_before", coinsBefore)
                .AddParameter("coins_after", player.Coins());
            AddLevelParameters(event);
            event.AddParameter("purchase_funnel_id", purchaseFunnel_).AddParameter("game_mode", GameModeName());
            event.Send();
        }
    } else if (services_.Analytics) {
        // Unlike the other events, this one is sent without a game manager too, and it takes the
        // game funnel id from any running puzzle, whatever the mode. With no level or puzzle the
        // id is sent empty.
        std::string gameFunnel;
        if (Tillora::WordGame* game = services_.GameManager ? services_.GameManager->CurrentLevelScreen() : nullptr) {
            if (WordPuzzle::WordPuzzleGame* puzzle = game->CurrentPuzzleGame()) {
                gameFunnel = Tillora::RunningLevel::FromGame(*puzzle).gameFunnelId;
            }
        }
        auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "buy_booster_failed");
        event.AddParameter("payment_page_SOURCE", "Buy_Booster__" + sku)
            .AddParameter("sku_id", sku)
            .AddParameter("sku_cost", price)
            .AddParameter("sku_amount", skuToBuy_->Amount)
            .AddParameter("game_funnel_id", gameFunnel)
            .AddParameter("game_mode", GameModeName())
            .AddParameter("purchase_funnel_id", purchaseFunnel_);
        event.Send();
    }
    // Reached after a failed trade as well as a successful one, so the popup doesn't stay open for
    // a second try.
    Hide(true);
}

void BuyBoostersByCoinsPopup::RewardVideoButtonClicked() {
    // A missing network service counts as being offline. The popup stays open after the message,
    // so the player can try again once connected.
    if (!services_.Network || !services_.Network->IsInternetReachable()) {
        if (services_.ShowMessage) {
            services_.ShowMessage("message.popup_bad.internet.title", "No Internet connection",
                                  "message.popup.connect_to_internet", "In order to play turn on the Internet...",
                                  "Ok");
        }
        return;
    }
    // Tested before the ad is requested, so no video is started when there is nothing to grant.
    if (!services_.Placements || !skuToBuy_) {
        return;
    }
    Engine::ObjectPtr<BuyBoostersByCoinsPopup> self(this);
    // The step may run well after the click, so it looks the popup up again through the ObjectPtr;
    // if the pointer yields none, nothing is granted.
    auto reward = [self] {
        if (BuyBoostersByCoinsPopup* popup = self.Get()) {
            popup->RewardUserForAdsVideo();
        }
    };
    // Only starts the video action. The popup isn't closed here, because the reward step still
    // needs its skuToBuy_ and closes it after the grant.
    services_.Placements->InvokeImmediate(
        Tillora::ChooseRewardedVideoAction({.ads = services_.Ads,
                                            .offers = services_.LowEcpm,
                                            .adPlacement = boosterType_,
                                            .sender = Sender,
                                            .funnel = Funnel::Create(Sender, "watch_button", ""),
                                            .rewardStep = reward}));
}

void BuyBoostersByCoinsPopup::RewardUserForAdsVideo() {
    // Tested again although the click handler did so, since another showing may have cleared the
    // offer between the click and the reward.
    if (!skuToBuy_ || !services_.Player) {
        return;
    }
    // The amount is fixed at 1 and not taken from skuToBuy_, so a bundle of 3 on offer still
    // yields one booster here.
    services_.Player->UserInventory().Add(Tillora::SkuItem(skuToBuy_->Sku, 1), VideoBonusType, Sender, ExplicitFunnel(),
                                          Tillora::SkuTransactionFlags::None, PopupId);
    BoosterBought().Raise();
    Hide(false);
}

void BuyBoostersByCoinsPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                                   Popups::PopupCloseCompleted customCloseCompleted) {
    // The closing event and the placement belong to a popup that is showing; hiding one that isn't
    // goes straight to the base and reports nothing. The test and the report come before the base
    // call, which does the actual hiding.
    if (IsShowing()) {
        if (services_.GameManager && services_.Analytics) {
            auto event =
                Analytics::AnalyticsExtensions::GetEventBuilder(*services_.Analytics, "buy_booster_dialog_closed");
            // The SKU and the cost are added separately, as either can be absent: a popup shown
            // without a cost entry still reports its closing, with the funnel id and the cancelled
            // flag.
            if (skuToBuy_) {
                event.AddParameter("sku_id", SkuName(skuToBuy_->Sku)).AddParameter("sku_amount", skuToBuy_->Amount);
            }
            if (skuCost_) {
                event.AddParameter("sku_cost", skuCost_->BundleCoinCost());
            } else {
                Engine::Debug::Log("<color=yellow>SkuCost == null!</color>", this);
            }
            AddLevelParameters(event);
            event.AddParameter("purchase_funnel_id", purchaseFunnel_).AddParameter("cancelled", cancelled ? 1 : 0);
            event.Send();
        }
        if (services_.Placements) {
            services_.Placements->Invoke(ClosedPlacement);
        }
    }
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
}

void BuyBoostersByCoinsPopup::OnDisable() {
    // The member is emptied before the call, so the callback can't run again on a later disable.
    // It may also set a new callback while it runs, and that one is kept for the next time.
    if (auto callback = std::exchange(onHidingCallback_, nullptr)) {
        callback();
    }
    GenericPopup::OnDisable();
}

// The services are captured by value, so the registered builder shares ownership of them and the
// caller may drop its own copy. Changing the caller's struct afterwards has no effect on popups
// built later.
void BuyBoostersByCoinsPopup::Register(Engine::UI::UILayoutLoader& loader, BuyBoostersByCoinsPopupServices services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<BuyBoostersByCoinsPopup>(
        loader, "BuyBoostersByCoinsPopup",
        [services](BuyBoostersByCoinsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_headerText", later, popup._headerText);
            PopupLayouts::Reference(go, c, "_descriptionText", later, popup._descriptionText);
            PopupLayouts::Reference(go, c, "_boosters_Count_Text_Value", later, popup._boosters_Count_Text_Value);
            PopupLayouts::Reference(go, c, "_boosters_Cost_Text_Value", later, popup._boosters_Cost_Text_Value);
            PopupLayouts::Reference(go, c, "_icon", later, popup._icon);
            PopupLayouts::Reference(go, c, "_buyButton", later, popup._buyButton);
            PopupLayouts::Reference(go, c, "rewardedVideoButton", later, popup.rewardedVideoButton);
            // Has to happen before the popup is shown, since Fill reads the services for the
            // texts, the dialog event and the ad check. Clones receive theirs through the copy
            // constructor.
            popup.SetServices(services);
        });
}

} // namespace Corvella::Lexiweave
