/*
 * Fills one gift panel from a payment option and a bundle, and answers picture loads, timer
 * updates and the team info button. SetupMainBundle is the main entry: it clears the earlier
 * showing, then sets prices, icon, background, slots and panel height, with the computed layout
 * kept in composed_ for FitPanel and Text. Pictures arrive later through loader events, so each
 * showing first drops its old subscriptions, and the handlers reach the view through an ObjectPtr
 * that they test before use. The team bundle is separate state with its own setup call.
 * RegisterLayout connects the widget references from layout data.
 */
#include "promotions/popups/TeamsGiftCompositeBundleView.h"

#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "store/bundles/NewStoreBundleView.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/widgets/ImageResizer.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

namespace {

// The item holder of a tile and the icon holder of an exclusive item are drawn smaller; every icon holder a little.
constexpr float TeamSlotSmallerItem = 0.85f;
constexpr float TeamSlotIconScale = 0.9f;
// A hidden timer leaves this share of its height to the parts above it.
constexpr float TimerOffsetShare = 0.36f;

// Scales x and y alike and keeps z at 1. A null part is skipped, so callers can pass an unassigned
// reference's Get() straight in.
void TeamSlotScale(Engine::UI::RectTransform* part, float scale) {
    if (part != nullptr) {
        part->SetLocalScale(Engine::Vector3{scale, scale, 1});
    }
}

void TeamSlotMove(Engine::UI::RectTransform* part, Engine::Vector2 to) {
    if (part != nullptr) {
        part->SetAnchoredPosition(to);
    }
}

// Switches the game object holding the component and ignores an unset reference.
// TeamGiftShownObject does the same for references that are game objects already.
template <typename T> void TeamGiftShown(const Engine::ObjectPtr<T>& part, bool shown) {
    if (T* held = part.Get()) {
        held->GetGameObject()->SetActive(shown);
    }
}

void TeamGiftShownObject(const Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* held = part.Get()) {
        held->SetActive(shown);
    }
}

} // namespace

TeamsGiftArt TeamsGiftDataContainer::GetBundleMainIcon(TeamGiftBundleType type) {
    switch (type) {
    case TeamGiftBundleType::Bronze:
        return {"Bronze", Engine::Color{0.72f, 0.45f, 0.2f, 1}};
    case TeamGiftBundleType::Silver:
        return {"Silver", Engine::Color{0.75f, 0.77f, 0.8f, 1}};
    case TeamGiftBundleType::Gold:
        return {"Gold", Engine::Color{0.95f, 0.78f, 0.2f, 1}};
    }
    // Reached only by a value outside the three enumerators; it gives an empty name and plain
    // white.
    return {"", Engine::Color{1, 1, 1, 1}};
}

TeamsGiftArt TeamsGiftDataContainer::GetBundleBackground(TeamGiftBundleType type) {
    TeamsGiftArt art = GetBundleMainIcon(type);
    // The plate is a paler shade of its icon's colour, so that the icon stands out on it.
    art.color.a = 0.35f;
    return art;
}

// Copies the layout references and positions but not sku_ or text_, so a copy has no item until
// SetSkuData runs on it. The references still lead to the source's parts until OnCloned remaps
// them.
TeamsGiftBundleSkuSlot::TeamsGiftBundleSkuSlot(const TeamsGiftBundleSkuSlot& other)
    : UIBehaviour(other), _regularText(other._regularText), _skuIconHolder(other._skuIconHolder),
      _skuItemHolder(other._skuItemHolder), _exclusiveItemPosition(other._exclusiveItemPosition),
      _adsItemPosition(other._adsItemPosition), _tilePosition(other._tilePosition) {}

// Passes each part reference through the clone map so that the copy drives its own parts and not
// the source's. The three positions are plain values and need no remapping. A new part reference
// has to be added both here and in the copy constructor.
void TeamsGiftBundleSkuSlot::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _regularText.Reset(map.Remap(_regularText.Get()));
    _skuIconHolder.Reset(map.Remap(_skuIconHolder.Get()));
    _skuItemHolder.Reset(map.Remap(_skuItemHolder.Get()));
}

