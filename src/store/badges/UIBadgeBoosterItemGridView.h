#pragma once

// A row of booster marks: the first `count` items show, the others hide. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class UIBadgeBoosterItemGridView : public Engine::Behaviour {
public:
    UIBadgeBoosterItemGridView() = default;
    UIBadgeBoosterItemGridView(const UIBadgeBoosterItemGridView& other)
        : Behaviour(other), _itemsList(other._itemsList) {}

    std::vector<Engine::ObjectPtr<Engine::GameObject>> _itemsList;

    void SetItemCount(std::int32_t count);
    // The editor's check: one mark.
    void TestSet() { SetItemCount(1); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
