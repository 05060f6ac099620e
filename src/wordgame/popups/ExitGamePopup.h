#pragma once

// The exit-game popup ("exit_game"), opened by the back key on the farm: yes sends the application to the
// background, no closes the popup.
//
// Layout component "ExitGamePopup" (besides the shared popup members): paths _yesButton, _noButton.

#include "wordgame/popups/QuitPopupServices.h"

#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class ExitGamePopup : public Popups::DummyPopup {
public:
    ExitGamePopup() = default;
    ExitGamePopup(const ExitGamePopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _yesButton;
    Engine::ObjectPtr<Engine::UI::Button> _noButton;

    void SetServices(QuitPopupServices services) { services_ = std::move(services); }

    void Yes();
    void No();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    QuitPopupServices services_;
};

} // namespace Corvella::Tillora
