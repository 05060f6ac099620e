#pragma once

// The base of the commands that open a popup and wait for it to close. Execute shows the popup named
// `popupName` (a name that is no popup id gives `none`) with empty data, this command's OnPopupShowing as the
// showing callback and its PopupCloseCompleted as the close-completed callback; the popup is kept when it
// starts showing, and its close completes the command. Turning skip mode on does not complete a popup
// command: it waits for its popup.
//
// A wait that nothing would end does not hold the script: without a popup manager, or when the manager
// refuses the popup before it reaches one (it then runs no callback), the command completes at once with a
// warning.

#include "story/BaseCommand.h"
#include "story/IStoryPopupManager.h"

#include "ui/popups/PopupID.h"
#include "ui/popups/framework/APopup.h"

#include "platform/engine/Object.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class BasePopupCommand : public BaseCommand {
public:
    // StorySkippable follows `skippable`.
    BasePopupCommand(std::string name, std::string popupName, bool skippable);
    BasePopupCommand(std::string name, std::string popupName, bool skippable, bool storySkippable);

    bool IsPopupCommand() const override { return true; }
    const std::string& PopupName() const noexcept { return popupName_; }
    // The popup shown last; null before it shows and once it is destroyed.
    Popups::APopup* Popup() const noexcept { return popup_.Get(); }

    virtual void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData);
    virtual void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                                     IStoryPopupManager::PopupDataPtr outData);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

    // Shows the popup as the base does; false (the command then completed with a warning) when there is no
    // popup manager or the popup was refused. `completion` is handed to the popup as its own completion.
    bool ShowPopup(NLangEnv& env, std::shared_ptr<ICompletionAware> completion = nullptr);
    void KeepPopup(Popups::APopup* popup) { popup_.Reset(popup); }
    // The environment of the show, kept until the popup has closed even when the script has finished
    // meanwhile (a command that did not wait for its popup still acts on it).
    // The popup's close callback holds it (so that a popup that never closes keeps no cycle through this
    // command alive once the popup manager lets the callback go).
    std::shared_ptr<NLangEnv> PopupEnv() const {
        std::shared_ptr<NLangEnv> env = popupEnv_.lock();
        return env ? env : Env();
    }

    std::string popupName_;

private:
    Engine::ObjectPtr<Popups::APopup> popup_;
    std::weak_ptr<NLangEnv> popupEnv_;
};

} // namespace Corvella::Story
