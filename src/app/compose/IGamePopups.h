#pragma once

// The game's popup manager as the game's parts reach it (PopupManagerInstaller, LevelPopups): a popup shown by its
// id, the message popup, the popups closed at once, and the popups kept loaded for a mode.
//
// Main thread only.

#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupID.h"

#include <memory>
#include <string>

namespace Corvella::App {

class IGamePopups {
public:
    virtual ~IGamePopups() = default;

    // A popup is showing (it takes the back key itself).
    virtual bool HasActivePopups() const = 0;
    // Shows the popup of that id without in-data; false when it is refused.
    virtual bool Show(Popups::PopupID id) = 0;
    // Shows the message popup with a title, a text and one button; false when it is refused.
    virtual bool ShowMessage(std::string title, std::string text, std::string button) = 0;
    // Closes every open popup at once, without their animations.
    virtual void ForceCloseAllPopups() = 0;
    // The popup manager keeps the popups of the mode loaded and releases the others.
    virtual void PrepareForGameMode(Tillora::GameMode mode) = 0;
};

// The game's popups the living root holds, or null (also without a root); and as a pointer for a call now.
std::shared_ptr<IGamePopups> FindGamePopups();
IGamePopups* FoundGamePopups();

} // namespace Corvella::App
