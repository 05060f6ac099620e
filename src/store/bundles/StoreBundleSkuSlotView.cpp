/*
 * Draws one SKU in a card's slot and then adjusts the cell's positions and scales for the kinds of
 * item that need it. SetSkuData works in layers: the shared cell draws itself, the slot restores
 * its own placement and applies its defaults, and the switch on the SKU overrides them last.
 */
#include "store/bundles/StoreBundleSkuSlotView.h"

#include "player/skus/SkuId.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

Engine::UI::RectTransform* RectOf(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
    return label ? label->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

// Sets an absolute scale in x and y and does not multiply the present one.
void Scale(Engine::UI::RectTransform* rect, float scale) {
    if (rect != nullptr) {
        rect->GetGameObject()->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    }
}

void Move(Engine::UI::RectTransform* rect, Engine::Vector2 position) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition(position);
    }
}

} // namespace

void StoreBundleSkuSlotView::OnCloned(const Engine::CloneMap& map) {
    _sku.Reset(map.Remap(_sku.Get()));
    _skuIconHolder.Reset(map.Remap(_skuIconHolder.Get()));
    _skuItemHolder.Reset(map.Remap(_skuItemHolder.Get()));
    _regularText.Reset(map.Remap(_regularText.Get()));
}

void StoreBundleSkuSlotView::SetSkuData(SkuItem item) {
    // Both positions are noted before the cell draws itself, so that they can be put back whatever
    // the drawing moves.
    Engine::UI::RectTransform* text = RectOf(_regularText);
    const Engine::Vector2 textPosition = text != nullptr ? text->AnchoredPosition() : Engine::Vector2{};
    const Engine::Vector2 holderPosition = _skuItemHolder ? _skuItemHolder->AnchoredPosition() : Engine::Vector2{};
    if (_sku) {
        // The cell takes a 32-bit amount; clamping turns 3,000,000,000 into 2,147,483,647, where a
        // bare cast would give a wrong number.
        const std::int64_t amount = std::clamp<std::int64_t>(item.Amount, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max());
        _sku->SetFromSkuAssets(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(amount), nullptr);
    }
    // Has to come before the switch, or it would undo the moves made there for single SKUs.
    Move(_skuItemHolder.Get(), holderPosition);
    Move(text, textPosition);
    if (_regularText) {
        _regularText->SetFontSize(TextSize);
    }
    // The default for every item; an exclusive item replaces it below, ending at 0.85 and not at
    // 0.9 times 0.85.
    Scale(_skuIconHolder.Get(), IconHolderScale);
    switch (static_cast<SkuId>(item.Sku)) {
    case SkuId::Tile:
        Move(_skuItemHolder.Get(), _tilePosition);
        Scale(_skuItemHolder.Get(), SmallerScale);
        break;
    case SkuId::NoAds:
        Move(_skuIconHolder.Get(), _adsItemPosition);
        break;
    case SkuId::ExclusiveItem:
        Move(_skuItemHolder.Get(), _exclusiveItemPosition);
        Scale(_skuIconHolder.Get(), SmallerScale);
        break;
    default:
        break;
    }
}

std::string StoreBundleSkuSlotView::GetSkuSprite() const {
    return _sku && _sku->icon ? _sku->icon->Sprite() : std::string();
}

} // namespace Corvella::Tillora
