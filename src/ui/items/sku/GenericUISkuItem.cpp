/*
 * Draws one SKU as an icon with a counter, an infinity sign or a feature's own view. A setup first
 * resets the cell, then writes the counter text, lets the SKU's own case adjust it, applies the
 * look parameters and finally places the counter around the icon. This order matters, because each
 * step builds on what the earlier ones left. The SKU and amount stored at the start are read again
 * by the scaling, the placement and PresentText.
 */
#include "ui/items/sku/GenericUISkuItem.h"

#include "framework/app/EngineApplicationRoot.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "platform/ui/LayoutUtility.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/sku/SkuCounterText.h"
#include "ui/items/sku/SkuItemTools.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;
using Engine::UI::TextAlignment;
using Positions = GenericSKUItemParam::CounterPositions;

using SkuItemTools::SetActive;
using SkuItemTools::SetObjectActive;

// Null for a missing component as well as for an object without a RectTransform, so callers test
// just the result.
RectTransform* RectOf(const Engine::Component* component) {
    return component ? component->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

// Items drawn without a counter.
bool IsWithoutText(SkuId sku) {
    return sku == SkuId::ExclusiveItem || sku == SkuId::Tile;
}

} // namespace

void GenericUISkuItem::OnCloned(const Engine::CloneMap& map) {
    _customSkuOverrideText.Reset(map.Remap(_customSkuOverrideText.Get()));
    _customSkuOverrideGO.Reset(map.Remap(_customSkuOverrideGO.Get()));
    icon.Reset(map.Remap(icon.Get()));
    _infinitySign.Reset(map.Remap(_infinitySign.Get()));
    _x2_multi.Reset(map.Remap(_x2_multi.Get()));
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
    _tileImageController.Reset(map.Remap(_tileImageController.Get()));
    _seasonalItemController.Reset(map.Remap(_seasonalItemController.Get()));
    _designPointsSkuItemController.Reset(map.Remap(_designPointsSkuItemController.Get()));
    _collectionsSkuItemController.Reset(map.Remap(_collectionsSkuItemController.Get()));
    _weeklyBonusSkuItemController.Reset(map.Remap(_weeklyBonusSkuItemController.Get()));
    _w_letter.Reset(map.Remap(_w_letter.Get()));
    textPro.Reset(map.Remap(textPro.Get()));
    RebuildUI.Reset(map.Remap(RebuildUI.Get()));
    _itemTransform.Reset(map.Remap(_itemTransform.Get()));
    _itemGenericTransform.Reset(map.Remap(_itemGenericTransform.Get()));
    _animation.Reset(map.Remap(_animation.Get()));
    _plusGO.Reset(map.Remap(_plusGO.Get()));
}

// Brings the cell back to a neutral state, so that a reused one shows nothing of its last item.
// What a SKU needs is switched on again after this call, never before it.
void GenericUISkuItem::Init() {
    SetActive(_plusGO, true);
    if (_itemTransform) {
        _itemTransform->SetLocalScale(Vector3(1, 1, 1));
        _itemTransform->SetAnchoredPosition(Vector2(0, 0));
    }
    SetActive(_customSkuOverrideGO, false);
    SetObjectActive(textPro, false);
    SetObjectActive(_infinitySign, false);
    SetActive(_x2_multi, false);
    SetActive(_w_letter, false);
    SetObjectActive(_tileImageController, false);
    SetObjectActive(_seasonalItemController, false);
    SetObjectActive(_designPointsSkuItemController, false);
    SetObjectActive(_collectionsSkuItemController, false);
    SetObjectActive(_weeklyBonusSkuItemController, false);
    overrideShown_ = false;
}

