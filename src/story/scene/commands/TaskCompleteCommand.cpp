/*
 * Shows a popup and completes the command at one of two moments, chosen by the constructor flag:
 * right after the popup is asked for, or when it has closed.
 */
#include "story/scene/commands/TaskCompleteCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

TaskCompleteCommand::TaskCompleteCommand(bool setCompleteOnPop)
    : BasePopupCommand("taskComplete", "task_complete", true, false), setCompleteOnPop_(setCompleteOnPop) {}

void TaskCompleteCommand::OnPopupShowing(Popups::APopup*, IStoryPopupManager::PopupDataPtr) {
    if (std::shared_ptr<NLangEnv> env = PopupEnv()) {
        if (IPinchZoom* camera = env->PinchZoom()) {
            camera->StabiliseZoom(nullptr);
        }
    }
}

void TaskCompleteCommand::PopupCloseCompleted(Popups::APopup*, bool, IStoryPopupManager::PopupDataPtr,
                                              IStoryPopupManager::PopupDataPtr) {
    // With the flag set, OnExecute has already completed the command, so closing does not complete
    // it a second time.
    if (!setCompleteOnPop_) {
        SetCompleted();
    }
}

Engine::Routine TaskCompleteCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    ShowPopup(*env);
    if (setCompleteOnPop_) {
        SetCompleted();
    }
    return {};
}

} // namespace Corvella::Story
