#pragma once

// The game's touch input: while more than one finger touches and any of them is over a UI object, only the
// first touch reaches the UI, so a second finger never disturbs a touch on a button or a list.

#include "platform/ui/StandaloneInputModule.h"

namespace Corvella::Widgets {

class FirstTouchInputModule : public Engine::UI::StandaloneInputModule {
public:
    FirstTouchInputModule() = default;
    FirstTouchInputModule(const FirstTouchInputModule&) = default;

    // The base's no-focus rule stands: nothing is processed on desktop systems without focus.
    void Process() override;
};

} // namespace Corvella::Widgets
