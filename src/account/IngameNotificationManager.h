#pragma once

// The in-game notifications (short banners over the game), as the application drives them: stepped every
// frame and cleared when the player's state is replaced. Until the banners come, the manager is created empty
// and shows none.

#include "framework/app/IUpdatable.h"

namespace Corvella::Tillora::Presentation {

class IngameNotificationManager final : public IUpdatable {
public:
    void Update() override {}
    // Drops queued notifications and hides the shown one.
    void Clear() {}
};

} // namespace Corvella::Tillora::Presentation
