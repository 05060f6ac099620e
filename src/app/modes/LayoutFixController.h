#pragma once

// Stretches the top bar on phones whose camera sits in the screen: when the component starts, with the fix on,
// a top bar set and a camera cut-out (or the debug switch on), the top bar's height becomes `strechHeight`
// and the button bar (when set) moves to `buttonBarY`. Elsewhere nothing changes.

#include "ui/effects/UIComponent.h"

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::App::Modes {

class LayoutFixController : public Effects::UIComponent {
public:
    LayoutFixController() = default;
    LayoutFixController(const LayoutFixController& other) = default;

    // Scene settings.
    bool fixLayoutOnCamUnderScreen = true;
    float strechHeight = 400;
    Engine::ObjectPtr<Engine::UI::RectTransform> topBar;
    Engine::ObjectPtr<Engine::UI::RectTransform> buttonBar;
    float buttonBarY = 120;
    bool turnOnDEBUG = false;

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::App::Modes
