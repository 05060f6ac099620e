/*
 * Draws one SKU amount, a bundle picture or a bundle box on the same set of optional scene
 * objects. SetFromSkuAssets resets through Init, then takes one branch by kind of SKU and switches
 * on the parts it needs. The bundle and box methods hide the SKU parts themselves, without Init.
 * What was drawn last is noted in shown_, which PresentText turns into the line for the text front
 * end.
 */
#include "ui/items/sku/UISkuItem.h"

#include "player/skus/SkusExtensions.h"
#include "ui/items/sku/SkuCounterText.h"
#include "ui/items/sku/SkuItemTools.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

using SkuItemTools::SetActive;
using SkuItemTools::SetObjectActive;

} // namespace

// Without this a clone would go on driving the scene objects of its source. A new scene reference
// needs its line here too.
void UISkuItem::OnCloned(const Engine::CloneMap& map) {
    icon.Reset(map.Remap(icon.Get()));
    textPro.Reset(map.Remap(textPro.Get()));
    _skuItemGO.Reset(map.Remap(_skuItemGO.Get()));
    _tileItemGO.Reset(map.Remap(_tileItemGO.Get()));
    _tileW_GO.Reset(map.Remap(_tileW_GO.Get()));
    _tileController.Reset(map.Remap(_tileController.Get()));
    _unlimitedState.Reset(map.Remap(_unlimitedState.Get()));
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
    _bundleBoxes.Reset(map.Remap(_bundleBoxes.Get()));
    RebuildUI.Reset(map.Remap(RebuildUI.Get()));
    _itemTransform.Reset(map.Remap(_itemTransform.Get()));
    _hideEffect.Reset(map.Remap(_hideEffect.Get()));
    _trailSkuItem.Reset(map.Remap(_trailSkuItem.Get()));
    _ribbonGO.Reset(map.Remap(_ribbonGO.Get()));
    _x2_multi.Reset(map.Remap(_x2_multi.Get()));
}

// _skuItemGO is not touched here, so a branch that draws into it has to switch it on.
void UISkuItem::Init() {
    SetActive(_unlimitedState, false);
    SetActive(_tileItemGO, false);
    if (_bundleBoxes) {
        _bundleBoxes->HideBox();
    }
    SetActive(_trailSkuItem, false);
    SetActive(_ribbonGO, true);
    SetActive(_x2_multi, false);
    SetActive(_tileW_GO, false);
    SetObjectActive(textPro, false);
    shown_ = Shown::Nothing;
}

void UISkuItem::ShowCounter(std::string text) {
    if (textPro) {
        textPro->GetGameObject()->SetActive(true);
        textPro->SetText(std::move(text));
    }
}

void UISkuItem::SetFromSkuAssets(SkuId sku, std::int32_t amount) {
    _debugSkuItem = sku;
    amount_ = amount;
    Init();
    const SkuAsset* asset = nullptr;
    // Looked up on demand: the tile and trail branches draw without a picture record.
    const auto findAsset = [&] {
        asset = _skuAssetData_SO ? _skuAssetData_SO->GetAsset(sku) : nullptr;
        return asset != nullptr;
    };
    // For a tile the amount is the tile's id and not a quantity, so it goes to the tile controller
    // and the counter stays hidden.
    if (sku == SkuId::Tile) {
        if (_tileItemGO) {
            shown_ = Shown::Sku;
            SetActive(_tileItemGO, true);
            SetActive(_tileW_GO, true);
            SetActive(_ribbonGO, false);
            if (_tileController) {
                SetActive(_skuItemGO, true);
                _tileController->SetTileId(amount);
            }
        }
    } else if (SkusExtensions::IsTimer(sku)) {
        // A timer SKU without _unlimitedState or a picture record draws nothing: it does not fall
        // through to the plain branch, and shown_ stays Nothing.
        if (_unlimitedState && findAsset()) {
            shown_ = Shown::Sku;
            SetActive(_skuItemGO, true);
            if (icon) {
                icon->SetSprite(asset->sprite);
            }
            SetActive(_unlimitedState, true);
            if (!_unlimitedWithoutCounter) {
                ShowCounter(SkuCounterText::MinutesText(amount, _isMinTextResized));
            } else if (textPro) {
                // Init left the label hidden, so this text is stored but neither seen nor read by
                // PresentText.
                textPro->SetText(SkuCounterText::MinutesText(amount, _isMinTextResized));
            }
        }
    } else if (sku == SkuId::Trail) {
        if (_trailSkuItem) {
            shown_ = Shown::Sku;
            SetActive(_skuItemGO, true);
            SetActive(_trailSkuItem, true);
            // The temporary culture pointer lives until the whole statement ends, so the raw
            // pointer taken from it stays valid during the call.
            ShowCounter(SkuCounterText::CountText(amount, _counterWithComa, SkuCounterText::CurrentCulture().get()));
        }
    } else if (findAsset()) {
        shown_ = Shown::Sku;
        SetActive(_skuItemGO, true);
        if (icon) {
            icon->SetSprite(asset->sprite);
        }
        ShowCounter(sku == SkuId::WheelOfFortune
                        ? std::string(SkuCounterText::SpinText)
                        : SkuCounterText::CountText(amount, _counterWithComa, SkuCounterText::CurrentCulture().get()));
    }
    // Played last, after text and picture are set, and also when no branch drew.
    if (RebuildUI) {
        RebuildUI->Play();
    }
}

