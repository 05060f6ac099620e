#include "ui/items/bundles/UIDynamicBundleDefaultLayout.h"

namespace Corvella::Tillora {

void UIDynamicBundleDefaultLayout::OnCloned(const Engine::CloneMap& map) {
    for (auto& group : _slotGroups) {
        group.Reset(map.Remap(group.Get()));
    }
    _content.Reset(map.Remap(_content.Get()));
}

void UIDynamicBundleDefaultLayout::SetupCurrentBundleLayoutPositions(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    currentGroup_ = count - 1;
    nextSlot_ = 0;
}

void UIDynamicBundleDefaultLayout::SetSkuPosition(Engine::Transform& item) {
    if (currentGroup_ < 0 || static_cast<std::size_t>(currentGroup_) >= _slotGroups.size()) {
        return;
    }
    Engine::GameObject* group = _slotGroups[static_cast<std::size_t>(currentGroup_)].Get();
    if (!group || nextSlot_ < 0 || static_cast<std::size_t>(nextSlot_) >= group->ChildCount()) {
        return;
    }
    const Engine::Transform* slot = group->GetChild(static_cast<std::size_t>(nextSlot_))->GetTransform();
    ++nextSlot_;
    item.SetPosition(slot->Position());
    const Engine::Vector3 scale = slot->LocalScale();
    item.SetLocalScale(Engine::Vector3(scale.x * ItemScale, scale.y * ItemScale, scale.z * ItemScale));
}

} // namespace Corvella::Tillora
