#pragma once

// What the farm camera asks of the screens around it: the popup stack (gestures stop under most popups) and
// the lobby HUD (hidden while the pinch is off). The popup manager and the lobby HUD fill these. The lobby HUD's
// interface is the one the farm controller calls too (its bottom bar, hidden while a task's choices show).

#include "ui/popups/PopupID.h"

namespace Corvella::Tillora {

class ICameraPopups {
public:
    virtual ~ICameraPopups() = default;
    // Whether the popup manager exists (without it the camera stays still).
    virtual bool IsAvailable() const = 0;
    virtual bool HasActivePopups() const = 0;
    // The top active popup's id; PopupID::none when there is none or it is gone.
    virtual Popups::PopupID TopPopupID() const = 0;
};

class IUIVistaraHUD {
public:
    virtual ~IUIVistaraHUD() = default;
    virtual void HideHUD() = 0;
    virtual void ForceShowHUD() = 0;
    // The bottom bar alone.
    virtual void HideBottom() = 0;
    virtual void ShowBottom() = 0;
};

} // namespace Corvella::Tillora
