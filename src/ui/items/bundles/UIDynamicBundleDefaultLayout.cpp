/*
 * Keeps two numbers between calls, the chosen slot group and the next free slot in it, so a caller
 * first selects a group by item count and then hands over its items one by one in display order.
 */
#include "ui/items/bundles/UIDynamicBundleDefaultLayout.h"

namespace Corvella::Tillora {

void UIDynamicBundleDefaultLayout::OnCloned(const Engine::CloneMap& map) {
    for (auto& group : _transformGroups) {
        group.Reset(map.Remap(group.Get()));
    }
    _content.Reset(map.Remap(_content.Get()));
}

void UIDynamicBundleDefaultLayout::SetupCurrentBundleLayoutPositions(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    // Three items select index 2. The upper end is not checked here but in SetSkuPosition, which
    // leaves items where they are when no such group exists.
    currentLayout_ = count - 1;
    positionCounter_ = 0;
}

void UIDynamicBundleDefaultLayout::SetSkuPosition(Engine::Transform& item) {
    if (currentLayout_ < 0 || static_cast<std::size_t>(currentLayout_) >= _transformGroups.size()) {
        return;
    }
    Engine::GameObject* group = _transformGroups[static_cast<std::size_t>(currentLayout_)].Get();
    if (!group || positionCounter_ < 0 || static_cast<std::size_t>(positionCounter_) >= group->ChildCount()) {
        return;
    }
    const Engine::Transform* slot = group->GetChild(static_cast<std::size_t>(positionCounter_))->GetTransform();
    // Counted up only once a slot is found, so a rejected call uses up no slot.
    ++positionCounter_;
    item.SetPosition(slot->Position());
    const Engine::Vector3 scale = slot->LocalScale();
    item.SetLocalScale(Engine::Vector3(scale.x * ItemScale, scale.y * ItemScale, scale.z * ItemScale));
}

} // namespace Corvella::Tillora
