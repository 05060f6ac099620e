#pragma once

// The simple SKU item view of tooltips, store bundles and item grids: one amount of one SKU drawn as its icon
// and counter, a letter tile (the amount is the tile style), a timer SKU with its marker and minutes, the
// trail decoration, a remote bundle picture or a bundle box. Every setup starts from Init, so a pooled or
// reused view draws the new SKU cleanly. Missing scene references are skipped. The text front end reads it as
// "<SKU name> <counter>" ("Coins x1500"). Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "store/views/BundleBoxes.h"
#include "ui/effects/BaseEffect.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/TileImageController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class UISkuItem : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    UISkuItem() = default;
    UISkuItem(const UISkuItem&) = default;

    // Scene references and settings.
    std::shared_ptr<const SkuAssetData_SO> _skuAssetData_SO;
    Engine::ObjectPtr<Engine::UI::Image> icon;
    Engine::ObjectPtr<Engine::UI::TextLabel> textPro;
    Engine::ObjectPtr<Engine::GameObject> _skuItemGO;
    Engine::ObjectPtr<Engine::GameObject> _tileItemGO;
    Engine::ObjectPtr<Engine::GameObject> _tileW_GO;
    Engine::ObjectPtr<Presentation::TileImageController> _tileController;
    Engine::ObjectPtr<Engine::GameObject> _unlimitedState;
    bool _unlimitedWithoutCounter = false;
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    bool _isMinTextResized = false;
    bool _counterWithComa = false;
    Engine::ObjectPtr<BundleBoxes> _bundleBoxes;
    Engine::ObjectPtr<Effects::BaseEffect> RebuildUI;
    std::int32_t debugIndex = 0;
    Engine::ObjectPtr<Engine::UI::RectTransform> _itemTransform;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;
    SkuId _debugSkuItem = SkuId::None;
    std::int32_t _debugAmount = 1;
    Engine::ObjectPtr<Engine::GameObject> _trailSkuItem;
    Engine::ObjectPtr<Engine::GameObject> _ribbonGO;
    Engine::ObjectPtr<Engine::GameObject> _x2_multi;

    // Draws one SKU amount.
    void SetFromSkuAssets(SkuId sku, std::int32_t amount);
    // Shows a remote bundle picture instead of a SKU.
    void SetBundleUrl(std::string imageUrl);
    // The closed default bundle box, or its opening; the item, timer, tile and counter are hidden.
    void ShowBundleBoxDefault();
    void PlayBundleBox();
    // Plays the hide effect when set.
    void Hide();
    // Resets the view.
    void Init();
    // Where fly-out animations start.
    Engine::UI::RectTransform* SKUTransform() const { return _itemTransform.Get(); }

    // Editor tools.
    void SetDebugSKU() { SetFromSkuAssets(_debugSkuItem, _debugAmount); }
    void SetDebugBase() { SetFromSkuAssets(SkuId::Hammer, 30); }
    void SetDebugUnlimited() { SetFromSkuAssets(SkuId::PreGameMagicWandUnlimited, 30); }
    void SetTileItem() { SetFromSkuAssets(SkuId::Tile, 16); }
    void PlusDebugIconIndex();
    void MinusDebugIconIndex();

    // The SKU and amount drawn last.
    SkuId Sku() const noexcept { return _debugSkuItem; }
    std::int32_t Amount() const noexcept { return amount_; }

    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowCounter(std::string text);
    void SetDebugSkuIcon();

    std::int32_t amount_ = 0;
    // What the view shows beside its counter: a SKU, a remote picture or a bundle box.
    enum class Shown : std::int32_t { Nothing = 0, Sku = 1, Bundle = 2, Box = 3 } shown_ = Shown::Nothing;
};

} // namespace Corvella::Tillora
