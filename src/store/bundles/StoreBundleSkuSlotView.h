#pragma once

// One item slot of a store card: a generic SKU cell with its amount text. Setting an item draws it from the SKU
// pictures, keeps the text and the cell holder where they were, caps the text at 54 and scales the icon holder
// to 0.9; a tile style moves the cell holder to its place and scales it 0.85, no-ads moves the icon holder, an
// exclusive item moves the cell holder and scales the icon holder 0.85. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <string>

namespace Corvella::Tillora {

class StoreBundleSkuSlotView : public Engine::Behaviour {
public:
    static constexpr float TextSize = 54.0f;
    static constexpr float IconHolderScale = 0.9f;
    static constexpr float SmallerScale = 0.85f;

    StoreBundleSkuSlotView() = default;
    StoreBundleSkuSlotView(const StoreBundleSkuSlotView&) = default;

    Engine::ObjectPtr<GenericUISkuItem> _sku;
    Engine::ObjectPtr<Engine::UI::RectTransform> _skuIconHolder;
    Engine::ObjectPtr<Engine::UI::RectTransform> _skuItemHolder;
    Engine::ObjectPtr<Engine::UI::TextLabel> _regularText;
    Engine::Vector2 _exclusiveItemPosition{10, 17};
    Engine::Vector2 _adsItemPosition{3, -1};
    Engine::Vector2 _tilePosition{10, 20};

    void SetSkuData(SkuItem item);
    // The sprite of the SKU cell's icon; empty without one.
    std::string GetSkuSprite() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