void GenericUISkuItem::SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr genericSKUItemParam) {
    _debugSkuItem = sku;
    _debugAmount = amount;
    // A made collections icon is kept while the cell goes on showing that SKU, and dropped as soon
    // as it shows another.
    if (sku != SkuId::CollectionMilestoneItem) {
        DropMadeCollectionsIcon();
    }
    if (_skuAssetData_SO && _imageLoader) {
        // A SKU without an asset leaves the loader's sprite as it was.
        if (const SkuAsset* asset = _skuAssetData_SO->GetAsset(sku)) {
            _imageLoader->SetSprite(asset->sprite);
        }
    }
    // Null keeps the parameters of the last setup. The steps below read the record without a
    // check, so one has to be set by then.
    if (genericSKUItemParam) {
        _lockalParams = std::move(genericSKUItemParam);
    }
    Init();

    const bool timer = SkusExtensions::IsTimer(sku);
    if (textPro && (SkusExtensions::IsCountable(sku) || timer)) {
        textPro->GetGameObject()->SetActive(true);
        // A fixed text wins over both the time and the count.
        if (_isSpecificTextCounter) {
            textPro->SetText(_specificSkuTextCounter);
        } else if (timer) {
            // Timed items show the infinity sign beside their time, except LivesUnlimited, which
            // shows the time alone.
            SetObjectActive(_infinitySign, sku != SkuId::LivesUnlimited);
            textPro->SetText(SkuCounterText::TimerText(amount, SkuCounterText::CurrentLocalization().get()));
        } else {
            textPro->SetText(SkuCounterText::PrefixedCount(_prefixTextCounter, amount, _counterWithComa,
                                                           SkuCounterText::CurrentCulture().get()));
        }
    }

    // Runs after the general counter text, so that a case can replace the text or the sign set
    // above.
    switch (sku) {
    case SkuId::Tile:
        if (_tileImageController) {
            // For a tile the amount is the tile's id, not a count.
            _tileImageController->SetTileId(amount);
            _tileImageController->GetGameObject()->SetActive(true);
            SetActive(_w_letter, true);
        }
        break;
    case SkuId::WheelOfFortune:
        SetActive(_x2_multi, false);
        if (textPro) {
            // Switched on here too, since the step above does so only for countable and timed
            // SKUs.
            textPro->GetGameObject()->SetActive(true);
            textPro->SetText(std::string(SkuCounterText::SpinText));
        }
        break;
    case SkuId::SeasonalQuest:
        SetObjectActive(_seasonalItemController, true);
        break;
    case SkuId::DesignPoint:
        SetObjectActive(_designPointsSkuItemController, true);
        break;
    case SkuId::CollectionMilestoneItem:
        // A controller that is already there, placed or made earlier, is used again.
        if (!_collectionsSkuItemController) {
            MakeCollectionsIcon(sku);
        }
        SetObjectActive(_collectionsSkuItemController, true);
        break;
    case SkuId::WeeklyBonusLetter:
        SetObjectActive(_weeklyBonusSkuItemController, true);
        // The controller is known only as a general component, so the cast finds out whether it
        // takes an amount; one that does not is just shown.
        if (auto* letter = dynamic_cast<ISkuAmountView*>(_weeklyBonusSkuItemController.Get())) {
            letter->SetSkuAmount(amount);
        }
        break;
    case SkuId::NoAds:
    case SkuId::NoInterstitials:
        // An amount of -1 means without end: the text is emptied and the infinity sign shown. With
        // another amount the text gives the time and the sign goes off, even if the timer step
        // above had switched it on.
        if (textPro) {
            textPro->SetText(amount == -1
                                 ? std::string()
                                 : SkuCounterText::TimerText(amount, SkuCounterText::CurrentLocalization().get()));
        }
        SetObjectActive(_infinitySign, amount == -1);
        break;
    default:
        if (_imageLoader) {
            _imageLoader->SetImageUrl(std::string());
        }
        // The timer step above is skipped when the cell has no counter text; this shows the sign
        // in that case as well.
        if (timer && sku != SkuId::LivesUnlimited) {
            SetObjectActive(_infinitySign, true);
        }
        break;
    }

    // Has to follow Init, which sets the item's scale back to 1, and come before the layout pass,
    // which measures the counter with the font size set here.
    SetSwitchers();
    SetFontMaterial(sku);
    if (_lockalParams->AutoCanvasUpdate) {
        SetStartParams();
    }
    if (RebuildUI) {
        RebuildUI->Play();
    }
}

void GenericUISkuItem::MakeCollectionsIcon(SkuId sku) {
    // A maker set on the item comes first, and the application's service is asked only without
    // one. If neither yields an icon, the controller stays null and the flag stays false.
    std::shared_ptr<ICollectionSkuIconMaker> maker = _collectionSkuIconMaker;
    if (!maker) {
        if (EngineApplicationRoot* root = EngineApplicationRoot::Instance()) {
            maker = ServiceProviderExtensions::GetService<ICollectionSkuIconMaker>(*root);
        }
    }
    if (Engine::Behaviour* made = maker ? maker->MakeSkuIconController(*this, sku) : nullptr) {
        _collectionsSkuItemController.Reset(made);
        collectionsIconMade_ = true;
    }
}

