#pragma once

// The credits: a text that closes with its close button or either of two more close buttons.
//
// Layout component "CreditsPopup" (besides the shared popup members): paths _secondCloseButton,
// _thirdCloseButton (buttons, optional).

#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class CreditsPopup : public Popups::DummyPopup {
public:
    CreditsPopup() = default;
    CreditsPopup(const CreditsPopup& other)
        : DummyPopup(other), _secondCloseButton(other._secondCloseButton), _thirdCloseButton(other._thirdCloseButton) {}

    Engine::ObjectPtr<Engine::UI::Button> _secondCloseButton;
    Engine::ObjectPtr<Engine::UI::Button> _thirdCloseButton;

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

} // namespace Corvella::Tillora
