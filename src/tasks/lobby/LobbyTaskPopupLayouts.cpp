#include "tasks/lobby/LobbyTaskPopupLayouts.h"

#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/TaskCompletePopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Popups::PopupLayouts;

void LobbyTaskPopupLayouts::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger) {
    PopupLayouts::Register<EndOfContentPopup>(
        loader, "EndOfContentPopup",
        [](EndOfContentPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) { PopupLayouts::Reference(go, c, "_close", later, popup._close); });
    PopupLayouts::Register<TaskCompletePopup>(loader, "TaskCompletePopup",
                                              [messenger](TaskCompletePopup& popup, Engine::GameObject&,
                                                          const nlohmann::json& c, const PopupLayouts::Later&) {
                                                  if (const auto found = c.find("showDuration"); found != c.end()) {
                                                      if (!found->is_number() || found->get<double>() < 0) {
                                                          PopupLayouts::Fail("showDuration",
                                                                             "is not a number of seconds");
                                                      }
                                                      popup.showDuration = found->get<float>();
                                                  }
                                                  popup.SetMessenger(messenger);
                                              });
}

} // namespace Corvella::Tillora
