#pragma once

// The configurable SKU item view of reward popups, reward grids and feature panels: one amount of one SKU
// drawn as its picture (through the image loader) and a counter placed around the icon by the look parameters
// (GenericSKUItemParam), with the infinity sign of timer SKUs, the letter tile, the feature icons (seasonal
// quest, design points, collection event: their controllers draw them, the view shows or hides them), the
// multiplier marker, an override text for one chosen SKU and the "+" sign after the item. Every setup starts
// from Init. The text front end reads it as "<SKU name> <counter>" ("Hammer 1h 30m"). Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UIAnimation.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/TileImageController.h"
#include "ui/items/sku/GenericSKUItemParam.h"
#include "ui/items/sku/ICollectionSkuIconMaker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// A feature's view of one SKU amount inside the item (the weekly bonus letter of a WeeklyBonusLetter item, whose
// amount is the letter's id): the item shows it for its SKU and hands it the amount.
class ISkuAmountView {
public:
    virtual ~ISkuAmountView() = default;
    virtual void SetSkuAmount(std::int32_t amount) = 0;
};

class GenericUISkuItem : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    GenericUISkuItem() = default;
    GenericUISkuItem(const GenericUISkuItem&) = default;

    // Scene references and settings.
    std::shared_ptr<const SkuAssetData_SO> _skuAssetData_SO;
    SkuId _skuOverride = SkuId::None;
    Engine::ObjectPtr<Engine::UI::TextLabel> _customSkuOverrideText;
    Engine::ObjectPtr<Engine::GameObject> _customSkuOverrideGO;
    Engine::ObjectPtr<Engine::UI::Image> icon;
    Engine::ObjectPtr<Engine::UI::Image> _infinitySign;
    Engine::ObjectPtr<Engine::GameObject> _x2_multi;
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    Engine::ObjectPtr<Presentation::TileImageController> _tileImageController;
    // The feature icon controllers (each draws its feature's current icon; the view only shows or hides them).
    Engine::ObjectPtr<Engine::Behaviour> _seasonalItemController;
    Engine::ObjectPtr<Engine::Behaviour> _designPointsSkuItemController;
    Engine::ObjectPtr<Engine::Behaviour> _collectionsSkuItemController;
    // Makes the collection event's icon controller when the event item SKU finds none set; none: the maker the
    // application root offers, if any. A controller it made is dropped when the item is set to another SKU.
    std::shared_ptr<ICollectionSkuIconMaker> _collectionSkuIconMaker;
    // Shown for WeeklyBonusLetter and handed its amount when it is an ISkuAmountView.
    Engine::ObjectPtr<Engine::Behaviour> _weeklyBonusSkuItemController;
    Engine::ObjectPtr<Engine::GameObject> _w_letter;
    Engine::ObjectPtr<Engine::UI::TextLabel> textPro;
    bool _isSpecificTextCounter = false;
    std::string _specificSkuTextCounter;
    bool _counterWithComa = false;
    std::string _prefixTextCounter;
    Engine::ObjectPtr<Effects::BaseEffect> RebuildUI;
    std::int32_t debugIndex = 0;
    Engine::ObjectPtr<Engine::UI::RectTransform> _itemTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _itemGenericTransform;
    SkuId _debugSkuItem = SkuId::None;
    std::int32_t _debugAmount = 1;
    Engine::ObjectPtr<Effects::UIAnimation> _animation;
    GenericSKUItemParamPtr _lockalParams = std::make_shared<const GenericSKUItemParam>();
    Engine::ObjectPtr<Engine::GameObject> _plusGO;

    // Draws one SKU amount; null parameters keep the record in force.
    void SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr genericSKUItemParam);
    // The same after hiding the override text and group (one item reused for several SKUs).
    void SetFromSkuAssetsResettingOverride(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr genericSKUItemParam);
    // The override SKU as the override text (the item group hidden); any other SKU as SetFromSkuAssets.
    void SetFromSkuAssetsNonBlocking(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr genericSKUItemParam);
    // Shows the override text: the timer text of `value` minutes for a time booster, else "x{value}".
    void SetSkuOverride(std::int32_t value, bool isTimeBooster);
    // The layout pass: the counter placed around the icon by the parameters.
    void SetStartParams();
    void ApplyScale(float x, float y, float z);
    void SetBundleUrl(std::string imageUrl);
    // Hides the counter and returns the icon for the caller to fill.
    Engine::UI::Image* SetBundleImage();
    // The last item of a row has no "+".
    void SetLast();
    void SetFontMaterial(SkuId sku);
    void TrySetFontMaterial(const std::string& material);
    // Applies the parameters in force.
    void SetSwitchers();
    void AnimationSwitcher(bool enable);
    void Init();
    void Hide() {}
    Engine::UI::RectTransform* SKUTransform() const { return _itemTransform.Get(); }

    // Editor tools.
    void SetDebugSKU() { SetFromSkuAssets(_debugSkuItem, _debugAmount, _lockalParams); }
    void PlusDebugIconIndex();
    void MinusDebugIconIndex();

    SkuId Sku() const noexcept { return _debugSkuItem; }
    std::int32_t Amount() const noexcept { return _debugAmount; }
    const GenericSKUItemParam& Params() const { return *_lockalParams; }
    // The multiplier marker's scale before any parameters were applied (taken at its first setup).
    const std::optional<Engine::Vector3>& MarkerOriginalScale() const noexcept { return markerScale_; }

    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetOneItemParams(Engine::Vector2 iconPosition, Engine::Vector2 counterPosition);
    void SetDebugSkuIcon();
    void MakeCollectionsIcon(SkuId sku);
    void DropMadeCollectionsIcon();

    std::optional<Engine::Vector3> markerScale_;
    bool overrideShown_ = false;
    bool collectionsIconMade_ = false;
};

} // namespace Corvella::Tillora
