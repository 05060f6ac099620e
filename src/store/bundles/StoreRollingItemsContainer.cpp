/*
 * Builds and clears the strip's slots and passes background and timer changes on to their widgets.
 * AddPlacement takes each slot from the pool and lists it, ClearItems destroys the listed ones,
 * and RefillPlacements has the pool copy ahead what was taken since its last call.
 */
#include "store/bundles/StoreRollingItemsContainer.h"

#include "platform/engine/GameObject.h"
#include "ui/effects/EffectSupport.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

void StoreRollingItemsContainer::OnCloned(const Engine::CloneMap& map) {
    Effects::Support::Remap(map, _prefab, _placementParent, _backgroundImage, _timerRoot, _timerText);
}

StoreRollingPlacement* StoreRollingItemsContainer::AddPlacement() {
    if (!_prefab) {
        return nullptr;
    }
    Engine::GameObject* parent = _placementParent ? _placementParent->GetGameObject() : GetGameObject();
    StoreRollingPlacement* placement =
        pool_.Take(*_prefab->GetGameObject(), parent)->GetComponent<StoreRollingPlacement>();
    _placements.emplace_back(placement);
    return placement;
}

void StoreRollingItemsContainer::RefillPlacements() {
    if (const StoreRollingPlacement* prefab = _prefab.Get()) {
        // The copies wait beside the template, under its own parent; a template without a parent
        // makes this object the place instead.
        Engine::GameObject* templates = prefab->GetGameObject()->Parent();
        pool_.Refill(templates != nullptr ? *templates : *GetGameObject());
    }
}

void StoreRollingItemsContainer::ClearItems() {
    for (const auto& placement : _placements) {
        // A slot may have been destroyed elsewhere already, so its pointer is tested before use.
        if (placement) {
            Engine::Object::Destroy(placement->GetGameObject());
        }
    }
    _placements.clear();
}

void StoreRollingItemsContainer::SetBackgroundImage(const std::string& url) {
    if (_backgroundImage) {
        _backgroundImage->SetImageUrl(url);
    }
}

void StoreRollingItemsContainer::SetTimerActive(bool active) {
    UISafeTool::SetSceneItemActive(_timerRoot.Get(), active);
}

void StoreRollingItemsContainer::SetTimerText(const std::string& text) {
    UISafeTool::SetText(_timerText.Get(), text);
}

} // namespace Corvella::Tillora
