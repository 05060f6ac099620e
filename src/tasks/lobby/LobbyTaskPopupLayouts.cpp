/*
 * Teaches the layout loader to build the lobby's task popups and their task button from JSON. Each
 * registration pairs a type name with a callback that fills the new component from its JSON
 * object. The callbacks run when a template is built, not at registration, and so the lobby's
 * services are passed as a function to be asked at that moment. Registration can therefore happen
 * before those services exist.
 */
#include "tasks/lobby/LobbyTaskPopupLayouts.h"

#include "tasks/lobby/ChooseTaskPopup.h"
#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/TaskButton.h"
#include "tasks/lobby/TaskCompletePopup.h"
#include "tasks/lobby/TasksButtonsPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Popups::PopupLayouts;

void LobbyTaskPopupLayouts::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger) {
    PopupLayouts::Register<EndOfContentPopup>(
        loader, "EndOfContentPopup",
        [](EndOfContentPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) { PopupLayouts::Reference(go, c, "_close", later, popup._close); });
    // The callback captures its own shared pointer to the messenger, so the messenger lives at
    // least as long as the registration.
    PopupLayouts::Register<TaskCompletePopup>(loader, "TaskCompletePopup",
                                              [messenger](TaskCompletePopup& popup, Engine::GameObject&,
                                                          const nlohmann::json& c, const PopupLayouts::Later&) {
                                                  // The member is optional: without it the popup keeps
                                                  // the duration it was constructed with. A value of 0
                                                  // is accepted, while -1 or the text "2" fails. The
                                                  // type test has to come first, because reading a
                                                  // double from a JSON string throws the JSON
                                                  // library's own error instead of reaching Fail.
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

void LobbyTaskPopupLayouts::RegisterTaskPopups(Engine::UI::UILayoutLoader& loader,
                                               std::function<std::shared_ptr<const LobbyServices>()> services) {
    loader.RegisterComponent(
        "TaskButton", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            // This type is registered with the loader directly, so the callback adds the component
            // itself; the popup callbacks receive theirs ready made.
            auto* button = go.AddComponent<TaskButton>();
            PopupLayouts::Reference(go, c, "_runTaskButton", later, button->_runTaskButton);
            PopupLayouts::Reference(go, c, "_taskCostText", later, button->_taskCostText);
            PopupLayouts::Reference(go, c, "_taskNameText", later, button->_taskNameText);
            // The lambda copies the pointer, since the local variable is gone once this callback
            // returns. The button itself must still exist when the lambda runs.
            PopupLayouts::Object(go, c, "_tutorialTooltip", later,
                                 [button](Engine::GameObject& tooltip) { button->_tutorialTooltip.Reset(&tooltip); });
            if (const auto glow = c.find("_glowMaterial"); glow != c.end()) {
                button->_glowMaterial = Engine::UI::UILayoutLoader::Text(*glow, "_glowMaterial");
            }
        });
    PopupLayouts::Register<TasksButtonsPopup>(
        loader, "TasksButtonsPopup",
        [services](TasksButtonsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_taskButtonPrefab", later, popup._taskButtonPrefab);
            PopupLayouts::Reference(go, c, "_taskButtonsContainerRect", later, popup._taskButtonsContainerRect);
            // The popup is captured by reference, so it must outlive any deferred run of this
            // lambda.
            PopupLayouts::Object(go, c, "_tutorialBlackOut", later,
                                 [&popup](Engine::GameObject& blackOut) { popup._tutorialBlackOut.Reset(&blackOut); });
            PopupLayouts::Reference(go, c, "_playButton", later, popup._playButton);
            // The services are asked for again at each build, so a popup gets the ones current at
            // that time. The test guards against an empty function, whose call would throw
            // std::bad_function_call.
            popup.SetServices(services ? services() : nullptr);
        });
    PopupLayouts::Register<ChooseTaskPopup>(
        loader, "ChooseTaskPopup",
        [services](ChooseTaskPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_closeTabButton", later, popup._closeTabButton);
            PopupLayouts::Reference(go, c, "_taskDescriptionText", later, popup._taskDescriptionText);
            PopupLayouts::Reference(go, c, "_taskCostText", later, popup._taskCostText);
            PopupLayouts::Reference(go, c, "_runTaskButton", later, popup._runTaskButton);
            popup.SetServices(services ? services() : nullptr);
        });
}

} // namespace Corvella::Tillora
