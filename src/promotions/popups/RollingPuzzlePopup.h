#pragma once

// The rolling puzzle popup (`rolling_puzzle_popup`, 211) over RollingPuzzleRow: the time left ("Finished" once it
// has run out) refreshed each second, the campaign's header picture, the row of items (RollingPuzzlePopupItemView),
// and the inventory's out-of-coins event giving the buttons back while it shows. Without offers it hides at once as
// cancelled.
//
// An item shows its offer's background picture, the bundle's picture (its icon address, or `_chestSprite` without
// one), the reward (one item: the one-SKU widget and `_oneItemReward`; a bundle of several: the bundle's picture,
// `_bundleReward` and a tooltip button opening `_genericPrizeTooltip` with the bundle) and the button of its way
// (free, the coin price with the coin icon, the store price, or "watch" with the video icon and `_rvButtonSprite`;
// the express-pay handler stays hidden). The animators play named states whose clips the item adds when the layout
// gives none, each with a short tween: the item's "breaking", "claimed", "hide", "show", the locker's "pressed" and
// the row's "rolling" (its length the roll's wait) and "rolling_idle".
//
// Layout components: "RollingPuzzlePopup" (besides the shared popup members) with `_timerText`, `_headerImage`,
// `_items` (list of paths to the items in row order), `_itemPlacements` (their places' anchors) and
// `_rollingPuzzlesAnimator`; "RollingPuzzlePopupItemView" with `_rewardText`, `_backgroundImage`, `_bundleImage`,
// `_chestSprite` (a sprite name), `_buyButton`, `_applePayButtonHandler`, `_applePayButton`, `_applePayPriceText`,
// `_genericUISku`, `_oneItemReward`, `_bundleReward`, `_genericPrizeTooltip`, `_bundleTooltipButton`,
// `_hardFreeButtonText`, `_softButtonText`, `_rvButtonText`, `_locker`, `_coinIcon`, `_rvIcon`, `_normalButtonSprite`
// and `_rvButtonSprite` (sprite names), `_mainItemAnimator`, `_lockerItemAnimator` (each optional; an image path
// read as a picture gets a picture loader of its own); template resources/layouts/rolling_puzzle_popup.json. Main
// thread only.

#include "promotions/popups/RollingPuzzleRow.h"
#include "promotions/rolling/RollingPuzzleAction.h"

#include "backend/images/presentation/ImageLoader.h"
#include "ui/items/rewards/RewardChestGrid.h"
#include "ui/items/rewards/RewardSkuItem.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the popup takes from the game, set by its installer.
struct RollingPuzzlePopupServices {
    std::function<std::shared_ptr<Rolling::RollingPuzzleFeature>()> Feature;
    // A rewarded video can show for "RollingPuzzle", and the video of a press (see RollingPuzzleRowServices).
    std::function<bool()> CanShowVideo;
    std::function<void(std::shared_ptr<const Funnel>, std::function<void()> rewarded, std::function<void()> skipped)>
        ShowVideo;
    // Subscribes to the inventory's out-of-coins event, which gives the buttons back while the popup shows.
    std::function<EventSubscription(std::function<void()> handler)> SubscribeOutOfCoins;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // The waits of the row; none: the timer queue's.
    std::function<Task<>(std::chrono::milliseconds, CancellationToken)> Delay;

    static RollingPuzzlePopupServices& Current();
};

class RollingPuzzlePopupItemView : public Engine::UI::UIBehaviour, public IRollingPuzzleItem {
public:
    RollingPuzzlePopupItemView() = default;
    RollingPuzzlePopupItemView(const RollingPuzzlePopupItemView& other);

    static constexpr const char* FreeKey = "puzzle_promotion.puzzle_item.free";
    static constexpr const char* WatchKey = "puzzle_promotion.puzzle_item.watch";
    // The clips of the item's animators, with the lengths the item gives them when the layout gives none.
    static constexpr const char* BreakingState = "breaking";
    static constexpr const char* ClaimedState = "claimed";
    static constexpr const char* HideState = "hide";
    static constexpr const char* ShowState = "show";
    static constexpr const char* PressedState = "pressed";

    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Presentation::ImageLoader> _backgroundImage;
    Engine::ObjectPtr<Presentation::ImageLoader> _bundleImage;
    // The bundle's picture without a bundle icon (a sprite name; empty: the image as the layout left it).
    std::string _chestSprite;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    // The express-pay button's object and button, and its price (kept hidden: express pay is off).
    Engine::ObjectPtr<Engine::GameObject> _applePayButtonHandler;
    Engine::ObjectPtr<Engine::UI::Button> _applePayButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceText;
    Engine::ObjectPtr<GenericUISkuItem> _genericUISku;
    Engine::ObjectPtr<RewardSkuItem> _oneItemReward;
    Engine::ObjectPtr<RewardChestGrid> _bundleReward;
    Engine::ObjectPtr<GenericPrizeTooltip> _genericPrizeTooltip;
    Engine::ObjectPtr<Engine::UI::Button> _bundleTooltipButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _hardFreeButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _softButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rvButtonText;
    Engine::ObjectPtr<Engine::GameObject> _locker;
    Engine::ObjectPtr<Engine::GameObject> _coinIcon;
    Engine::ObjectPtr<Engine::GameObject> _rvIcon;
    // The buy button's sprites (names; both needed, else the button keeps its own).
    std::string _normalButtonSprite;
    std::string _rvButtonSprite;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainItemAnimator;
    Engine::ObjectPtr<Engine::AnimatorComponent> _lockerItemAnimator;
    // The object of the button now in use (the buy button; the express-pay handler while express pay is off never),
    // shown while the buttons are active.
    Engine::ObjectPtr<Engine::GameObject> _activeCtaButtonObject;

