#pragma once

// The piggy bank's buttons that other parts' screens carry, as the piggy's installer (PiggyBankInstaller) fits them:
// the level-completed popup's. Main thread only.

#include "store/actions/PiggyBank2Action.h"

#include <memory>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::App {

class IPiggyButtons {
public:
    virtual ~IPiggyButtons() = default;

    // The handle of the end-of-level piggy button on `button` (its view and controller fitted on the first ask):
    // none while the piggy's screens are off, while the piggy's record keeps the button off the end of a level
    // ("eol_button_enabled") or without a current piggy.
    virtual std::shared_ptr<Tillora::IPiggyBankButton> EndLevelButton(Engine::GameObject& button) = 0;

    // The end-of-level piggy button on `button` of the buttons the living root holds; none without a root or them.
    static std::shared_ptr<Tillora::IPiggyBankButton> RegisteredEndLevelButton(Engine::GameObject& button);
};

} // namespace Corvella::App
