/*
 * Opens the popup in OnExecute and fills in its button later, in OnPopupShowing, once the popup
 * object exists.
 */
#include "story/scene/commands/ShowConfirmationPopupCommand.h"

#include "story/IUserInputPopup.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ShowConfirmationPopupCommand::ShowConfirmationPopupCommand(std::string buttonText)
    : BasePopupCommand("confirmation-popup", "single_choice", true, true), buttonText_(std::move(buttonText)) {
    // A fixed delay in seconds, set for each instance.
    execDelay_ = 0.6f;
}

void ShowConfirmationPopupCommand::OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
    KeepPopup(popup);
    std::shared_ptr<NLangEnv> env = PopupEnv();
    // The text is set only if the popup accepts user input and the environment is still there,
    // because formatting needs it.
    if (auto* input = dynamic_cast<IUserInputPopup*>(popup); input != nullptr && env) {
        input->SetButtonText(FormatString(*env, buttonText_));
    }
}

Engine::Routine ShowConfirmationPopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    ShowPopup(*env);
    return {};
}

} // namespace Corvella::Story
