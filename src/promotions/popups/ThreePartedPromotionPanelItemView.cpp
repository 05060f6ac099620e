/*
 * Shows one SKU of a panel's bundle as a tile, a counted item or a timed item. Setup stores the
 * SKU and amount, switches the matching parts on and the others off, then schedules a layout
 * rebuild of the grid. SetStartParams styles the result and reads the stored SKU, so it belongs
 * after Setup. PresentText reads back from the same state and labels what the player sees. The
 * meaning of the amount depends on the SKU: a count, a tile id or a number of minutes.
 */
#include "promotions/popups/ThreePartedPromotionPanelItemView.h"

#include "player/skus/SkusExtensions.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/ui/LayoutUtility.h"

namespace Corvella::Tillora {

namespace {

void ShowItemPart(const Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* go = part.Get()) {
        go->SetActive(shown);
    }
}

// Switches the component's whole game object, unlike SetEnabled, which SetStartParams uses on the
// component alone.
template <typename T> void ShowItemComponent(const Engine::ObjectPtr<T>& part, bool shown) {
    if (T* component = part.Get()) {
        component->GetGameObject()->SetActive(shown);
    }
}

// The label's text when a player sees it; "" otherwise.
std::string ShownItemText(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
    const Engine::UI::TextLabel* shown = label.Get();
    if (shown == nullptr || !shown->GetGameObject()->ActiveInHierarchy() || !shown->Enabled()) {
        return {};
    }
    return Engine::UI::TextLabel::StripTags(shown->Text());
}

// Timed amounts are minutes. Without a formatter the text is plain seconds: 90 minutes become 5400
// seconds and give "5400s".
std::string ItemTimerText(std::int64_t minutes) {
    const std::chrono::seconds time = std::chrono::minutes(minutes);
    const auto& text = ThreePartedPromotionPanelItemView::TimerText();
    return text ? text(time) : std::to_string(time.count()) + "s";
}

} // namespace

// The pending rebuild is left out, so a copy never holds, or stops, the source's coroutine.
ThreePartedPromotionPanelItemView::ThreePartedPromotionPanelItemView(const ThreePartedPromotionPanelItemView& other)
    : UIBehaviour(other), _countText(other._countText), _iconImage(other._iconImage),
      _skuAssetData(other._skuAssetData), _grid(other._grid), _regularState(other._regularState),
      _unlimitedState(other._unlimitedState), _unlimitedTimeText(other._unlimitedTimeText),
      current_sku(other.current_sku), _tileItemGO(other._tileItemGO), _skuItemGO(other._skuItemGO),
      _tileController(other._tileController), amount_(other.amount_) {}