// Removes only an icon that MakeCollectionsIcon created, which the flag records; a controller
// placed by the layout is left in place.
void GenericUISkuItem::DropMadeCollectionsIcon() {
    if (!collectionsIconMade_) {
        return;
    }
    collectionsIconMade_ = false;
    if (Engine::Behaviour* made = _collectionsSkuItemController.Get()) {
        // Hidden at once and gone at the end of the frame; the next event item asks the maker again.
        made->GetGameObject()->SetActive(false);
        Engine::Object::Destroy(made->GetGameObject());
    }
    _collectionsSkuItemController.Reset(nullptr);
}

void GenericUISkuItem::SetFromSkuAssetsResettingOverride(SkuId sku, std::int32_t amount,
                                                         GenericSKUItemParamPtr genericSKUItemParam) {
    // Init hides the override's object but not its text, so the text is hidden here.
    SetObjectActive(_customSkuOverrideText, false);
    SetActive(_customSkuOverrideGO, false);
    SetFromSkuAssets(sku, amount, std::move(genericSKUItemParam));
}

// Picks between two looks. The override SKU shows its own object and text and hides the generic
// item, and neither the icon nor the given parameters are touched. Another SKU undoes that first
// and then takes the normal setup.
void GenericUISkuItem::SetFromSkuAssetsNonBlocking(SkuId sku, std::int32_t amount,
                                                   GenericSKUItemParamPtr genericSKUItemParam) {
    if (sku == _skuOverride) {
        // The override path skips SetFromSkuAssets, so it records the item itself; PresentText
        // would otherwise name the previous one.
        _debugSkuItem = sku;
        _debugAmount = amount;
        SetSkuOverride(amount, SkusExtensions::IsTimer(sku));
        SetObjectActive(_itemGenericTransform, false);
        return;
    }
    SetActive(_customSkuOverrideGO, false);
    SetObjectActive(_customSkuOverrideText, false);
    SetObjectActive(_itemGenericTransform, true);
    SetFromSkuAssets(sku, amount, std::move(genericSKUItemParam));
}

void GenericUISkuItem::SetSkuOverride(std::int32_t value, bool isTimeBooster) {
    SetActive(_customSkuOverrideGO, true);
    // Tells PresentText to read the override text in place of the counter; the next Init clears
    // it.
    overrideShown_ = true;
    if (_customSkuOverrideText) {
        _customSkuOverrideText->GetGameObject()->SetActive(true);
        _customSkuOverrideText->SetText(
            SkuCounterText::OverrideText(value, isTimeBooster, SkuCounterText::CurrentLocalization().get()));
    }
}

// Copies the look parameters onto the views that exist. An empty material or sprite name means
// that the view keeps its own.
void GenericUISkuItem::SetSwitchers() {
    const GenericSKUItemParam& p = *_lockalParams;
    if (_customSkuOverrideText) {
        if (!p.TextMaterial.empty()) {
            _customSkuOverrideText->SetMaterialName(p.TextMaterial);
        }
        _customSkuOverrideText->SetFontSize(p.TextSizeMax);
        _customSkuOverrideText->SetEnabled(p.TextEnable);
    }
    if (textPro) {
        if (!p.TextMaterial.empty()) {
            textPro->SetMaterialName(p.TextMaterial);
        }
        textPro->SetColor(p.TextColor);
        textPro->SetFontSize(p.TextSizeMax);
        textPro->SetEnabled(p.TextEnable);
    }
    if (_infinitySign) {
        if (!p.InfinitySprite.empty()) {
            _infinitySign->SetSprite(p.InfinitySprite);
        }
        if (!p.InfinityEnable) {
            _infinitySign->SetEnabled(false);
        }
    }
    if (_x2_multi) {
        // The factor applies to the marker's original scale, so a reused item's marker keeps its size.
        Engine::Transform* marker = _x2_multi->GetTransform();
        // Captured once. With an original scale of 0.5 and a factor of 2, each setup gives 1;
        // scaling the current value would give 1, then 2, then 4.
        if (!markerScale_) {
            markerScale_ = marker->LocalScale();
        }
        marker->SetLocalScale(Vector3(markerScale_->x * p.GAEMultiScale, markerScale_->y * p.GAEMultiScale,
                                      markerScale_->z * p.GAEMultiScale));
    }
    AnimationSwitcher(p.AnimtionOn);
    if (IsWithoutText(_debugSkuItem) && _itemTransform) {
        _itemTransform->SetLocalScale(Vector3(p.ItemWithoutTextScale, p.ItemWithoutTextScale, p.ItemWithoutTextScale));
    }
}

