#pragma once

// The season pass's popup (`bramwells_pass`, 58; template resources/layouts/bramwells_pass_popup.json): the pass's
// offer (option 0 of the payment page type Pass for the player's segments) on the pass card, its old price, the
// option's two texts, the tile a pass bundle carries, and, while the quest offers team gifts, the team-gift view:
// the bundle's slots, the price, the time left to the quest's end and the "buy with gift" button. Opened with the
// pass already owned it closes at once; without an offer it stays open with none.
//
// Both buttons buy through the card (the store check, "buy_clicked", the purchase); "buy with gift" marks the
// purchase as one with a team gift and carries the pass feature's team-gift payload, so that the gift comes from the
// pass's grant, once per transaction, and only for a player in a team (BramwellsPassFeature::Consume). The purchase
// hides the popup; a successful one shows its goods in the reward popup.
//
// Layout components: "BramwellsPassPopup" (besides the shared popup members: `_genericText0`, `_genericText1`,
// `_genericText2`, `_oldPriceText`, `_bundleItem`, `_tileImage`, `_defaultView`, `_teamsGiftView`),
// "BramwellPassTeamGiftView" (`_skuSlots`, `_buyButton`, `_priceText`, `_defaultView`, `_teamsView`, `_timer`,
// `_timerText`, `_teamBundle`), "BramwellPassGiftBundle" (`_icon`, `_prizeText`, `_coinsSlot`, `_coinsSlotText`,
// `_bundleSkuItemSlots`, `_soloSlot`, `_soloSecondSlot`, `_targetRectTransform`, `_zoneRectTransform`) and
// "PassSkuSlot" (`_regularText`, `_itemHolder`, `_iconHolder` and the 2D places `_tilePosition`, `_adsItemPosition`,
// `_exclusiveItemPosition`). Main thread only.

#include "store/pages/PaymentPageOption.h"
#include "ui/items/bundles/UIPassBundleItem.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class UILayoutLoader;
}

namespace Corvella::Tillora::Presentation {

// What the pass popup reaches of the game, filled by the game's composition (the quest's own services give the
// feature, the pass and the bundles).
struct BramwellsPassPopupServices {
    // The pass's payment option for the player's segments (index 0 of the page type Pass); none without one.
    std::function<std::shared_ptr<const PaymentPageOption>()> PassOption;
    // Now, for the time left to the quest's end.
    std::function<std::chrono::system_clock::time_point()> Now;
    // The player is in a team.
    std::function<bool()> HasTeam;
    // The reward popup over a purchase's goods, with its header and body texts and the event data it is shown with.
    std::function<void(const SkuBundle& reward, std::shared_ptr<const Funnel> funnel, const std::string& header,
                       const std::string& body, const Popups::PopupEventData& eventData)>
        ShowReward;
    // The time left as the timers show it.
    std::function<std::string(std::chrono::seconds)> TimerText;

    static BramwellsPassPopupServices& Current();
};

// One SKU of the pass bundle in the team-gift view.
// One item of a pass bundle: its picture (the icon holder, inside the item holder) and its amount. A tile, a no-ads
// item and an exclusive item take their own places and sizes; every other item stays where the layout puts it.
class PassSkuSlot : public Engine::Behaviour {
public:
    static constexpr float AmountMaxFontSize = 54;
    static constexpr float IconScale = 0.9f;
    static constexpr float TileScale = 0.85f;
    static constexpr float ExclusiveIconScale = 0.85f;

    PassSkuSlot() = default;
    PassSkuSlot(const PassSkuSlot& other);

    // The amount label.
    Engine::ObjectPtr<Engine::UI::TextLabel> _regularText;
    Engine::ObjectPtr<Engine::UI::RectTransform> _itemHolder;
    Engine::ObjectPtr<Engine::UI::RectTransform> _iconHolder;
    Engine::Vector2 _tilePosition{};
    Engine::Vector2 _adsItemPosition{};
    Engine::Vector2 _exclusiveItemPosition{};

    // Shows the item and its amount, the amount label and the item holder kept where they were; the label's font at
    // most 54 and the icon at 0.9. Then a Tile's item holder goes to `_tilePosition` at 0.85, a NoAds icon holder to
    // `_adsItemPosition`, an ExclusiveItem's item holder to `_exclusiveItemPosition` with its icon at 0.85.
    void SetSkuData(const SkuItem& item);
    const std::optional<SkuItem>& Item() const noexcept { return item_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<SkuItem> item_;
};

// The team layout's bundle: the pass bundle's items in its slots (one or two in the solo slots), its coins in their own
// slot for a bundle of at most five items, the team's gift in the prize text, the gift's icon, and the content fitted
// into its zone.
class BramwellPassGiftBundle : public Engine::Behaviour {
public:
    static constexpr std::size_t MaxItems = 8;

