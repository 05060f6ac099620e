#pragma once

// Shows or hides any popup by its id name ("popup"). A skippable one lets the script go on at once; otherwise the
// script waits for the popup to close (the command is also the popup's completion), and its close is reported as
// the player's choice ("user_choice_confirmed"). Hiding a popup has nothing to wait for, so a hide that is not
// skippable completes at once with a warning.

#include "story/scene/commands/BasePopupCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowPopupCommand final : public BasePopupCommand {
public:
    ShowPopupCommand(std::string popupName, bool show, bool skippable);

    void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                             IStoryPopupManager::PopupDataPtr outData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool show_;
};

} // namespace Corvella::Story
