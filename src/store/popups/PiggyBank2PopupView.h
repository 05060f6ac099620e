#pragma once

// The piggy popup's view: the header and description of the normal or the full state, the call to action with its
// price (or the was-price and the price), the reward cells and the coin count.
//
// - SetCTACost(cost, hasPrice): the call-to-action text shows the cost, the old and current price texts hide.
// - SetCTASaleCost(old, current): the plain text hides, the old and current price texts show the two prices.
// - Initialize(bundle, isFull): `_normalState` or `_fullState`, the state's texts (SetTextState), both buy buttons
//   raise BuyPressed, then SetBundle.
// - SetBundle(bundle): the items in bundle order on the first cells (as many as there are items and cells), the
//   other cells hidden; `_skuRewardsFrame` shows when there are items.
// - SetCoins(count): the coin counter shows the count with digit groups ("1,200"), and the coins' layout
//   (`_coinsLayoutGroup`) is rebuilt at once, so that it fits the new text in this frame.
// The express-pay button is never used in this game; its pieces stay hidden (its price texts are written all the
// same: the price, or the previous price and the price).
//
// The texts of a state are a localization key and a default; the defaults are the ones below unless the layout
// sets others. Layout component "PiggyBank2PopupView": the paths _headerDescription, _description,
// _ctaButtonText, _ctaTextPriceOld, _ctaTextPriceCurrent, _ctaButton, _applePayButton, _applePayButtonRoot,
// _applePayPriceText, _applePayPriceOld,
// _normalState, _fullState, _skuRewardsFrame, _coinCounterText, _coinsLayoutGroup, the list _skuGrids (objects with a
// GenericUISkuItem), and the texts of the eight state keys and defaults. Main thread only.

#include "ui/items/sku/GenericUISkuItemExtendetView.h"

#include "player/skus/SkuBundle.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PiggyBank2PopupView final : public Engine::Behaviour {
public:
    static constexpr const char* NormalHeaderDefault = "You've got a Piggy Bank!";
    static constexpr const char* NormalDescriptionDefault =
        "Complete levels to add more coins to your Piggy Bank. Fill it up to get the most coins for your money!";
    static constexpr const char* FullHeaderDefault = "Maxed Out!";
    static constexpr const char* FullDescriptionDefault =
        "The Piggy Bank has saved enough coins for the best offer possible. Smash it open!";

    PiggyBank2PopupView() = default;
    PiggyBank2PopupView(const PiggyBank2PopupView& other) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _headerDescription;
    Engine::ObjectPtr<Engine::UI::TextLabel> _description;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaTextPriceOld;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaTextPriceCurrent;
    Engine::ObjectPtr<Engine::UI::Button> _ctaButton;
    Engine::ObjectPtr<Engine::UI::Button> _applePayButton;
    Engine::ObjectPtr<Engine::GameObject> _applePayButtonRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceOld;
    Engine::ObjectPtr<Engine::GameObject> _normalState;
    Engine::ObjectPtr<Engine::GameObject> _fullState;
    Engine::ObjectPtr<Engine::GameObject> _skuRewardsFrame;
    Engine::ObjectPtr<Engine::GameObject> _coinsLayoutGroup;
    std::vector<Engine::ObjectPtr<GenericUISkuItemExtendetView>> _skuGrids;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinCounterText;

    std::string _normalHeaderDescriptionKey, _normalHeaderDescriptionDefault = NormalHeaderDefault;
    std::string _normalDescriptionKey, _normalDescriptionDefault = NormalDescriptionDefault;
    std::string _fullHeaderDescriptionKey, _fullHeaderDescriptionDefault = FullHeaderDefault;
    std::string _fullDescriptionKey, _fullDescriptionDefault = FullDescriptionDefault;

    void SetCTACost(const std::string& cost, bool hasPrice);
    void SetCTASaleCost(const std::string& costOld, const std::string& costCurrent);
    void Initialize(const SkuBundle& bundle, bool isFull);
    void SetBundle(const SkuBundle& bundle);
    void SetCoins(std::int64_t count);
    void SetTextState(bool isFull);
    Event<>& BuyPressed() noexcept { return buyPressed_; }

    // The items shown, in order.
    const std::vector<SkuItem>& SkuItems() const noexcept { return _skuItems; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    std::vector<SkuItem> _skuItems;
    Event<> buyPressed_;
    EventSubscription ctaClicked_;
    EventSubscription applePayClicked_;
};

} // namespace Corvella::Tillora
