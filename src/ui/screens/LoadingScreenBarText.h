#pragma once

// The loading bar as a text screen reads it: "Loading N%" (the bar's value, rounded down to whole percent)
// and the tip below it while it shows one; nothing once the screen has started to hide. The loading screen
// puts it on the bar it creates.

#include "platform/engine/Behaviour.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Corvella::Screens {

class LoadingScreen;

class LoadingScreenBarText : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    Engine::ObjectPtr<LoadingScreen> screen;
    Engine::ObjectPtr<Engine::UI::Slider> slider;
    Engine::ObjectPtr<Engine::UI::TextLabel> tip;

    // "Loading 37%" for a bar at 0.375.
    static std::string PercentLine(float normalizedValue);

    std::vector<std::string> PresentText() const override;
};

} // namespace Corvella::Screens
