#pragma once

// What stops the loading screen from taking input while it fades out: a canvas group on the screen's object
// that takes no presses and lets every touch through to what lies below, and reads as no text to a text
// screen (its whole subtree: the title, the bar and the help button are neither listed nor pressable). The
// loading screen enables it when its hide starts and disables it when it is shown again; the fade effects
// never touch it, so a fade that ends later cannot give the cover its input back.

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScreenText.h"

#include <string>
#include <vector>

namespace Corvella::Screens {

class LoadingScreenInputStop : public Engine::UI::CanvasGroup, public Engine::UI::ITextPresentable {
public:
    LoadingScreenInputStop();
    LoadingScreenInputStop(const LoadingScreenInputStop&) = default;

    std::vector<std::string> PresentText() const override { return {}; }
};

} // namespace Corvella::Screens
