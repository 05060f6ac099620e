#pragma once

// The base of the game's UI views that need their rectangle transform (the letter wheel and its letters, the
// board and its cells, the hint button, choices, to-do items, characters, dialogues). Not the popup
// framework's component of the same name (Larkspire::UIComponent), which also gives a group opacity.

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Effects {

class UIComponent : public Engine::Behaviour {
public:
    // The object's transform as a rectangle transform, or null when it is not one; looked up at every access.
    Engine::UI::RectTransform* RectT() const { return dynamic_cast<Engine::UI::RectTransform*>(GetTransform()); }

protected:
    UIComponent() = default;
    UIComponent(const UIComponent& other) = default;
};

} // namespace Corvella::Effects