    // The offer's pictures, reward and button (see above).
    void Setup(const Rolling::RollingPuzzleOffer& offer, bool useFallback) override;
    // Without the picture nothing; an empty address shows `_chestSprite`, another is loaded.
    void SetupBundleImage(const std::string& url);
    // Without the one-SKU widget nothing; else one item or a bundle of several (see above).
    void SetupReward(const SkuBundle& bundle);
    // ResetButton, the way's button, then the buttons active; a way outside the four raises
    // ArgumentOutOfRangeException naming "type".
    void SetupOpenType(MultiPromotionOfferType type);
    // Every part of the button hidden, the buy button with `_normalButtonSprite`.
    void ResetButton();
    void SetUnlocked(bool unlocked) override;
    void SetButtonActive(bool active) override;
    void Play(const std::string& clip) override;
    void PlayReward() override;

    // Raised by the buy button.
    Event<>& Pressed() { return pressed_; }
    // A press as the buy button makes it.
    void Press();
    // The reward and the button as the player reads them: "50 Coins [Free]", "2 Hammer locked [$2.99]".
    std::string Text() const;
    const std::vector<std::string>& Clips() const noexcept { return clips_; }
    // The buy button's sprite now (empty without the button's image).
    std::string ButtonSprite() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Bind();
    Engine::UI::TextLabel* ShownText() const;
    void ShowBuyButton();

    Event<> pressed_;
    bool bound_ = false;
    bool unlocked_ = false;
    bool active_ = false;
    std::string reward_;
    std::vector<std::string> clips_;
    std::int32_t offerCoinPrice_ = 0;
    std::string offerPrice_;
    EventSubscription backgroundArrived_;
    EventSubscription bundleArrived_;
    Engine::Tween stateTween_;
};

class RollingPuzzlePopup final : public Popups::GenericPopup<Rolling::RollingPuzzlePopupInData, Popups::PopupData> {
public:
    static constexpr const char* LayoutKey = "rolling_puzzle_popup";

    RollingPuzzlePopup() = default;
    RollingPuzzlePopup(const RollingPuzzlePopup& other);

    static constexpr const char* RollingState = "rolling";
    static constexpr const char* RollingIdleState = "rolling_idle";
    // After a roll, the seconds the items stay under the row before they go under their places' anchors.
    static constexpr float SettleDelay = 0.13f;

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    // The campaign's header picture.
    Engine::ObjectPtr<Presentation::ImageLoader> _headerImage;
    std::vector<Engine::ObjectPtr<RollingPuzzlePopupItemView>> _items;
    // The anchors of the row's places, one per item in the same order: after a roll each item goes under the anchor
    // of its new place.
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _itemPlacements;
    // The row's animator: "rolling" while the items move on (its length the roll's wait), then "rolling_idle".
    Engine::ObjectPtr<Engine::AnimatorComponent> _rollingPuzzlesAnimator;

    // The item now at that place of the row, as the player reads it, and a press on it.
    std::string ItemText(std::size_t place) const;
    void Press(std::size_t place);
    std::string TimerText() const;
    const std::shared_ptr<RollingPuzzleRow>& Row() const noexcept { return row_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Rolling::RollingPuzzlePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void UpdateTimer();
    RollingPuzzlePopupItemView* ItemAt(std::size_t place) const;

    std::shared_ptr<RollingPuzzleRow> row_;
    std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign_;
    std::vector<EventSubscription> pressed_;
    std::optional<EventSubscription> outOfCoins_;
    EventSubscription headerArrived_;
    Engine::Tween settle_;
    float timerIn_ = 0;
};

} // namespace Corvella::Tillora
