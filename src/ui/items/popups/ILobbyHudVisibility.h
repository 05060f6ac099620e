#pragma once

// The lobby's HUD as popups that cover it see it: hidden while such a popup shows, shown again when it
// hides. The lobby implements it; without one nothing is hidden.

namespace Corvella::Tillora {

class ILobbyHudVisibility {
public:
    virtual ~ILobbyHudVisibility() = default;
    virtual void HideHud() = 0;
    virtual void ShowHud() = 0;
};

} // namespace Corvella::Tillora
