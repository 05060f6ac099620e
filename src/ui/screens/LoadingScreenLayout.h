#pragma once

// Puts the loading screen together from its UI layout (resources/layouts/loading_screen.json): the screen
// component on the root with its two fades (the root group's opacity, 0.3 s each way), its bar built under
// "BarHolder" from the bar's layout (resources/layouts/loading_slider.json, named by `slider`), and the help
// button on "Support/HelpButton".

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/GameObject.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoadingScreenCustomerSupportView.h"

#include <nlohmann/json.hpp>

namespace Corvella::Screens {

struct LoadingScreenLayout {
    static constexpr const char* ScreenLayoutFile = "loading_screen.json";
    static constexpr const char* SliderLayoutFile = "loading_slider.json";
    static constexpr float FadeSeconds = 0.3f;

    // Builds the screen under `parent` (InvalidDataException for a layout that is not of the screen's form);
    // the screen shows itself in its first frame.
    static LoadingScreen* Build(const nlohmann::json& layout, Engine::GameObject* parent,
                                Engine::AssetReference slider);
    // The help button view of a built screen.
    static LoadingScreenCustomerSupportView* SupportView(const LoadingScreen& screen);
};

} // namespace Corvella::Screens
