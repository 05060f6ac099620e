#pragma once

// The buy popup ("booster_buy", 16): one bundle of a booster for coins, or one booster for a rewarded video.
// The coin trade takes the bundle's price and grants the bundle, or (not enough coins) takes and grants nothing
// and sends "buy_booster_failed" (no store opens); a video grants one booster whatever the bundle. Every grant
// raises BoosterBought (the booster bar recomputes). Closing sends "buy_booster_dialog_closed" and raises the
// placement "OutOfBoostersClosed"; the in-data's callback runs once when the popup goes inactive. Shown without
// a cost entry, the popup offers nothing: its buy button takes and grants nothing.
//
// Layout component "BuyBoostersByCoinsPopup" (besides the shared popup members): paths _headerText,
// _descriptionText, _boosters_Count_Text_Value, _boosters_Cost_Text_Value (labels), _icon (image), _buyButton,
// rewardedVideoButton (buttons). The shipped template is resources/layouts/booster_buy_popup.json.

#include "wordgame/boosters/HintTexts.h"
#include "wordgame/hints/HintServices.h"

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostInfo.h"
#include "player/skus/SkuItem.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Lexiweave {

class BuyBoostersByCoinsPopupInData : public Popups::PopupData {
public:
    BuyBoostersByCoinsPopupInData() = default;
    BuyBoostersByCoinsPopupInData(std::string sprite, std::optional<Tillora::SkuCostInfo> skuCost, HintTexts hintData,
                                  std::string funnel, std::function<void()> action)
        : Sprite(std::move(sprite)), SkuCost(std::move(skuCost)), HintData(std::move(hintData)),
          Action(std::move(action)), Funnel(std::move(funnel)) {}

    std::string Sprite;
    std::optional<Tillora::SkuCostInfo> SkuCost;
    HintTexts HintData;
    // Runs once when the popup goes inactive.
    std::function<void()> Action;
    // The purchase funnel id; empty: a new one.
    std::string Funnel;
};

// What the popup uses of the game. Each may be null unless said otherwise.
struct BuyBoostersByCoinsPopupServices {
    // Required for a trade or a video reward.
    std::shared_ptr<Tillora::Player> Player;
    // The game mode and the running level; null: no analytics events.
    std::shared_ptr<IHintGameManager> GameManager;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // Null: the video button stays hidden ("AdsController = null" is logged).
    std::shared_ptr<Tillora::IRewardedVideoAds> Ads;
    std::shared_ptr<Tillora::LowEcpmRVFeature> LowEcpm;
    std::shared_ptr<Tillora::INetworkReachability> Network;
    std::shared_ptr<Tillora::PlacementCollection> Placements;
    // The message popup (title key, title fallback, text key, text fallback, button text).
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&)>
        ShowMessage;
    // The booster's localised name and description; null: the default texts.
    std::shared_ptr<const Localization::ILocalizationProvider> Localization;
    std::shared_ptr<Logging::ILogger> Logger;
};

class BuyBoostersByCoinsPopup : public Popups::GenericPopup<BuyBoostersByCoinsPopupInData, Popups::DummyPopupData> {
public:
    static constexpr std::int32_t PopupId = 16;
    static constexpr const char* Sender = "BuyBoostersByCoinsPopup";
    static constexpr const char* ClosedPlacement = "OutOfBoostersClosed";

    BuyBoostersByCoinsPopup() = default;
    BuyBoostersByCoinsPopup(const BuyBoostersByCoinsPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _boosters_Count_Text_Value;
    Engine::ObjectPtr<Engine::UI::TextLabel> _boosters_Cost_Text_Value;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<Engine::UI::Button> rewardedVideoButton;

    // Raised after every grant by any buy popup.
    static Event<>& BoosterBought();

    void SetServices(BuyBoostersByCoinsPopupServices services) { services_ = std::move(services); }
    void SetOnHidingCallback(std::function<void()> callback) { onHidingCallback_ = std::move(callback); }

    void OnBuyButtonClicked();
    void RewardVideoButtonClicked();

    // The rewarded-video placement of a booster ("" for a SKU without one).
    static std::string BoosterPlacement(Tillora::SkuId sku);

    const std::optional<Tillora::SkuItem>& SkuToBuy() const noexcept { return skuToBuy_; }
    const std::string& PurchaseFunnel() const noexcept { return purchaseFunnel_; }
    const std::string& BoosterType() const noexcept { return boosterType_; }

    using GenericPopup::Hide;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;

    // The popup as the layout component "BuyBoostersByCoinsPopup"; every popup built gets `services`.
    static void Register(Engine::UI::UILayoutLoader& loader, BuyBoostersByCoinsPopupServices services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<BuyBoostersByCoinsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void Fill(const BuyBoostersByCoinsPopupInData& inData);
    void RewardUserForAdsVideo();
    // The running level's parameters, when the game is in word mode with a puzzle.
    bool AddLevelParameters(Analytics::AnalyticsEventBuilder& event) const;
    std::string GameModeName() const;
    std::shared_ptr<const Funnel> ExplicitFunnel() const;
    void LogError(const std::string& text) const;

    BuyBoostersByCoinsPopupServices services_;
    std::optional<Tillora::SkuItem> skuToBuy_;
    std::optional<Tillora::SkuCostInfo> skuCost_;
    std::function<void()> onHidingCallback_;
    std::string boosterType_;
    std::string purchaseFunnel_;
    EventSubscription buyClicked_;
    EventSubscription videoClicked_;
};

} // namespace Corvella::Lexiweave
