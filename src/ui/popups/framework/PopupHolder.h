#pragma once

// Names the popup of a popup template whose popup component is not on the template's root object; the
// popup manager takes the popup from here when the root has none.

#include "ui/popups/framework/APopup.h"

#include "platform/engine/Behaviour.h"

namespace Corvella::Lexiweave {

class PopupHolder : public Engine::Behaviour {
public:
    PopupHolder() = default;
    PopupHolder(const PopupHolder& other) : Behaviour(other), popup(other.popup) {}

    Engine::ObjectPtr<Popups::APopup> popup;
    Popups::APopup* Popup() const noexcept { return popup.Get(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override { popup.Reset(map.Remap(popup.Get())); }
};

} // namespace Corvella::Lexiweave
