#pragma once

// The saga's lobby button as its unlock on the way back to the lobby uses it (the button's controller implements
// it): whether it stands active in the lobby, holding its state still for the unlock animation, and the animation
// itself, whose task ends when the player taps the button after it. Main thread only.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

namespace Corvella::Tillora {

class ISagaLobbyButton {
public:
    virtual ~ISagaLobbyButton() = default;
    virtual bool IsActiveInScene() const = 0;
    virtual void BlockStateUpdateForUnlockAnimation() = 0;
    virtual Task<> ShowUnlockAnimation(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Tillora
