#pragma once

// The daily chase's one-time lobby tutorial ("daily_chase_lobby_tutorial_popup", 155): a button over the lobby
// button, which it lifts above its dimmer. Outside the farm it closes at once; on the farm it records the
// tutorial "daily_chase_lobby" as watched as it shows. Its button puts the lobby button back, hides, and starts
// the chase level while the campaign is open.
//
// Layout component "DailyChaseLobbyTutorial" (besides the shared popup members): paths _tutorialButton,
// _tutorButtonRoot.

#include "wordgame/dailychase/DailyChaseLobbyServices.h"

#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyChaseLobbyTutorial : public Popups::DummyPopup {
public:
    DailyChaseLobbyTutorial() = default;
    DailyChaseLobbyTutorial(const DailyChaseLobbyTutorial& other);

    Engine::ObjectPtr<Engine::UI::Button> _tutorialButton;
    Engine::ObjectPtr<Engine::Transform> _tutorButtonRoot;

    void SetServices(std::shared_ptr<const DailyChaseLobbyServices> services);

    void OnTutorialButton();

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const DailyChaseLobbyServices> services_ = std::make_shared<const DailyChaseLobbyServices>();
};

} // namespace Corvella::Tillora::Presentation