// Without this, Setup on a clone would change the source's widgets. The picture data, SKU and
// amount are no scene parts and stay as copied.
void ThreePartedPromotionPanelItemView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _countText.Reset(map.Remap(_countText.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
    _regularState.Reset(map.Remap(_regularState.Get()));
    _unlimitedState.Reset(map.Remap(_unlimitedState.Get()));
    _unlimitedTimeText.Reset(map.Remap(_unlimitedTimeText.Get()));
    _tileItemGO.Reset(map.Remap(_tileItemGO.Get()));
    _skuItemGO.Reset(map.Remap(_skuItemGO.Get()));
    _tileController.Reset(map.Remap(_tileController.Get()));
}

std::function<std::string(std::chrono::seconds)>& ThreePartedPromotionPanelItemView::TimerText() {
    static std::function<std::string(std::chrono::seconds)> text;
    return text;
}

std::function<std::shared_ptr<const SkuAssetData_SO>()>& ThreePartedPromotionPanelItemView::SkuPictures() {
    static std::function<std::shared_ptr<const SkuAssetData_SO>()> pictures;
    return pictures;
}

// Tests the stored SKU, so current_sku must be set before this is called.
bool ThreePartedPromotionPanelItemView::WithoutCount() const {
    return current_sku == SkuId::Tile || current_sku == SkuId::WheelOfFortune || current_sku == SkuId::ExclusiveItem;
}

void ThreePartedPromotionPanelItemView::Setup(SkuId sku, std::int64_t amount) {
    current_sku = sku;
    amount_ = amount;
    // Both parts go off first so that a reused view doesn't keep its previous look, for example
    // when the SKU is a tile but there is no tile controller.
    ShowItemPart(_skuItemGO, false);
    ShowItemPart(_tileItemGO, false);

    if (sku == SkuId::Tile) {
        if (Presentation::TileImageController* tile = _tileController.Get()) {
            ShowItemPart(_tileItemGO, true);
            // For a tile the amount is its id, not a quantity.
            const auto tileId = static_cast<std::int32_t>(amount);
            // A tile already showing this id isn't updated again. With a shared image loader the
            // update runs even when the ids match.
            if (tile->_imageLoaderIsShared || tile->TileId() != tileId) {
                tile->SetTileId(tileId);
                tile->UpdateState();
            }
        }
    } else {
        // The view's own picture data wins over the common source. With neither, the icon keeps
        // the sprite it had.
        std::shared_ptr<const SkuAssetData_SO> pictures = _skuAssetData;
        if (!pictures && SkuPictures()) {
            pictures = SkuPictures()();
        }
        if (Engine::UI::Image* icon = _iconImage.Get(); icon != nullptr && pictures) {
            const SkuAsset* asset = pictures->GetAsset(sku);
            icon->SetSprite(asset != nullptr ? asset->sprite : std::string());
        }
        ShowItemPart(_skuItemGO, true);
        ShowItemPart(_tileItemGO, false);
    }

    if (SkusExtensions::IsTimer(sku)) {
        ShowItemPart(_regularState, false);
        ShowItemPart(_unlimitedState, true);
        // Both labels get the time, so a layout that has only the count label still shows it.
        const std::string time = ItemTimerText(amount);
        Widgets::UISafeTool::SetText(_unlimitedTimeText.Get(), time);
        Widgets::UISafeTool::SetText(_countText.Get(), time);
    } else {
        ShowItemPart(_regularState, true);
        ShowItemPart(_unlimitedState, false);
        // Tiles, the wheel of fortune and exclusive items hide the count, though its text is still
        // written. An amount of 3 gives "x3".
        ShowItemComponent(_countText, !WithoutCount());
        if (sku != SkuId::LivesUnlimited) {
            Widgets::UISafeTool::SetText(_countText.Get(), "x" + std::to_string(amount));
        }
    }
    // Comes last, because the texts and active parts set above decide the size of the grid's
    // content.
    RebuildGridLater();
}

void ThreePartedPromotionPanelItemView::SetStartParams(const GenericSKUItemParamPtr& params) {
    if (!params) {
        return;
    }
    if (Engine::UI::TextLabel* count = _countText.Get()) {
        count->SetEnabled(params->TextEnable);
        count->SetFontSize(params->TextSizeMax);
        count->SetColor(params->TextColor);
    }
    if (Engine::UI::Image* icon = _iconImage.Get()) {
        // An item without a count may be drawn larger or smaller by the parameter. Items with a
        // count are set back to 1, which matters when a view is reused for another SKU.
        const float scale = WithoutCount() ? params->ItemWithoutTextScale : 1.0f;
        if (Engine::Transform* transform = icon->GetGameObject()->GetTransform()) {
            transform->SetLocalScale(Engine::Vector3(scale, scale, 1));
        }
    }
}

// Does nothing while the view is inactive, so a Setup made then schedules no rebuild.
void ThreePartedPromotionPanelItemView::RebuildGridLater() {
    Engine::GameObject* go = GetGameObject();
    if (_grid.Get() == nullptr || go == nullptr || !go->ActiveInHierarchy()) {
        return;
    }
    // Replaces a rebuild still waiting, so several Setup calls in quick succession end in one
    // rebuild, counted from the last call.
    if (rebuild_) {
        StopCoroutine(rebuild_);
    }
    // The view may be destroyed during the delay, so the callback holds this handle and checks it
    // instead of using `this`.
    Engine::ObjectPtr<ThreePartedPromotionPanelItemView> self(this);
    rebuild_ = ComponentUtility::DelayedCall(*this, GridRebuildDelaySeconds, [self] {
        ThreePartedPromotionPanelItemView* view = self.Get();
        if (view != nullptr && view->_grid.Get() != nullptr) {
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*view->_grid);
        }
    });
}

// Gives one line, or none when the view is inactive or has no SKU. A counted item of 3 gives the
// SKU's name and "x3"; a label that is hidden or disabled leaves just the name.
std::vector<std::string> ThreePartedPromotionPanelItemView::PresentText() const {
    const Engine::GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy() || current_sku == SkuId::None) {
        return {};
    }
    std::string line = ToString(current_sku);
    std::string count =
        SkusExtensions::IsTimer(current_sku) ? ShownItemText(_unlimitedTimeText) : ShownItemText(_countText);
    // Covers a layout whose time is visible only in the count label, which Setup fills with the
    // same text.
    if (count.empty() && SkusExtensions::IsTimer(current_sku)) {
        count = ShownItemText(_countText);
    }
    // The count label is hidden for a tile, so its id comes from the stored amount: 42 gives the
    // SKU's name and "42".
    if (current_sku == SkuId::Tile) {
        count = std::to_string(amount_);
    }
    if (!count.empty()) {
        line += " " + count;
    }
    return {line};
}

void ThreePartedPromotionPanelItemView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("ThreePartedPromotionPanelItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                     const Engine::UI::LayoutReaders::Later& later) {
        // The layout binds no picture data, so a view built here takes its icons from SkuPictures
        // unless _skuAssetData is set separately.
        auto* item = go.AddComponent<ThreePartedPromotionPanelItemView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".ThreePartedPromotionPanelItemView", later};
        m.Reference("_countText", item->_countText);
        m.Reference("_iconImage", item->_iconImage);
        m.Reference("_grid", item->_grid);
        m.Reference("_regularState", item->_regularState);
        m.Reference("_unlimitedState", item->_unlimitedState);
        m.Reference("_unlimitedTimeText", item->_unlimitedTimeText);
        m.Reference("_tileItemGO", item->_tileItemGO);
        m.Reference("_skuItemGO", item->_skuItemGO);
        m.Reference("_tileController", item->_tileController);
    });
}

} // namespace Corvella::Tillora
