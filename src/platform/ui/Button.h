#pragma once

// A button: a click while interactable raises OnClick.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Corvella::Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    UIEvent<>& OnClick() noexcept { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button from code (same checks as a pointer click).
    void Press();

private:
    UIEvent<> onClick_;
};

} // namespace Corvella::Engine::UI
