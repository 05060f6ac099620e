/*
 * Shows or hides a popup named by text, and decides when the command counts as completed. A
 * skippable command completes within OnExecute; a shown popup that is not skippable leaves that to
 * PopupCloseCompleted.
 */
#include "story/scene/commands/ShowPopupCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/ChoiceAnalytics.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ShowPopupCommand::ShowPopupCommand(std::string popupName, bool show, bool skippable)
    : BasePopupCommand("showPopup", std::move(popupName), skippable, skippable), show_(show) {}

void ShowPopupCommand::PopupCloseCompleted(Popups::APopup* popup, bool, IStoryPopupManager::PopupDataPtr,
                                           IStoryPopupManager::PopupDataPtr) {
    // Completion does not depend on the environment, which only the report needs.
    SetCompleted();
    if (std::shared_ptr<NLangEnv> env = PopupEnv()) {
        SendChoiceConfirmed(*env, popup);
    }
}

Engine::Routine ShowPopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IStoryPopupManager* popups = env->Popups();
    if (popups == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no popup manager");
        return {};
    }
    if (show_) {
        // The command passes itself as the completion only when it has to wait for the close; a
        // skippable one passes null.
        if (!ShowPopup(*env, Skippable() ? nullptr : SharedCommand(*this))) {
            return {};
        }
    } else {
        // A name that matches no popup id becomes PopupID::none.
        popups->HidePopupByID(Popups::PopupIDs::Parse(popupName_).value_or(Popups::PopupID::none), false);
        if (!Skippable()) {
            CompleteWithoutWaiting(*this, *env, "a hidden popup is not waited for");
            return {};
        }
    }
    if (Skippable()) {
        SetCompleted();
    }
    return {};
}

} // namespace Corvella::Story