// Only stops the animation; true leaves it as it is and does not start it.
void GenericUISkuItem::AnimationSwitcher(bool enable) {
    if (_animation && !enable) {
        _animation->Stop();
    }
}

// Places the counter around the icon. Both rectangles are rebuilt first, since their sizes would
// otherwise be those from before the new text and font size. Without a counter or an icon there is
// nothing to place, and the method ends after the rebuild.
void GenericUISkuItem::SetStartParams() {
    RectTransform* counter = RectOf(textPro.Get());
    RectTransform* iconRect = RectOf(icon.Get());
    if (counter) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*counter);
    }
    if (iconRect) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*iconRect);
    }
    if (!counter || !iconRect) {
        return;
    }
    const GenericSKUItemParam& p = *_lockalParams;
    const Vector2 i = iconRect->AnchoredPosition();
    const Vector2 isize = iconRect->Size();
    const Vector2 tsize = counter->Size();
    const float cx = p.ShiftCoeffX;
    const float cy = p.ShiftCoeffY;
    // ShiftCoeffX scales the whole horizontal position, ShiftCoeffY only the counter's half
    // height. With the icon at (0, 0) and 100 by 100, a counter of 40 by 20 and both factors 0.8,
    // rightX is (20 + 50) * 0.8 = 56, leftX is -56, bottomY is -8 - 50 = -58 and topY is 58.
    const float rightX = (i.x + tsize.x / 2 + isize.x / 2) * cx;
    const float leftX = (i.x - tsize.x / 2 - isize.x / 2) * cx;
    const float bottomY = i.y - cy * tsize.y / 2 - isize.y / 2;
    const float topY = i.y + cy * tsize.y / 2 + isize.y / 2;
    Vector2 position;
    TextAlignment alignment = TextAlignment::Center;
    switch (p.CounterPosition) {
    case Positions::bottom:
        position = Vector2(0, bottomY);
        break;
    case Positions::bottom_right:
        position = Vector2(rightX, bottomY);
        // A counter to the right of the icon is aligned left, and one to the left is aligned
        // right, so the text begins at the icon's side and longer numbers grow away from it.
        alignment = TextAlignment::Left;
        break;
    case Positions::bottom_left:
        position = Vector2(leftX, bottomY);
        alignment = TextAlignment::Right;
        break;
    case Positions::left:
        position = Vector2(leftX, 0);
        alignment = TextAlignment::Right;
        break;
    case Positions::right:
        position = Vector2(rightX, 0);
        alignment = TextAlignment::Left;
        break;
    case Positions::top:
        position = Vector2(0, topY);
        break;
    case Positions::top_right:
        position = Vector2(rightX, topY);
        alignment = TextAlignment::Left;
        break;
    case Positions::top_left:
        position = Vector2(leftX, topY);
        alignment = TextAlignment::Right;
        break;
    }
    counter->SetAnchoredPosition(position);
    textPro->SetAlignment(alignment);
    // Comes last because it needs the counter's final position.
    if (IsWithoutText(_debugSkuItem)) {
        SetOneItemParams(i, position);
    }
}

void GenericUISkuItem::SetOneItemParams(Vector2 iconPosition, Vector2 counterPosition) {
    if (!_itemTransform) {
        return;
    }
    const GenericSKUItemParam& p = *_lockalParams;
    // Only the bottom positions move the picture; with the others it stays where it was, which is
    // (0, 0) after Init.
    if (p.CounterPosition == Positions::bottom || p.CounterPosition == Positions::bottom_right ||
        p.CounterPosition == Positions::bottom_left) {
        const float k = p.ItemWithoutTextYCoeff;
        // Takes 0.6 of the midpoint between icon and counter, times the coefficient. For an icon
        // at (0, 0), a counter at (0, -58) and a coefficient of 1, the picture moves to (0,
        // -17.4).
        _itemTransform->SetAnchoredPosition(Vector2((iconPosition.x + counterPosition.x) / 2 * 0.6f * k,
                                                    (iconPosition.y + counterPosition.y) / 2 * 0.6f * k));
    }
    _itemTransform->SetLocalScale(Vector3(p.ItemWithoutTextScale, p.ItemWithoutTextScale, p.ItemWithoutTextScale));
}

