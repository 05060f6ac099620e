/*
 * Owns the items of one booster row from creation to destruction. Initialise clears the row,
 * AddItemToGrid then creates items in order, and items_ keeps that order so that
 * RefreshSkuPositions can place them again later. Slot choice is left to bundleLayout, which has
 * to be given the item count before items are added.
 */
#include "ui/items/bundles/UIPersonalOfferBundleGrid.h"

#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

void UIPersonalOfferBundleGrid::OnCloned(const Engine::CloneMap& map) {
    _itemTemplate.Reset(map.Remap(_itemTemplate.Get()));
    bundleLayout.Reset(map.Remap(bundleLayout.Get()));
    _line1.Reset(map.Remap(_line1.Get()));
    _line2.Reset(map.Remap(_line2.Get()));
    // The default copy constructor copies the list, which names the source's items. Without this
    // the copy's Initialise would destroy them.
    items_.clear();
}

GenericSKUItemParamPtr UIPersonalOfferBundleGrid::Params() const {
    return _params ? _params->GenericSKUItemParam : nullptr;
}

void UIPersonalOfferBundleGrid::Initialise() {
    if (_line1) {
        _line1->SetActive(false);
    }
    if (_line2) {
        _line2->SetActive(false);
    }
    // Entries are tested because the object behind one may already be gone.
    for (auto& item : items_) {
        if (item) {
            Engine::Object::DestroyImmediate(item->GetGameObject());
        }
    }
    items_.clear();
}

GenericUISkuItem* UIPersonalOfferBundleGrid::AddItemToGrid(SkuItem item, std::int32_t amount, bool scaled) {
    (void)scaled;
    if (!_itemTemplate) {
        return nullptr;
    }
    // Without a layout the items are still created, under the row itself, and are not placed.
    Engine::GameObject* parent = bundleLayout ? bundleLayout->ContentGroup() : GetGameObject();
    Engine::GameObject* go = Engine::GameObject::Instantiate(*_itemTemplate->GetGameObject(), parent);
    const SkuId sku = static_cast<SkuId>(item.Sku);
    go->SetName(std::string(GetName(sku)));
    go->SetActive(true);
    auto* view = go->GetComponent<GenericUISkuItem>();
    view->SetFromSkuAssets(sku, amount, Params());
    if (bundleLayout) {
        // Takes the next slot, so the order of the calls is the order on screen. It also sets the
        // item's local scale.
        bundleLayout->SetSkuPosition(*go->GetTransform());
    }
    items_.emplace_back(view);
    return view;
}

void UIPersonalOfferBundleGrid::RefreshSkuPositions(std::int32_t count) {
    if (items_.empty() || !bundleLayout) {
        return;
    }
    bundleLayout->SetupCurrentBundleLayoutPositions(count);
    // An empty entry uses up no slot, so the items after it move up by one.
    for (auto& item : items_) {
        if (item) {
            bundleLayout->SetSkuPosition(*item->GetGameObject()->GetTransform());
        }
    }
}

void UIPersonalOfferBundleGrid::ForceUIRebuild() {
    const GenericSKUItemParamPtr params = Params();
    if (params && params->AutoCanvasUpdate) {
        return;
    }
    // The call runs later, when the row may have been destroyed, so the callback holds an object
    // pointer and tests it instead of using this directly.
    Engine::ObjectPtr<UIPersonalOfferBundleGrid> self(this);
    Popups::PopupEnvironment::CallAfter(0.01f, [self] {
        if (self) {
            self->UpdateSkuGrids();
        }
    });
}

void UIPersonalOfferBundleGrid::UpdateSkuGrids() {
    for (const auto& item : items_) {
        if (item) {
            item->SetStartParams();
        }
    }
}

Engine::Transform* UIPersonalOfferBundleGrid::CurrentGrid() {
    Engine::GameObject* line = static_cast<std::int32_t>(items_.size()) < _maxCountGrid1 ? _line1.Get() : _line2.Get();
    if (line == nullptr) {
        return nullptr;
    }
    // Undoes the hiding done by Initialise, and only for the line that is in use.
    line->SetActive(true);
    return line->GetTransform();
}

} // namespace Corvella::Tillora
