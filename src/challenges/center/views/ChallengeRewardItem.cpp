/*
 * Draws a reward by running a hidden generic SKU view as a text maker. For a single item
 * SetSkuBundle fills that view, reads back its amount text and infinity sign into a
 * ChallengeRewardReading, lets ChallengeRewardFace decide, and applies the resulting face to its
 * own parts. The order matters: the view has to be cleared before it is filled, read after that,
 * and hidden last. Both registered components share one set of SKU pictures.
 */
#include "challenges/center/views/ChallengeRewardItem.h"

#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

namespace {

void ShowRewardPart(Engine::GameObject* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

} // namespace

// Unlike in the tooltip and the progress bar, the shown state is copied too: face_ matches the
// look the cloned parts already have. _assets is shared data and not part of the cloned objects,
// so OnCloned does not remap it.
ChallengeRewardItem::ChallengeRewardItem(const ChallengeRewardItem& other)
    : Behaviour(other), _iconGroup(other._iconGroup), _chest(other._chest), _icon(other._icon),
      _infinity(other._infinity), _valueText(other._valueText), _skuView(other._skuView), _assets(other._assets),
      face_(other.face_) {}

void ChallengeRewardItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _iconGroup.Reset(map.Remap(_iconGroup.Get()));
    _chest.Reset(map.Remap(_chest.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
    _infinity.Reset(map.Remap(_infinity.Get()));
    _valueText.Reset(map.Remap(_valueText.Get()));
    _skuView.Reset(map.Remap(_skuView.Get()));
}

void ChallengeRewardItem::SetSkuBundle(const SkuBundle* bundle) {
    // Without pictures the parts and face_ stay as they were, so Face keeps reporting the earlier
    // result.
    if (!_assets) {
        return;
    }
    ChallengeRewardReading reading;
    // The SKU view is filled for exactly one item; for a chest or an empty reward the reading
    // keeps its defaults, which Of does not look at.
    const bool single = bundle != nullptr && !bundle->IsEmpty() && bundle->Count() == 1;
    const SkuAsset* asset = nullptr;
    GenericUISkuItem* view = _skuView.Get();
    if (single) {
        const SkuItem item = bundle->ElementAt(0);
        const auto sku = static_cast<SkuId>(item.Sku);
        asset = _assets->GetAsset(sku);
        if (view != nullptr) {
            // The SKU view shown only while it is filled: it makes the value and the infinity sign.
            view->GetGameObject()->SetActive(true);
            // What an earlier item left in it is not this one's: an item without a count writes none.
            if (Engine::UI::TextLabel* counter = view->textPro.Get()) {
                counter->SetText({});
                counter->GetGameObject()->SetActive(false);
            }
            if (Engine::UI::Image* sign = view->_infinitySign.Get()) {
                sign->GetGameObject()->SetActive(false);
            }
            view->SetFromSkuAssets(sku, static_cast<std::int32_t>(item.Amount), nullptr);
            Engine::UI::TextLabel* counter = view->textPro.Get();
            reading.AmountText = counter != nullptr ? counter->Text() : std::string();
            // ActiveSelf asks for the label's own flag, so an inactive parent does not make a
            // written amount count as hidden.
            reading.AmountTextActive = counter != nullptr && counter->GetGameObject()->ActiveSelf();
            Engine::UI::Image* sign = view->_infinitySign.Get();
            reading.InfinityChildActive = sign != nullptr && sign->GetGameObject()->ActiveSelf();
        } else {
            // Without a SKU view there is no amount to show: the icon can still appear, with its
            // value hidden.
            reading.AmountTextActive = false;
        }
        // These two flags guard the pointers used further down: Of sets ApplyAssetSprite only when
        // both are true, so _icon and asset are not null where the sprite is set. Loosening that
        // rule in Of would need null checks there.
        reading.HasIconImage = _icon.Get() != nullptr;
        reading.HasAsset = asset != nullptr;
    }
    face_ = ChallengeRewardFace::Of(bundle, reading);
    ShowRewardPart(_iconGroup.Get(), face_.ShowIcon);
    ShowRewardPart(_chest.Get(), face_.ShowChest);
    // For a chest or an empty reward the infinity sign, value text and sprite are not updated;
    // they keep the last item's content until the next single item replaces it.
    if (face_.ShowIcon) {
        if (face_.ApplyAssetSprite) {
            if (view != nullptr && view->_tileImageController) {
                view->_tileImageController->SetTileId(-1);
            }
            _icon->SetSprite(asset->sprite);
        }
        ShowRewardPart(_infinity.Get(), face_.ShowInfinity);
        if (Engine::UI::TextLabel* value = _valueText.Get()) {
            value->SetText(face_.ValueText);
            value->GetGameObject()->SetActive(face_.ShowValue);
        }
    }
    // Runs for every bundle, so a view the layout left active is hidden even when this call did
    // not fill it.
    if (view != nullptr) {
        view->GetGameObject()->SetActive(false);
    }
}

// The registered factories each hold a shared pointer to `assets`, so the pictures outlive the
// caller's own reference and serve every component built later.
void ChallengeRewardItem::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("ChallengeRewardItem", [assets](Engine::GameObject& go, const nlohmann::json& c,
                                                             const PopupLayouts::Later& later) {
        auto* item = go.AddComponent<ChallengeRewardItem>();
        item->_assets = assets;
        PopupLayouts::Object(go, c, "_iconGroup", later,
                             [item](Engine::GameObject& found) { item->_iconGroup.Reset(&found); });
        PopupLayouts::Object(go, c, "_chest", later, [item](Engine::GameObject& found) { item->_chest.Reset(&found); });
        PopupLayouts::Reference(go, c, "_icon", later, item->_icon);
        PopupLayouts::Object(go, c, "_infinity", later,
                             [item](Engine::GameObject& found) { item->_infinity.Reset(&found); });
        PopupLayouts::Reference(go, c, "_valueText", later, item->_valueText);
        PopupLayouts::Reference(go, c, "_skuView", later, item->_skuView);
    });
    loader.RegisterComponent("ChallengeSkuView", [assets](Engine::GameObject& go, const nlohmann::json& c,
                                                          const PopupLayouts::Later& later) {
        auto* view = go.AddComponent<GenericUISkuItem>();
        // The same pictures as the item's, so the view and the item look up a SKU in the same
        // table.
        view->_skuAssetData_SO = assets;
        PopupLayouts::Reference(go, c, "icon", later, view->icon);
        PopupLayouts::Reference(go, c, "counter", later, view->textPro);
        PopupLayouts::Reference(go, c, "infinity", later, view->_infinitySign);
    });
}

} // namespace Corvella::Tillora
