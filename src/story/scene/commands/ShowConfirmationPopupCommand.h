#pragma once

// A confirmation ("confirm"): the "single_choice" popup with the formatted button text; the script goes on when it
// has closed. A line just before it ends by itself, so this button is what the player presses.

#include "story/scene/commands/BasePopupCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowConfirmationPopupCommand : public BasePopupCommand {
public:
    explicit ShowConfirmationPopupCommand(std::string buttonText);

    void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string buttonText_;
};

} // namespace Corvella::Story
