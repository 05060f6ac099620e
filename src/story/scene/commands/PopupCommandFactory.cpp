/*
 * Turns each request for a popup command into a new command object, returned through the ICommand
 * interface. Four of the commands also receive the factory's shared services, which they use when
 * they execute; the others are built from their arguments alone. The factory keeps no list of what
 * it built, so the caller's pointer is what keeps a command alive.
 */
#include "story/scene/commands/PopupCommandFactory.h"

#include "story/scene/commands/AchivementPopupCommand.h"
#include "story/scene/commands/MessageCommand.h"
#include "story/scene/commands/OpenNotificationsSystemSettings.h"
#include "story/scene/commands/ShowConfirmationPopupCommand.h"
#include "story/scene/commands/ShowInAppCommand.h"
#include "story/scene/commands/ShowPopupCommand.h"
#include "story/scene/commands/ShowRateUsPopup.h"
#include "story/scene/commands/ShowUserChoicePopupCommand.h"
#include "story/scene/commands/TaskCompleteCommand.h"
#include "story/scene/commands/UserVariablePopupCommand.h"

namespace Corvella::Story {

// A null argument is replaced by a default-built services object, so services_ is never null.
// OpenNotificationsSystemSettings relies on this, as it reads through the pointer without testing
// it.
PopupCommandFactory::PopupCommandFactory(std::shared_ptr<const StoryCommandServices> services)
    : services_(services ? std::move(services) : std::make_shared<const StoryCommandServices>()) {}

std::shared_ptr<ICommand> PopupCommandFactory::ShowConfirmationPopup(const std::string& buttonText) {
    return std::make_shared<ShowConfirmationPopupCommand>(buttonText);
}

std::shared_ptr<ICommand> PopupCommandFactory::UserVariablePopup(const std::string& variable, const std::string& header,
                                                                 const std::string& buttonText) {
    return std::make_shared<UserVariablePopupCommand>(variable, header, buttonText, services_);
}

std::shared_ptr<ICommand>
PopupCommandFactory::ShowUserChoicePopup(const std::string& variable, const std::string& question,
                                         const std::string& option1, const std::string& option1Text,
                                         const std::string& option2, const std::string& option2Text) {
    // Five strings follow the variable name, so two swapped arguments would still compile; each
    // option goes directly before its own text.
    return std::make_shared<ShowUserChoicePopupCommand>(variable, question, option1, option1Text, option2, option2Text);
}

std::shared_ptr<ICommand> PopupCommandFactory::Message(const std::string& header, const std::string& text,
                                                       const std::string& buttonText, std::int32_t coins) {
    return std::make_shared<MessageCommand>(header, text, buttonText, coins);
}

std::shared_ptr<ICommand> PopupCommandFactory::TaskComplete(bool setCompleteOnPop) {
    return std::make_shared<TaskCompleteCommand>(setCompleteOnPop);
}

std::shared_ptr<ICommand> PopupCommandFactory::ShowPopup(const std::string& popupName, bool show, bool skippable) {
    return std::make_shared<ShowPopupCommand>(popupName, show, skippable);
}

std::shared_ptr<ICommand> PopupCommandFactory::ShowRateUsPopup(bool force, bool skippable) {
    // The Story:: prefix is needed: inside this method the plain name finds the method itself,
    // which hides the command class of the same name.
    return std::make_shared<Story::ShowRateUsPopup>(force, skippable);
}

std::shared_ptr<ICommand> PopupCommandFactory::AchivementPopup(const std::string& achievementId) {
    return std::make_shared<AchivementPopupCommand>(achievementId, services_);
}

std::shared_ptr<ICommand> PopupCommandFactory::ShowInApp(std::int32_t inAppId, bool skippable, bool allowClosure) {
    return std::make_shared<ShowInAppCommand>(inAppId, skippable, allowClosure, services_);
}

std::shared_ptr<ICommand> PopupCommandFactory::OpenNotificationsSystemSettings() {
    // Qualified for the same reason as ShowRateUsPopup; the command shares ownership of the
    // services and may outlive the factory.
    return std::make_shared<Story::OpenNotificationsSystemSettings>(services_);
}

} // namespace Corvella::Story
