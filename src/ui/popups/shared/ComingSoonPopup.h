#pragma once

// "More content is on its way": a message that only closes; its back-and-close button closes the popup on
// top of the stack.
//
// Layout component "ComingSoonPopup" (besides the shared popup members): path _backCloseButton (button).

#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class ComingSoonPopup : public Popups::DummyPopup {
public:
    ComingSoonPopup() = default;
    ComingSoonPopup(const ComingSoonPopup& other) : DummyPopup(other), _backCloseButton(other._backCloseButton) {}

    Engine::ObjectPtr<Engine::UI::Button> _backCloseButton;

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
