#pragma once

// Asks the player for a text ("uservar"): the "choose_name" popup with the formatted header and button, pre-filled
// with the variable's current value. On close the value is cleaned by the variable ("name": an empty one is the
// default name, else its first letter upper-cased; "farm" and "mall": an empty one is the default name), stored
// under the variable in the global environment and the player's variables, and reported ("param_entered"); the
// farm's name texts are refreshed.

#include "story/scene/commands/BasePopupCommand.h"
#include "story/scene/commands/StoryCommandServices.h"
#include <string_view>

#include <memory>
#include <string>

namespace Corvella::Story {

class UserVariablePopupCommand final : public BasePopupCommand {
public:
    UserVariablePopupCommand(std::string varName, std::string header, std::string buttonText,
                             std::shared_ptr<const StoryCommandServices> services);

    void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) override;
    void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                             IStoryPopupManager::PopupDataPtr outData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string CleanValue(std::string_view variable, std::string value) const;

    std::string varName_;
    std::string header_;
    std::string buttonText_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