void UISkuItem::SetBundleUrl(std::string imageUrl) {
    if (_imageLoader) {
        _imageLoader->SetImageUrl(std::move(imageUrl));
        _imageLoader->GetGameObject()->SetActive(true);
    }
    // Init is not run here, so ribbon, trail and box keep the state the last call left.
    shown_ = Shown::Bundle;
    SetActive(_skuItemGO, true);
    SetActive(_unlimitedState, false);
    SetActive(_tileItemGO, false);
    SetObjectActive(textPro, false);
}

void UISkuItem::ShowBundleBoxDefault() {
    if (_bundleBoxes) {
        _bundleBoxes->ShowDefaultBox();
        _bundleBoxes->GetGameObject()->SetActive(true);
    }
    shown_ = Shown::Box;
    SetActive(_unlimitedState, false);
    SetActive(_tileItemGO, false);
    SetActive(_skuItemGO, false);
    SetObjectActive(textPro, false);
}

void UISkuItem::PlayBundleBox() {
    if (_bundleBoxes) {
        _bundleBoxes->PlayDefaultBox();
    }
    // The hiding is repeated so that an opening started straight from a drawn SKU also clears it.
    shown_ = Shown::Box;
    SetActive(_unlimitedState, false);
    SetActive(_tileItemGO, false);
    SetActive(_skuItemGO, false);
    SetObjectActive(textPro, false);
}

void UISkuItem::Hide() {
    // shown_ is kept, so the item is still reported until its object becomes inactive.
    if (_hideEffect) {
        _hideEffect->Play();
    }
}

void UISkuItem::SetDebugSkuIcon() {
    SkuItemTools::ShowDebugIcon(_skuAssetData_SO.get(), debugIndex, icon.Get());
}

void UISkuItem::PlusDebugIconIndex() {
    ++debugIndex;
    SetDebugSkuIcon();
}

void UISkuItem::MinusDebugIconIndex() {
    --debugIndex;
    SetDebugSkuIcon();
}

std::vector<std::string> UISkuItem::PresentText() const {
    const Engine::GameObject* go = GetGameObject();
    if (!go || !go->ActiveInHierarchy()) {
        return {};
    }
    switch (shown_) {
    case Shown::Nothing:
        return {};
    case Shown::Bundle:
        return {"Bundle"};
    case Shown::Box:
        return {_bundleBoxes && _bundleBoxes->IsOpened() ? "Box (open)" : "Box"};
    case Shown::Sku:
        break;
    }
    std::string line(GetName(_debugSkuItem));
    // The tile branch shows no counter, so the id comes from amount_. Other SKUs use the visible
    // label with its markup stripped: 30 minutes in the compact form read as the name plus "30 M".
    if (_debugSkuItem == SkuId::Tile) {
        line += " " + std::to_string(amount_);
    } else if (textPro && textPro->GetGameObject()->ActiveInHierarchy() && !textPro->Text().empty()) {
        line += " " + Engine::UI::TextLabel::StripTags(textPro->Text());
    }
    return {line};
}

} // namespace Corvella::Tillora
