/*
 * Opens a popup for a script step and ends the step from the popup's close callback. OnExecute
 * calls ShowPopup, which gives the manager two callbacks: the showing one stores the popup, the
 * closing one completes the command. Both reach virtual methods, so an override of
 * PopupCloseCompleted takes over the duty to call SetCompleted.
 */
#include "story/scene/commands/BasePopupCommand.h"

#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

#include "ui/popups/IPopupData.h"

namespace Corvella::Story {

BasePopupCommand::BasePopupCommand(std::string name, std::string popupName, bool skippable)
    : BasePopupCommand(std::move(name), std::move(popupName), skippable, skippable) {}

BasePopupCommand::BasePopupCommand(std::string name, std::string popupName, bool skippable, bool storySkippable)
    : BaseCommand(std::move(name), true, skippable, storySkippable), popupName_(std::move(popupName)) {}

Engine::Routine BasePopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    // The result can be ignored because ShowPopup has already completed the command when it
    // returns false.
    ShowPopup(*env);
    return {};
}

bool BasePopupCommand::ShowPopup(NLangEnv& env, std::shared_ptr<ICompletionAware> completion) {
    IStoryPopupManager* popups = env.Popups();
    if (popups == nullptr) {
        CompleteWithoutWaiting(*this, env, "no popup manager");
        return false;
    }
    // The environment must already be owned by a shared pointer, or shared_from_this throws.
    std::shared_ptr<NLangEnv> kept = env.shared_from_this();
    // Set before Show, so a callback that runs during that call already finds the environment
    // through PopupEnv.
    popupEnv_ = kept;
    const Popups::PopupID id = Popups::PopupIDs::Parse(popupName_).value_or(Popups::PopupID::none);
    // The callbacks hold the command weakly: a popup that stays open does not keep it alive, and a
    // callback that arrives after its destruction does nothing.
    std::weak_ptr<BasePopupCommand> weak = SharedCommand(*this);
    const bool accepted = popups->Show(
        id, std::make_shared<Popups::DummyPopupData>(),
        [weak, kept](Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                     IStoryPopupManager::PopupDataPtr outData) {
            (void)kept; // the show's environment lives as long as this callback
            if (std::shared_ptr<BasePopupCommand> self = weak.lock()) {
                self->PopupCloseCompleted(popup, cancelled, std::move(inData), std::move(outData));
            }
        },
        [weak](Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) {
            if (std::shared_ptr<BasePopupCommand> self = weak.lock()) {
                self->OnPopupShowing(popup, std::move(inData));
            }
        },
        std::move(completion), nullptr, true);
    if (!accepted) {
        CompleteWithoutWaiting(*this, env, "the popup " + popupName_ + " was not shown");
    }
    return accepted;
}

void BasePopupCommand::OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
    KeepPopup(popup);
}

void BasePopupCommand::PopupCloseCompleted(Popups::APopup*, bool, IStoryPopupManager::PopupDataPtr,
                                           IStoryPopupManager::PopupDataPtr) {
    SetCompleted();
}

} // namespace Corvella::Story
