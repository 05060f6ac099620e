#pragma once

// The composite look of a team gift bundle inside a team gift popup's panel: the option's name as the title, the
// bundle's items in up to eight slots (two per row) and its coins on the coins line, laid out as
// TeamsGiftBundleLayout::Compose says (the layout's height, the lowered texts of a coins-only bundle, the icon's
// size), the built-in icon of the bundle's size (Bronze, Silver, Gold; a labelled coloured shape until the art
// comes), the corner badge with the option's badge or sale text ("25%\nOFF", with the old and the new price), and
// the price. The bundle's main icon and the panel's background come from the offer's addresses through the popups'
// picture source (ThreePartedPromotionPanelView::Pictures()); until a picture arrives, and when it fails, the
// built-in one stands in (the icon of the bundle's size, the Bronze background, as labelled coloured shapes). The
// info button raises TeamBundleInfoClick with its own transform and the teammates' bundle, and is hidden without
// one. The panel's plate fits the grid of slots (TeamsGiftBundleLayout::Fit). The buy button stays with the
// panel's own view (ThreePartedPromotionPanelView).
//
// Layout components: "TeamsGiftBundleSkuSlot" with `_regularText` (the item's text), `_skuIconHolder` and
// `_skuItemHolder` (optional, the parts moved for a tile, the no-ads item and an exclusive item);
// "TeamsGiftCompositeBundleView" with `_titleText`, `_bundleSkuItemSlots` (list of paths to the slots),
// `_coinsSlot` and `_coinsSlotText`, `_layout`, `_textObjects`, `_iconHolder`, `_mainIcon` with `_mainIconText`
// (the icon's label), `_badge` and `_badgeText`, `_priceText`, `_strikethroughPriceText`, `_salePriceText`, and
// the numbers `_smallSize`, `_mediumSize`, `_bigSize` (x the icon's scale, y the icon holder's height),
// `_teamInfoButton`, `_bgImage` (an image: the background picture) with `_bgImageText` (its label), `_sparkFX`,
// `_rootRectTransform` and `_gridRectTransform` (the fitted plate and grid), `_gap`, and the flags
// `_dynamicBackground` and `_dynamicIcon`. Every part is optional. Main thread only.

#include "promotions/popups/TeamsGiftBundleLayout.h"

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "store/pages/PaymentPageOption.h"

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

// A built-in picture of the team gift panels: a coloured shape labelled with the picture's name until the art comes.
struct TeamsGiftArt {
    std::string name;
    Engine::Color color;
};

// The built-in icons and backgrounds of the team gift panels, one per bundle type.
struct TeamsGiftDataContainer {
    static TeamsGiftArt GetBundleMainIcon(TeamGiftBundleType type);
    static TeamsGiftArt GetBundleBackground(TeamGiftBundleType type);
    // The first background, Bronze's.
    static TeamsGiftArt DefaultOneSkusBG() { return GetBundleBackground(TeamGiftBundleType::Bronze); }
};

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
    Engine::ObjectPtr<Engine::UI::Button> _teamInfoButton;
    Engine::ObjectPtr<Presentation::ImageLoader> _bgImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bgImageText;
    Engine::ObjectPtr<Presentation::ImageLoader> _mainIconLoader;
    Engine::ObjectPtr<Engine::GameObject> _sparkFX;
    Engine::ObjectPtr<Engine::UI::RectTransform> _rootRectTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _gridRectTransform;
    std::int32_t _gap = TeamsGiftCompositeLayout::DefaultGap;
    bool _dynamicBackground = true;
    bool _dynamicIcon = true;
    // The panel's own time left (the shipped popup shows one for the row instead).
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    // Shows `bundle` (none or empty: the slots and the coins line hidden, the rest left) with the option's name,
    // badge and prices (none: no title, badge or price), the main icon from `bundleUrl` and the background from
    // `backUrl` (empty: the built-in ones).
    void SetupMainBundle(const PaymentPageOption* option, const SkuBundle* bundle, const std::string& backUrl = {},
                         const std::string& bundleUrl = {});
    // The teammates' bundle the info button shows (none or empty: the button hidden).
    void SetupTeamBundle(const SkuBundle* teamBundle);
    const SkuBundle* TeamBundle() const noexcept { return teamBundle_.get(); }
    // Raised by the info button with its transform and the teammates' bundle.
    Event<Engine::Transform&, const SkuBundle&>& TeamBundleInfoClick() noexcept { return teamBundleInfoClick_; }
    // The info button's press as the button makes it.
    void PressTeamInfo();
    // The timer shows only while time is left, with `timerText`'s text of it (none: seconds).
    void UpdateTimer(std::chrono::seconds timeLeft,
                     const std::function<std::string(std::chrono::seconds)>& timerText = nullptr);
    // 0 without a timer or while it shows; otherwise 0.36 of the timer's height.
    float GetTimerOffset() const;
    // What the icon and the background show: the built-in one's name ("Gold"), or the address of the arrived picture.
    const std::string& IconShown() const noexcept { return iconShown_; }
    const std::string& BackgroundShown() const noexcept { return backgroundShown_; }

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
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPrices(const PaymentPageOption* option);
    void ShowIcon(const SkuBundle* bundle, const std::string& bundleUrl);
    void ShowOfflineIcon();
    void ShowBackground(const std::string& backUrl);
    void ShowDefaultBackground();
    void FitPanel();

    TeamsGiftCompositeLayout composed_;
    std::optional<TeamGiftBundleType> icon_;
    bool solo_ = false;
    std::string iconShown_;
    std::string backgroundShown_;
    std::shared_ptr<SkuBundle> teamBundle_;
    Event<Engine::Transform&, const SkuBundle&> teamBundleInfoClick_;
    EventSubscription infoClick_;
    EventSubscription iconArrived_;
    EventSubscription iconFailed_;
    EventSubscription backgroundArrived_;
    EventSubscription backgroundFailed_;
};

} // namespace Corvella::Tillora
