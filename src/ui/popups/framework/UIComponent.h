#pragma once

// The base of the template's popups and screens: the object's rectangle and its group opacity component.

#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Larkspire {

class UIComponent : public Engine::Behaviour {
public:
    // The object's transform when it is a rectangle transform; otherwise null.
    Engine::UI::RectTransform* RectT() const;
    // The object's group opacity component, fetched on first use (added when the object has none) and kept.
    Engine::UI::CanvasGroup* CG();

protected:
    UIComponent() = default;
    // A copy fetches its own group opacity component.
    UIComponent(const UIComponent& other) : Behaviour(other) {}

private:
    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup_;
};

// Fits its object's rectangle to the device's safe area when it starts.
class SafeAreaComponent : public UIComponent {
protected:
    SafeAreaComponent() = default;
    SafeAreaComponent(const SafeAreaComponent& other) = default;
    void Start() override;
};

} // namespace Corvella::Larkspire