    BramwellPassGiftBundle() = default;
    BramwellPassGiftBundle(const BramwellPassGiftBundle& other);

    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Engine::UI::TextLabel> _prizeText;
    Engine::ObjectPtr<Engine::GameObject> _coinsSlot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsSlotText;
    std::vector<Engine::ObjectPtr<PassSkuSlot>> _bundleSkuItemSlots;
    Engine::ObjectPtr<PassSkuSlot> _soloSlot;
    Engine::ObjectPtr<PassSkuSlot> _soloSecondSlot;
    Engine::ObjectPtr<Engine::UI::RectTransform> _targetRectTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _zoneRectTransform;

    // Nothing when either bundle is missing or empty.
    void SetupBundle(const SkuBundle* passBundle, const SkuBundle* teamBundle);
    // The icon's address, when there is an icon and an address.
    void LoadIcon(const std::string& address);
    // The target moved onto the zone and scaled down to fit it (never up).
    void AdjustView();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// The offer with a team gift: the pass bundle's slots, the price, the gift's timer and its own buy button.
class BramwellPassTeamGiftView : public Engine::Behaviour {
public:
    static constexpr std::size_t MaxSlots = 8;

    BramwellPassTeamGiftView() = default;
    BramwellPassTeamGiftView(const BramwellPassTeamGiftView& other);

    std::vector<Engine::ObjectPtr<PassSkuSlot>> _skuSlots;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::GameObject> _defaultView;
    Engine::ObjectPtr<Engine::GameObject> _teamsView;
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<BramwellPassGiftBundle> _teamBundle;

    BramwellPassGiftBundle* TeamBundleView() const noexcept { return _teamBundle.Get(); }
    // The default layout when true, the team layout otherwise (the timer 1.4 times larger in the default one).
    void SetViewState(bool defaultView);
    // The first min(count, 8) slots in bundle order; the others hidden. Nothing for an empty bundle.
    void SetupBundle(const SkuBundle* bundle);
    // Shown while the span is above zero.
    void UpdateTimer(std::chrono::seconds left);
    void SetPriceText(const std::string& text);
    Event<>& OnBuyClick() noexcept { return buyClick_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<> buyClick_;
    EventSubscription click_;
};

class BramwellsPassPopup final : public Popups::GenericPopup<Popups::PopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "bramwells_pass_popup";
    static constexpr const char* RewardHeader = "Purchase Successfull!!!";
    static constexpr const char* RewardBody = "Claim Your Reward!";
    // Where the reward popup's event data says it was opened.
    static constexpr const char* RewardTriggerPlace = "BramwellsPassReceiver::Run";

    BramwellsPassPopup() = default;
    BramwellsPassPopup(const BramwellsPassPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _genericText0;
    Engine::ObjectPtr<Engine::UI::TextLabel> _genericText1;
    Engine::ObjectPtr<Engine::UI::TextLabel> _genericText2;
    Engine::ObjectPtr<Engine::UI::TextLabel> _oldPriceText;
    Engine::ObjectPtr<UIPassBundleItem> _bundleItem;
    // The tile a pass bundle carries ("Tile {id}").
    Engine::ObjectPtr<Engine::UI::TextLabel> _tileImage;
    Engine::ObjectPtr<Engine::GameObject> _defaultView;
    Engine::ObjectPtr<BramwellPassTeamGiftView> _teamsGiftView;

    const std::shared_ptr<const PaymentPageOption>& Option() const noexcept { return option_; }
    std::chrono::seconds LeftTime() const noexcept { return leftTime_; }
    // The team's gift bundle of a player in a team, found when the popup opened; none otherwise.
    const std::optional<SkuBundle>& TeamBundle() const noexcept { return teamBundle_; }
    bool BuysWithGift() const noexcept { return buyWithGift_; }

    void UpdateEverySecond() override;
    // The purchase through the card with the team-gift mark and payload.
    void BuyWithGift();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<Popups::PopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void CheckTeamGift();

    std::shared_ptr<const PaymentPageOption> option_;
    std::shared_ptr<const Funnel> purchaseFunnel_;
    std::chrono::seconds leftTime_{0};
    std::optional<SkuBundle> teamBundle_;
    bool buyWithGift_ = false;
    EventSubscription giftBuy_;
};

// The purchase handler of the pass popup, from either button: the popup (when it is still there) hides, and a
// successful purchase's goods go to the reward popup, under the pass's header while the popup was open and under
// the store's purchase text otherwise.
void OnPassPurchased(Engine::ObjectPtr<BramwellsPassPopup> popup, const PurchaseCompletedEventArgs& args);

} // namespace Corvella::Tillora::Presentation
