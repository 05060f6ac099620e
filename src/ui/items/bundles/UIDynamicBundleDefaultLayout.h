#pragma once

// The slot layouts of a personal-offer row: one group of slots per item count (group n - 1 holds the n slots
// of n items). SetupCurrentBundleLayoutPositions selects the group for a count and restarts the slot
// numbering; SetSkuPosition moves the next item onto the next slot of that group, at 0.58 of the slot's
// scale. Main thread only.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class UIDynamicBundleDefaultLayout : public Engine::Behaviour {
public:
    static constexpr float ItemScale = 0.58f;

    UIDynamicBundleDefaultLayout() = default;
    UIDynamicBundleDefaultLayout(const UIDynamicBundleDefaultLayout&) = default;

    // Scene references: the slot groups in count order (each group's children are its slots) and the content
    // the items are created under.
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _transformGroups;
    Engine::ObjectPtr<Engine::GameObject> _content;

    // A count above 0 selects its group (count - 1) and restarts the slots; 0 changes nothing.
    void SetupCurrentBundleLayoutPositions(std::int32_t count);
    // Moves the item to the next slot; nothing past the last group or slot.
    void SetSkuPosition(Engine::Transform& item);
    // Restarts the slot numbering of the selected group.
    void ResetBundleCounter() noexcept { positionCounter_ = 0; }

    std::int32_t LayoutID() const noexcept { return currentLayout_; }
    std::int32_t PositionCounter() const noexcept { return positionCounter_; }
    Engine::GameObject* ContentGroup() const { return _content ? _content.Get() : GetGameObject(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t currentLayout_ = 0;
    std::int32_t positionCounter_ = 0;
};

} // namespace Corvella::Tillora
