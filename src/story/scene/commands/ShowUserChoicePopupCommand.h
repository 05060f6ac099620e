#pragma once

// A two-answer choice ("userselect"): the "two_choice" popup with the formatted question, captions and answer
// values; on close the player's variable takes the value of the button pressed ("error" for both when the popup
// gave no answer), the choice is reported, and the farm's name texts are refreshed. A later jump on "$" and the
// variable branches on it.

#include "story/scene/commands/BasePopupCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowUserChoicePopupCommand final : public BasePopupCommand {
public:
    ShowUserChoicePopupCommand(std::string varx, std::string question, std::string btnOption1,
                               std::string btnOption1Text, std::string btnOption2, std::string btnOption2Text);

    void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) override;
    void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                             IStoryPopupManager::PopupDataPtr outData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string varx_;
    std::string question_;
    std::string btnOption1_;
    std::string btnOption1Text_;
    std::string btnOption2_;
    std::string btnOption2Text_;
};

} // namespace Corvella::Story