void GenericUISkuItem::ApplyScale(float x, float y, float z) {
    GetGameObject()->GetTransform()->SetLocalScale(Vector3(x, y, z));
}

void GenericUISkuItem::SetBundleUrl(std::string imageUrl) {
    if (_imageLoader) {
        _imageLoader->SetImageUrl(std::move(imageUrl));
        _imageLoader->GetGameObject()->SetActive(true);
    }
}

Engine::UI::Image* GenericUISkuItem::SetBundleImage() {
    // The next setup of a countable or timed SKU shows the counter again.
    SetObjectActive(textPro, false);
    return icon.Get();
}

// Call it after SetFromSkuAssets, because Init switches the plus on again with each setup.
void GenericUISkuItem::SetLast() {
    SetActive(_plusGO, false);
}

void GenericUISkuItem::SetFontMaterial(SkuId sku) {
    (void)sku;
    TrySetFontMaterial(_lockalParams->TextMaterial);
}

void GenericUISkuItem::TrySetFontMaterial(const std::string& material) {
    // An empty argument falls back to the parameters' material; if that is empty too, the text
    // keeps the one it has.
    const std::string& chosen = material.empty() ? _lockalParams->TextMaterial : material;
    if (textPro && !chosen.empty()) {
        textPro->SetMaterialName(chosen);
    }
}

void GenericUISkuItem::SetDebugSkuIcon() {
    SkuItemTools::ShowDebugIcon(_skuAssetData_SO.get(), debugIndex, icon.Get());
}

void GenericUISkuItem::PlusDebugIconIndex() {
    ++debugIndex;
    SetDebugSkuIcon();
}

void GenericUISkuItem::MinusDebugIconIndex() {
    --debugIndex;
    SetDebugSkuIcon();
}

// Describes the cell in one line, the SKU's name followed by what can be read on it. A hidden
// cell, or one without a SKU, gives an empty list.
std::vector<std::string> GenericUISkuItem::PresentText() const {
    const Engine::GameObject* go = GetGameObject();
    if (!go || !go->ActiveInHierarchy() || _debugSkuItem == SkuId::None) {
        return {};
    }
    std::string line(GetName(_debugSkuItem));
    const auto shownText = [](const Engine::ObjectPtr<Engine::UI::TextLabel>& label) -> std::string {
        // Text counts as shown only if its object is active, the label is enabled and there is
        // something in it.
        if (!label || !label->GetGameObject()->ActiveInHierarchy() || !label->Enabled() || label->Text().empty()) {
            return {};
        }
        return Engine::UI::TextLabel::StripTags(label->Text());
    };
    std::string counter = overrideShown_ ? shownText(_customSkuOverrideText) : shownText(textPro);
    // A tile with no visible text still gives its id, taken from the stored amount.
    if (_debugSkuItem == SkuId::Tile && counter.empty()) {
        counter = std::to_string(_debugAmount);
    }
    if (!counter.empty()) {
        line += " " + counter;
    }
    // A feature's view inside the item that reads itself (the weekly bonus letter: "WeeklyBonusLetter O").
    if (const auto* letter = dynamic_cast<const Engine::UI::ITextPresentable*>(_weeklyBonusSkuItemController.Get());
        letter != nullptr && _weeklyBonusSkuItemController->GetGameObject()->ActiveInHierarchy()) {
        for (const std::string& text : letter->PresentText()) {
            line += " " + text;
        }
    }
    // The word is added only when no counter text was read, so a timed item that shows both the
    // sign and its time gives just the time.
    if (_infinitySign && _infinitySign->GetGameObject()->ActiveInHierarchy() && _infinitySign->Enabled() &&
        counter.empty()) {
        line += " unlimited";
    }
    return {line};
}

} // namespace Corvella::Tillora
