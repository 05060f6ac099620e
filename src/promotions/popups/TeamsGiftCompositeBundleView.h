#pragma once

// The composite look of a team gift bundle inside a team gift popup's panel: the option's name as the title, the
// bundle's items in up to eight slots (two per row) and its coins on the coins line, laid out as
// TeamsGiftBundleLayout::Compose says (the layout's height, the lowered texts of a coins-only bundle, the icon's
// size), the built-in icon of the bundle's size (Bronze, Silver, Gold; a labelled coloured shape until the art
// comes), the corner badge with the option's badge or sale text ("25%\nOFF", with the old and the new price), and
// the price. It raises nothing: the panel's own view (ThreePartedPromotionPanelView) keeps the buy button.
//
// Layout components: "TeamsGiftBundleSkuSlot" with `_regularText` (the item's text), `_skuIconHolder` and
// `_skuItemHolder` (optional, the parts moved for a tile, the no-ads item and an exclusive item);
// "TeamsGiftCompositeBundleView" with `_titleText`, `_bundleSkuItemSlots` (list of paths to the slots),
// `_coinsSlot` and `_coinsSlotText`, `_layout`, `_textObjects`, `_iconHolder`, `_mainIcon` with `_mainIconText`
// (the icon's label), `_badge` and `_badgeText`, `_priceText`, `_strikethroughPriceText`, `_salePriceText`, and
// the numbers `_smallSize`, `_mediumSize`, `_bigSize` (x the icon's scale, y the icon holder's height). Every part
// is optional. Main thread only.

#include "promotions/popups/TeamsGiftBundleLayout.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "store/pages/PaymentPageOption.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TeamsGiftBundleSkuSlot : public Engine::UI::UIBehaviour {
public:
    TeamsGiftBundleSkuSlot() = default;
    TeamsGiftBundleSkuSlot(const TeamsGiftBundleSkuSlot& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _regularText;
    Engine::ObjectPtr<Engine::UI::RectTransform> _skuIconHolder;
    Engine::ObjectPtr<Engine::UI::RectTransform> _skuItemHolder;
    Engine::Vector2 _exclusiveItemPosition{10, 17};
    Engine::Vector2 _adsItemPosition{3, -1};
    Engine::Vector2 _tilePosition{10, 20};

    // Shows the item ("Hammer x1"); a tile, the no-ads item and an exclusive item move and scale their holders.
    void SetSkuData(const SkuItem& item);
    std::optional<SkuId> Sku() const noexcept { return sku_; }
    const std::string& Text() const noexcept { return text_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<SkuId> sku_;
    std::string text_;
};

class TeamsGiftCompositeBundleView : public Engine::UI::UIBehaviour {
public:
    TeamsGiftCompositeBundleView() = default;
    TeamsGiftCompositeBundleView(const TeamsGiftCompositeBundleView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    std::vector<Engine::ObjectPtr<TeamsGiftBundleSkuSlot>> _bundleSkuItemSlots;
    Engine::ObjectPtr<Engine::GameObject> _coinsSlot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsSlotText;
    Engine::ObjectPtr<Engine::UI::RectTransform> _layout;
    Engine::ObjectPtr<Engine::UI::RectTransform> _textObjects;
    Engine::ObjectPtr<Engine::UI::RectTransform> _iconHolder;
    Engine::ObjectPtr<Engine::UI::Image> _mainIcon;
    Engine::ObjectPtr<Engine::UI::TextLabel> _mainIconText;
    Engine::ObjectPtr<Engine::GameObject> _badge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _badgeText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _strikethroughPriceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _salePriceText;
    Engine::Vector2 _smallSize{1, 0};
    Engine::Vector2 _mediumSize{1, 0};
    Engine::Vector2 _bigSize{1, 0};

    // Shows `bundle` (none or empty: the slots and the coins line hidden, the rest left) with the option's name,
    // badge and prices (none: no title, badge or price).
    void SetupMainBundle(const PaymentPageOption* option, const SkuBundle* bundle);

    // What the panel reads: "Hammer x1 | Fireworks x1 | Coins x2500" (slots in order, then the coins line, which
    // names the coin until its picture comes).
    std::string Text() const;
    const TeamsGiftCompositeLayout& Layout() const noexcept { return composed_; }
    std::optional<TeamGiftBundleType> Icon() const noexcept { return icon_; }
    // The badge's text ("" while hidden).
    std::string BadgeText() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowPrices(const PaymentPageOption* option);
    void ShowIcon(const SkuBundle* bundle);

    TeamsGiftCompositeLayout composed_;
    std::optional<TeamGiftBundleType> icon_;
};

} // namespace Corvella::Tillora