void TeamsGiftBundleSkuSlot::SetSkuData(const SkuItem& item) {
    const auto sku = static_cast<SkuId>(item.Sku);
    sku_ = sku;
    text_ = ThreePartedPromotionPanelView::ItemText(sku, item.Amount, ThreePartedPromotionPanelView::TimerText());
    Widgets::UISafeTool::SetText(_regularText.Get(), text_);
    // Set before the switch because an exclusive item replaces this 0.9 with 0.85 on the same
    // holder, while the other kinds keep 0.9.
    TeamSlotScale(_skuIconHolder.Get(), TeamSlotIconScale);
    switch (sku) {
    case SkuId::Tile:
        TeamSlotMove(_skuItemHolder.Get(), _tilePosition);
        TeamSlotScale(_skuItemHolder.Get(), TeamSlotSmallerItem);
        break;
    case SkuId::NoAds:
        TeamSlotMove(_skuIconHolder.Get(), _adsItemPosition);
        break;
    case SkuId::ExclusiveItem:
        TeamSlotMove(_skuItemHolder.Get(), _exclusiveItemPosition);
        TeamSlotScale(_skuIconHolder.Get(), TeamSlotSmallerItem);
        break;
    default:
        break;
    }
}

// Copies what the layout assigned and leaves out the running state: the team bundle, composed_,
// the names of the pictures shown and the event subscriptions. A clone therefore has to be set up
// itself before it reports anything, and it does not answer the source's loader events.
TeamsGiftCompositeBundleView::TeamsGiftCompositeBundleView(const TeamsGiftCompositeBundleView& other)
    : UIBehaviour(other), _titleText(other._titleText), _bundleSkuItemSlots(other._bundleSkuItemSlots),
      _coinsSlot(other._coinsSlot), _coinsSlotText(other._coinsSlotText), _layout(other._layout),
      _textObjects(other._textObjects), _iconHolder(other._iconHolder), _mainIcon(other._mainIcon),
      _mainIconText(other._mainIconText), _badge(other._badge), _badgeText(other._badgeText),
      _priceText(other._priceText), _strikethroughPriceText(other._strikethroughPriceText),
      _salePriceText(other._salePriceText), _smallSize(other._smallSize), _mediumSize(other._mediumSize),
      _bigSize(other._bigSize), _teamInfoButton(other._teamInfoButton), _bgImage(other._bgImage),
      _bgImageText(other._bgImageText), _mainIconLoader(other._mainIconLoader), _sparkFX(other._sparkFX),
      _rootRectTransform(other._rootRectTransform), _gridRectTransform(other._gridRectTransform), _gap(other._gap),
      _dynamicBackground(other._dynamicBackground), _dynamicIcon(other._dynamicIcon), _timer(other._timer),
      _timerText(other._timerText) {}

