#pragma once

// The design points' explanation panel that the choices popup opens from its info button: its back button
// closes it, which plays the animator's "out" state and deactivates the panel once that clip has played (at
// once without an animator or an "out" state).

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

namespace Corvella::Tillora {

class DesignMasterInfoView : public Engine::Behaviour {
public:
    static constexpr const char* OutState = "out";

    DesignMasterInfoView() = default;
    DesignMasterInfoView(const DesignMasterInfoView&) = default;

    Engine::ObjectPtr<Engine::UI::Button> _backButton;
    // The panel's own animator when left empty.
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void Close();

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
