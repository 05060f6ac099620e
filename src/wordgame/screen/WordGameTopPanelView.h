#pragma once

// Keeps the level screen's top panel in place under the device's safe area: the panel sits at vertical
// anchored position 0 and the features dropdown at the vertical position it had when the view was created,
// again each time the safe area is applied.

#include "framework/core/Event.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class WordGameTopPanelView : public Engine::UI::UIBehaviour {
public:
    WordGameTopPanelView() = default;
    WordGameTopPanelView(const WordGameTopPanelView&) = delete;

    // Scene references (set before the object wakes).
    Engine::ObjectPtr<Engine::UI::SafeArea> safeArea;
    Engine::ObjectPtr<Engine::UI::RectTransform> featuresDropdown;

    void UpdateView();
    std::int32_t GetPanelOffset() const { return 0; }
    std::int32_t DropdownOffset() const noexcept { return dropdownOffset_; }

protected:
    void Awake() override;

private:
    Engine::ObjectPtr<Engine::UI::RectTransform> mainRect_;
    std::int32_t dropdownOffset_ = 0;
    EventSubscription applied_;
};

} // namespace Corvella::Tillora::Presentation
