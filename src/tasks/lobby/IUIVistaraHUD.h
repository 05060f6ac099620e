#pragma once

// What the farm controller asks of the lobby HUD: hiding and showing its bottom bar (while the choices of a
// task are shown). The lobby HUD implements it; while the game has none the farm controller is given null.
// Main thread only.

namespace Corvella::Tillora {

class IUIVistaraHUD {
public:
    virtual ~IUIVistaraHUD() = default;

    virtual void HideBottom() = 0;
    virtual void ShowBottom() = 0;
};

} // namespace Corvella::Tillora