void TeamsGiftCompositeBundleView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _titleText.Reset(map.Remap(_titleText.Get()));
    // The vector was copied with its entries still leading to the source's slots, so each is
    // remapped in place and the slot order is kept.
    for (auto& slot : _bundleSkuItemSlots) {
        slot.Reset(map.Remap(slot.Get()));
    }
    _coinsSlot.Reset(map.Remap(_coinsSlot.Get()));
    _coinsSlotText.Reset(map.Remap(_coinsSlotText.Get()));
    _layout.Reset(map.Remap(_layout.Get()));
    _textObjects.Reset(map.Remap(_textObjects.Get()));
    _iconHolder.Reset(map.Remap(_iconHolder.Get()));
    _mainIcon.Reset(map.Remap(_mainIcon.Get()));
    _mainIconText.Reset(map.Remap(_mainIconText.Get()));
    _badge.Reset(map.Remap(_badge.Get()));
    _badgeText.Reset(map.Remap(_badgeText.Get()));
    _priceText.Reset(map.Remap(_priceText.Get()));
    _strikethroughPriceText.Reset(map.Remap(_strikethroughPriceText.Get()));
    _salePriceText.Reset(map.Remap(_salePriceText.Get()));
    _teamInfoButton.Reset(map.Remap(_teamInfoButton.Get()));
    _bgImage.Reset(map.Remap(_bgImage.Get()));
    _bgImageText.Reset(map.Remap(_bgImageText.Get()));
    _mainIconLoader.Reset(map.Remap(_mainIconLoader.Get()));
    _sparkFX.Reset(map.Remap(_sparkFX.Get()));
    _rootRectTransform.Reset(map.Remap(_rootRectTransform.Get()));
    _gridRectTransform.Reset(map.Remap(_gridRectTransform.Get()));
    _timer.Reset(map.Remap(_timer.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
}

// Shows the remaining time, or hides the timer once it is zero or negative; the label then keeps
// its last text. Without a formatter the plain seconds are shown, so 90 seconds read "90s".
void TeamsGiftCompositeBundleView::UpdateTimer(std::chrono::seconds timeLeft,
                                               const std::function<std::string(std::chrono::seconds)>& timerText) {
    const bool shown = timeLeft.count() > 0;
    TeamGiftShownObject(_timer, shown);
    if (shown) {
        Widgets::UISafeTool::SetText(_timerText.Get(),
                                     timerText ? timerText(timeLeft) : std::to_string(timeLeft.count()) + "s");
    }
}

// Gives the height that a hidden timer frees: a timer 100 high gives 0.36 * 100 = 36. A visible
// timer, a missing one and one without a RectTransform all give 0. The answer follows the timer's
// present state, so UpdateTimer should run before it is asked.
float TeamsGiftCompositeBundleView::GetTimerOffset() const {
    const Engine::GameObject* timer = _timer.Get();
    if (timer == nullptr || timer->ActiveSelf()) {
        return 0.0f;
    }
    const auto* rect = timer->GetComponent<Engine::UI::RectTransform>();
    return rect != nullptr ? TimerOffsetShare * rect->Size().y : 0.0f;
}

void TeamsGiftCompositeBundleView::OnEnable() {
    UIBehaviour::OnEnable();
    if (Engine::UI::Button* info = _teamInfoButton.Get()) {
        // The click handler holds the view through an ObjectPtr and tests it, so a click that
        // comes after the view is gone does nothing. The subscription is kept in infoClick_ for
        // OnDisable to drop, which keeps handlers from piling up when the view is switched off and
        // on.
        Engine::ObjectPtr<TeamsGiftCompositeBundleView> self(this);
        infoClick_ = info->OnClick().Subscribe([self] {
            if (TeamsGiftCompositeBundleView* view = self.Get()) {
                view->PressTeamInfo();
            }
        });
    }
}

void TeamsGiftCompositeBundleView::OnDisable() {
    infoClick_ = EventSubscription();
    UIBehaviour::OnDisable();
}

void TeamsGiftCompositeBundleView::SetupTeamBundle(const SkuBundle* teamBundle) {
    // The view keeps its own copy, so the caller's bundle may go after this call. An empty bundle
    // is treated like none: the pointer is null and the info button hides. SetupMainBundle changes
    // neither of them.
    teamBundle_ = teamBundle != nullptr && !teamBundle->IsEmpty() ? std::make_shared<SkuBundle>(*teamBundle) : nullptr;
    TeamGiftShown(_teamInfoButton, teamBundle_ != nullptr);
}

void TeamsGiftCompositeBundleView::PressTeamInfo() {
    Engine::UI::Button* info = _teamInfoButton.Get();
    if (info == nullptr || !teamBundle_) {
        return;
    }
    // A handler may set the panel up anew: the bundle is kept alive for the raise.
    const std::shared_ptr<SkuBundle> bundle = teamBundle_;
    teamBundleInfoClick_.Raise(*info->GetGameObject()->GetTransform(), *bundle);
}

// Sets the panel up anew on each call, clearing the slots, the coins line and composed_ before
// filling them. A null option gives an empty title and price. The steps depend on their order:
// solo_ is needed by the background, and composed_ by the slots, the icon size and FitPanel.
void TeamsGiftCompositeBundleView::SetupMainBundle(const PaymentPageOption* option, const SkuBundle* bundle,
                                                   const std::string& backUrl, const std::string& bundleUrl) {
    Widgets::UISafeTool::SetText(_titleText.Get(), option ? option->Name().value_or("") : std::string());
    ShowPrices(option);
    // Reset before the early return below; otherwise Text would still report the coins line of an
    // earlier bundle when the new one is empty.
    composed_ = TeamsGiftCompositeLayout{};
    for (auto& slot : _bundleSkuItemSlots) {
        TeamGiftShown(slot, false);
    }
    TeamGiftShownObject(_coinsSlot, false);
    // Must be set before ShowBackground, which reads it for the spark effect, and whose failure
    // handler reads it again later.
    solo_ = bundle != nullptr && TeamsGiftBundleLayout::IsSolo(*bundle);
    ShowIcon(bundle, bundleUrl);
    // ShowIcon has already hidden the icon for a missing or empty bundle, and the slots and coins
    // are off, so only the title, prices and badge are new. The background, positions and panel
    // size are not touched.
    if (bundle == nullptr || bundle->IsEmpty()) {
        return;
    }
    // With the flag off, neither a picture nor the built-in colour is applied, and the background
    // stays as the layout made it.
    if (_dynamicBackground) {
        ShowBackground(backUrl);
    }
    composed_ = TeamsGiftBundleLayout::Compose(*bundle);
    // slotItems maps a slot's place to an index in the bundle. For five items with coins at index
    // 1, the slots take items 0, 2, 3 and 4. The second bound covers a layout that assigns fewer
    // slots than the computed eight, and an unassigned slot is passed over.
    for (std::size_t i = 0; i < composed_.slotItems.size() && i < _bundleSkuItemSlots.size(); ++i) {
        if (TeamsGiftBundleSkuSlot* slot = _bundleSkuItemSlots[i].Get()) {
            slot->GetGameObject()->SetActive(true);
            slot->SetSkuData(bundle->ElementAt(composed_.slotItems[i]));
        }
    }
    if (Engine::UI::RectTransform* layout = _layout.Get()) {
        layout->SetAnchoredPosition({layout->AnchoredPosition().x, composed_.layoutY});
    }
    if (composed_.textsLowered) {
        if (Engine::UI::RectTransform* texts = _textObjects.Get()) {
            texts->SetAnchoredPosition({texts->AnchoredPosition().x, TeamsGiftCompositeLayout::TextsLoweredY});
        }
    }
    if (composed_.coinsLine) {
        TeamGiftShownObject(_coinsSlot, true);
        // The coin's picture is named in the text until the art comes: "Coins x2500".
        Widgets::UISafeTool::SetText(
            _coinsSlotText.Get(), ThreePartedPromotionPanelView::ItemText(SkuId::Coins, *composed_.coinsLine, nullptr));
    }
    // Each size vector holds two unrelated values: x is the icon's scale and y is the vertical
    // position of its holder. The pointer stays null for Unchanged, which leaves both as they are.
    const Engine::Vector2* size = nullptr;
    switch (composed_.iconSize) {
    case TeamGiftIconSize::Small:
        size = &_smallSize;
        break;
    case TeamGiftIconSize::Medium:
        size = &_mediumSize;
        break;
    case TeamGiftIconSize::Big:
        size = &_bigSize;
        break;
    case TeamGiftIconSize::Unchanged:
        break;
    }
    if (size != nullptr && _mainIcon.Get() != nullptr) {
        if (Engine::UI::RectTransform* holder = _iconHolder.Get()) {
            holder->SetAnchoredPosition({holder->AnchoredPosition().x, size->y});
        }
        // The bonus is added to the scale, not multiplied: a medium x of 1.0 beside the coins line
        // gives 1.0 + 0.1 = 1.1.
        const float scale = size->x + composed_.iconScaleBonus;
        _mainIcon->GetGameObject()->GetTransform()->SetLocalScale(Engine::Vector3{scale, scale, 1});
    }
    FitPanel();
}

// Needs composed_ from the current showing. Only heights and the grid's y are written; the widths
// and x come from the layout. Eight items make 4 rows, so the grid becomes 320 high and, with a
// gap of 275, the root 595.
void TeamsGiftCompositeBundleView::FitPanel() {
    const TeamsGiftBundleLayout::PanelFit fit = TeamsGiftBundleLayout::Fit(composed_.rows, _gap);
    if (Engine::UI::RectTransform* grid = _gridRectTransform.Get()) {
        grid->SetSizeDelta({grid->SizeDelta().x, fit.gridHeight});
        grid->SetAnchoredPosition({grid->AnchoredPosition().x, TeamsGiftCompositeLayout::GridY});
    }
    if (Engine::UI::RectTransform* root = _rootRectTransform.Get()) {
        root->SetSizeDelta({root->SizeDelta().x, fit.rootHeight});
    }
}

// Puts the built-in icon up first and then, if the view allows it and there is both an address and
// a picture source, asks the loader for the network picture that replaces it. iconShown_ tells
// which of the two is up: the built-in name or the picture's address.
void TeamsGiftCompositeBundleView::ShowIcon(const SkuBundle* bundle, const std::string& bundleUrl) {
    icon_ = bundle ? TeamsGiftBundleLayout::OfflineIcon(*bundle) : std::nullopt;
    // The old subscriptions go before anything else, so a picture still on its way from an earlier
    // showing cannot overwrite this one through its handler.
    iconArrived_ = EventSubscription();
    iconFailed_ = EventSubscription();
    iconShown_.clear();
    Engine::UI::Image* icon = _mainIcon.Get();
    if (icon == nullptr) {
        return;
    }
    // A bundle without a built-in icon, meaning none or an empty one, hides the image and leaves
    // the loader alone.
    icon->GetGameObject()->SetActive(icon_.has_value());
    if (!icon_) {
        return;
    }
    // The built-in icon stands until the picture arrives, and stays when it fails.
    ShowOfflineIcon();
    Presentation::ImageLoader* loader = _mainIconLoader.Get();
    // Pictures() may hold no factory, and a factory may itself answer null. Both leave source
    // null, and the built-in icon then stays.
    auto source = ThreePartedPromotionPanelView::Pictures() ? ThreePartedPromotionPanelView::Pictures()() : nullptr;
    if (loader == nullptr) {
        return;
    }
    if (!_dynamicIcon || bundleUrl.empty() || !source) {
        // A picture of an earlier showing goes.
        loader->SetSprite(std::string());
        return;
    }
    Engine::ObjectPtr<TeamsGiftCompositeBundleView> self(this);
    // Both handlers are subscribed before the address is set below, so an answer given during that
    // call is not missed. The address is captured by value because the handler may run after the
    // caller's string is gone.
    iconArrived_ = loader->ImageLoaded().Subscribe([self, bundleUrl](Presentation::ImageLoader& loaded) {
        TeamsGiftCompositeBundleView* view = self.Get();
        Engine::UI::Image* image = loaded.Image();
        if (view == nullptr || image == nullptr) {
            return;
        }
        // White replaces the built-in icon's tint so that the picture shows its own colours, and
        // the name label is emptied because it only stood in for the art.
        image->SetColor(Engine::Color{1, 1, 1, 1});
        Widgets::ImageResizer::AdjustAspectWidth(image);
        Widgets::UISafeTool::SetText(view->_mainIconText.Get(), std::string());
        view->iconShown_ = bundleUrl;
    });
    iconFailed_ = loader->ImageLoadFailed().Subscribe([self](Presentation::ImageLoader&) {
        if (TeamsGiftCompositeBundleView* view = self.Get()) {
            // Restores the built-in tint, label and iconShown_, which matters if they were changed
            // since the request was made.
            view->ShowOfflineIcon();
        }
    });
    loader->SetImageLoader(std::move(source));
    // Asked for again at each showing, so that its arrival is told again.
    loader->SetImageUrl(bundleUrl, true);
}

void TeamsGiftCompositeBundleView::ShowOfflineIcon() {
    Engine::UI::Image* icon = _mainIcon.Get();
    if (icon == nullptr || !icon_) {
        return;
    }
    const TeamsGiftArt art = TeamsGiftDataContainer::GetBundleMainIcon(*icon_);
    icon->SetColor(art.color);
    Widgets::UISafeTool::SetText(_mainIconText.Get(), art.name);
    // Recorded so that iconShown_ names what is on screen: "Silver" for a four-item bundle until
    // its picture arrives.
    iconShown_ = art.name;
}

// Works like ShowIcon with one difference: while a picture is loading no built-in background is
// put up. The built-in one appears at once only when there is no address or no source, and after a
// failed load only for a solo bundle.
void TeamsGiftCompositeBundleView::ShowBackground(const std::string& backUrl) {
    backgroundArrived_ = EventSubscription();
    backgroundFailed_ = EventSubscription();
    backgroundShown_.clear();
    Presentation::ImageLoader* loader = _bgImage.Get();
    if (loader == nullptr) {
        return;
    }
    auto source = ThreePartedPromotionPanelView::Pictures() ? ThreePartedPromotionPanelView::Pictures()() : nullptr;
    if (backUrl.empty() || !source) {
        loader->SetSprite(std::string());
        ShowDefaultBackground();
        // Without a picture the spark effect belongs to solo bundles only; when a picture is
        // requested, it is on for any bundle, already during the load.
        TeamGiftShownObject(_sparkFX, solo_);
        return;
    }
    TeamGiftShownObject(_sparkFX, true);
    Engine::ObjectPtr<TeamsGiftCompositeBundleView> self(this);
    backgroundArrived_ = loader->ImageLoaded().Subscribe([self, backUrl](Presentation::ImageLoader& loaded) {
        TeamsGiftCompositeBundleView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        if (Engine::UI::Image* image = loaded.Image()) {
            image->SetColor(Engine::Color{1, 1, 1, 1});
        }
        Widgets::UISafeTool::SetText(view->_bgImageText.Get(), std::string());
        view->backgroundShown_ = backUrl;
    });
    backgroundFailed_ = loader->ImageLoadFailed().Subscribe([self](Presentation::ImageLoader&) {
        TeamsGiftCompositeBundleView* view = self.Get();
        // solo_ is read when the failure arrives, not when the picture was asked for. For other
        // bundles the background is left as it is, and backgroundShown_ stays empty.
        if (view != nullptr && view->solo_) {
            view->ShowDefaultBackground();
        }
    });
    loader->SetImageLoader(std::move(source));
    loader->SetImageUrl(backUrl, true);
}

// The built-in background is the first (Bronze) one, for a solo bundle as for any other.
void TeamsGiftCompositeBundleView::ShowDefaultBackground() {
    const TeamsGiftArt art = TeamsGiftDataContainer::DefaultOneSkusBG();
    Presentation::ImageLoader* loader = _bgImage.Get();
    if (Engine::UI::Image* image = loader != nullptr ? loader->Image() : nullptr) {
        image->SetColor(art.color);
    }
    Widgets::UISafeTool::SetText(_bgImageText.Get(), art.name);
    backgroundShown_ = art.name;
}

// Starts from the plain price and changes to the struck-through and sale pair only for a was-price
// sale whose cut can be computed. The resets at the top undo the pair from an earlier showing. A
// null option leaves the price empty and the badge hidden.
void TeamsGiftCompositeBundleView::ShowPrices(const PaymentPageOption* option) {
    const std::string price = option ? option->PriceString().value_or("") : std::string();
    Widgets::UISafeTool::SetText(_priceText.Get(), price);
    TeamGiftShown(_priceText, true);
    TeamGiftShown(_strikethroughPriceText, false);
    TeamGiftShown(_salePriceText, false);
    std::string badge = option ? option->BadgeText().value_or("") : std::string();
    if (option != nullptr) {
        // A sale text takes precedence over the option's own badge text, which is used only when
        // there is no sale text.
        if (const std::optional<std::string> sale = NewStoreBundleView::SaleBadgeText(*option)) {
            badge = *sale;
            // A was-price sale without a previous price shows the sale text and no cut-off prices.
            if (option->SaleMode() == PaymentSaleModes::WasPrice && NewStoreBundleView::PriceCutPercent(*option)) {
                // Both labels are needed before the plain price is hidden; with either one
                // missing, the plain price stays visible and the panel never ends up without a
                // price.
                if (_strikethroughPriceText.Get() == nullptr || _salePriceText.Get() == nullptr) {
                    Engine::Debug::LogWarning("Not assigned true/false text");
                } else {
                    TeamGiftShown(_priceText, false);
                    TeamGiftShown(_strikethroughPriceText, true);
                    TeamGiftShown(_salePriceText, true);
                    _strikethroughPriceText->SetText(option->PrevPriceString().value_or(""));
                    _salePriceText->SetText(price);
                }
            }
        }
    }
    Widgets::UISafeTool::SetText(_badgeText.Get(), badge);
    // The badge object follows its text, so an option with neither a sale nor a badge text shows
    // no empty plate.
    TeamGiftShownObject(_badge, !badge.empty());
}

// Joins the visible slots' texts in slot order and puts the coins last, so two slots and a coins
// line read as "first | second | coins". Inactive slots are skipped because they may still hold
// the text of an earlier bundle.
std::string TeamsGiftCompositeBundleView::Text() const {
    std::string text;
    for (const auto& slot : _bundleSkuItemSlots) {
        const TeamsGiftBundleSkuSlot* shown = slot.Get();
        if (shown == nullptr || !shown->GetGameObject()->ActiveSelf()) {
            continue;
        }
        text += (text.empty() ? "" : " | ") + shown->Text();
    }
    // The coins text is built again from composed_ and not read from the label, so it is right
    // even when the layout has no coins label.
    if (composed_.coinsLine) {
        text += (text.empty() ? "" : " | ") +
                ThreePartedPromotionPanelView::ItemText(SkuId::Coins, *composed_.coinsLine, nullptr);
    }
    return text;
}

// Answers the label's text only while the badge is active, so a hidden or unassigned badge gives
// an empty string.
std::string TeamsGiftCompositeBundleView::BadgeText() const {
    const Engine::GameObject* badge = _badge.Get();
    const Engine::UI::TextLabel* label = _badgeText.Get();
    return badge != nullptr && badge->ActiveSelf() && label != nullptr ? label->Text() : std::string();
}

// Registers a builder for each of the two component names. A builder adds the component to the
// game object and fills its members from the JSON by key, so the key strings here have to match
// the layout data. A member added to either class stays at its default until it has a line here.
void TeamsGiftCompositeBundleView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("TeamsGiftBundleSkuSlot", [](Engine::GameObject& go, const nlohmann::json& c,
                                                          const Engine::UI::LayoutReaders::Later& later) {
        auto* slot = go.AddComponent<TeamsGiftBundleSkuSlot>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".TeamsGiftBundleSkuSlot", later};
        m.Reference("_regularText", slot->_regularText);
        m.Reference("_skuIconHolder", slot->_skuIconHolder);
        m.Reference("_skuItemHolder", slot->_skuItemHolder);
        m.Vector2("_exclusiveItemPosition", slot->_exclusiveItemPosition);
        m.Vector2("_adsItemPosition", slot->_adsItemPosition);
        m.Vector2("_tilePosition", slot->_tilePosition);
    });
    loader.RegisterComponent("TeamsGiftCompositeBundleView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                const Engine::UI::LayoutReaders::Later& later) {
        auto* view = go.AddComponent<TeamsGiftCompositeBundleView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".TeamsGiftCompositeBundleView", later};
        m.Reference("_titleText", view->_titleText);
        m.References("_bundleSkuItemSlots", view->_bundleSkuItemSlots);
        m.Reference("_coinsSlot", view->_coinsSlot);
        m.Reference("_coinsSlotText", view->_coinsSlotText);
        m.Reference("_layout", view->_layout);
        m.Reference("_textObjects", view->_textObjects);
        m.Reference("_iconHolder", view->_iconHolder);
        m.Reference("_mainIcon", view->_mainIcon);
        m.Reference("_mainIconText", view->_mainIconText);
        m.Reference("_badge", view->_badge);
        m.Reference("_badgeText", view->_badgeText);
        m.Reference("_priceText", view->_priceText);
        m.Reference("_strikethroughPriceText", view->_strikethroughPriceText);
        m.Reference("_salePriceText", view->_salePriceText);
        m.Vector2("_smallSize", view->_smallSize);
        m.Vector2("_mediumSize", view->_mediumSize);
        m.Vector2("_bigSize", view->_bigSize);
        m.Reference("_teamInfoButton", view->_teamInfoButton);
        m.Reference("_bgImageText", view->_bgImageText);
        m.Reference("_sparkFX", view->_sparkFX);
        m.Reference("_rootRectTransform", view->_rootRectTransform);
        m.Reference("_gridRectTransform", view->_gridRectTransform);
        m.Integer("_gap", view->_gap);
        m.Flag("_dynamicBackground", view->_dynamicBackground);
        m.Flag("_dynamicIcon", view->_dynamicIcon);
        m.Reference("_timer", view->_timer);
        m.Reference("_timerText", view->_timerText);
        // The two picture loaders are not in the list above because ReadPicture hands them over
        // through a callback. The callback may run after this builder has returned, so it holds
        // the view by ObjectPtr and skips a view that is gone.
        Engine::ObjectPtr<TeamsGiftCompositeBundleView> self(view);
        ThreePartedPromotionPanelView::ReadPicture(go, c, "_bgImage", later,
                                                   [self](Presentation::ImageLoader& picture) {
                                                       if (TeamsGiftCompositeBundleView* held = self.Get()) {
                                                           held->_bgImage.Reset(&picture);
                                                       }
                                                   });
        ThreePartedPromotionPanelView::ReadPicture(go, c, "_mainIconLoader", later,
                                                   [self](Presentation::ImageLoader& picture) {
                                                       if (TeamsGiftCompositeBundleView* held = self.Get()) {
                                                           held->_mainIconLoader.Reset(&picture);
                                                       }
                                                   });
    });
}

} // namespace Corvella::Tillora
