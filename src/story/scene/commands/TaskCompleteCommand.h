#pragma once

// The task-complete popup: "taskcomplete" lets the script go on as soon as the popup is asked for, "taskcomplete2"
// waits until it has closed. While it shows, the farm camera holds its zoom.

#include "story/scene/commands/BasePopupCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class TaskCompleteCommand final : public BasePopupCommand {
public:
    explicit TaskCompleteCommand(bool setCompleteOnPop);

    void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) override;
    void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                             IStoryPopupManager::PopupDataPtr outData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool setCompleteOnPop_;
};

} // namespace Corvella::Story
