#pragma once

// The bubble gift's popup ("bubble_gift", 117), opened by the gift button: the gift's reward, the time of play
// left ("01:59") and the one way to open it now that BubbleGiftPanels chooses: "Watch" a rewarded video, "Open
// 20 coins", "Open Now $1.99" in the store, or "Open Now" once the time has run out. The open-now button takes the
// way of the panel shown. Every way pays through the feature (the reward and the opened gift in one change of the
// player record; a store purchase is paid by the feature as its page's consumer, so the popup only presents it);
// then the reward flies out of the gift and "Tap" closes the popup. A refused way (too few coins, a video closed
// early, a cancelled purchase) changes nothing.
//
// Main thread only. The timer's routine and the purchase hold the popup weakly.

#include "wordgame/bubblegift/BubbleGiftPanels.h"
#include "wordgame/bubblegift/BubbleGiftRewardController.h"
#include "wordgame/screen/BubbleGiftPopupInData.h"

#include "framework/core/Task.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// What the popup reads of the feature and how each way to open pays. A way answers the bundle it granted, or
// none when it did not open the gift.
struct BubbleGiftPopupServices {
    std::function<std::chrono::seconds()> TimeLeft;
    // The price text of the gift's store option; none without one.
    std::function<std::optional<std::string>()> StorePrice;
    // A rewarded video can be shown on "bubble_gift".
    std::function<bool()> CanShowVideo;
    std::function<std::shared_ptr<const SkuBundle>()> OpenFree;
    std::function<std::shared_ptr<const SkuBundle>()> OpenForCoins;
    // Runs the video; the callback gets the granted bundle once the video paid (it is not called otherwise).
    std::function<void(std::function<void(std::shared_ptr<const SkuBundle>)>)> WatchVideo;
    // The store's purchase of the gift; the granted bundle once bought (none when cancelled or failed).
    std::function<Task<std::shared_ptr<const SkuBundle>>()> BuyAsync;
    // The store can sell now; false after showing why (none: it can).
    std::function<bool()> CanPurchase;
    std::shared_ptr<Logging::ILogger> Logger;
};

class BubbleGiftPopup : public Popups::GenericPopup<BubbleGiftPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* OpenNowKey = "bubble_reward.popup.open_now";
    static constexpr const char* OpenNowText = "Open Now";
    static constexpr const char* StoreFormatKey = "bubble_reward.popup.open_now_currency";
    static constexpr const char* StoreFormat = "Open Now {0}";
    // The hiding clip: every item of the reward has flown out, or not.
    static constexpr const char* WinOutClip = "win_out";
    static constexpr const char* OutClip = "out";

    BubbleGiftPopup() = default;
    BubbleGiftPopup(const BubbleGiftPopup& other) = default;

    Engine::ObjectPtr<Engine::UI::Button> _openNowButton;
    // Plays the hiding clip; may be missing.
    Engine::ObjectPtr<Engine::AnimatorComponent> _animator;
    Engine::ObjectPtr<BubbleGiftRewardController> _rewardController;
    Engine::ObjectPtr<Engine::GameObject> _timerLayout;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::GameObject> _videoPanel;
    Engine::ObjectPtr<Engine::GameObject> _softPanel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinText;
    Engine::ObjectPtr<Engine::GameObject> _hardPanel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _hardCurrencyText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _openNowText;
    // The gift's reward, as the window lists it before it is opened.
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;

    void SetServices(std::shared_ptr<const BubbleGiftPopupServices> services) { services_ = std::move(services); }

    // The panel shown now (and so the way the open-now button takes).
    BubbleGiftPanel Panel() const noexcept { return panel_; }
    void UpdateState();
    void OnOpenNow();
    // The gift is paid: the reward flies out, the close and open-now buttons go.
    void Reward(const std::shared_ptr<const SkuBundle>& bundle);
    bool IsRewarded() const noexcept { return rewarded_; }

    // The gift button's opening of the popup for the gift: closing allowed, reported as "bubble_gift" opened by
    // "icon_clicked" from "BubbleGiftPopup::BubbleGiftButton" (not an in-app message).
    static constexpr const char* ButtonTriggerPlace = "BubbleGiftPopup::BubbleGiftButton";
    static constexpr const char* ButtonTrigger = "icon_clicked";
    static std::shared_ptr<Popups::PopupAction> OpenFromButton(std::shared_ptr<const BubbleGiftItem> gift);

    // The popup as the layout component "BubbleGiftPopup"; every popup built gets the services.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const BubbleGiftPopupServices> services);

protected:
    void OnShowing(std::shared_ptr<BubbleGiftPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void UpdateEverySecond() override { UpdateState(); }

private:
    void Purchase();
    // The store's price in the localized "Open Now {0}" (a localized text that is no format takes the default).
    static std::string StoreText(const std::string& price);

    std::shared_ptr<const BubbleGiftPopupServices> services_;
    std::shared_ptr<const BubbleGiftItem> item_;
    BubbleGiftPanel panel_ = BubbleGiftPanel::Coins;
    bool rewarded_ = false;
    bool purchasing_ = false;
};

} // namespace Corvella::Tillora
