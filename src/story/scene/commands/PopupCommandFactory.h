/*
 * Declares the factory through which popup commands are made behind an interface, so that a caller
 * needs none of the concrete command classes.
 */
#pragma once

// The popup commands (confirmations, input and choice popups, messages, any popup by name, in-app messages, the
// notification settings) as the compiler builds them.

#include "story/IPopupCommandFactory.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>

namespace Corvella::Story {

// Holds nothing but the shared services, and no method changes them, so the order of calls does
// not matter and repeated calls give separate commands.
class PopupCommandFactory final : public IPopupCommandFactory {
public:
    // Null is accepted and stands for a default-built set of services.
    explicit PopupCommandFactory(std::shared_ptr<const StoryCommandServices> services);

    std::shared_ptr<ICommand> ShowConfirmationPopup(const std::string& buttonText) override;
    std::shared_ptr<ICommand> UserVariablePopup(const std::string& variable, const std::string& header,
                                                const std::string& buttonText) override;
    std::shared_ptr<ICommand> ShowUserChoicePopup(const std::string& variable, const std::string& question,
                                                  const std::string& option1, const std::string& option1Text,
                                                  const std::string& option2, const std::string& option2Text) override;
    std::shared_ptr<ICommand> Message(const std::string& header, const std::string& text, const std::string& buttonText,
                                      std::int32_t coins) override;
    std::shared_ptr<ICommand> TaskComplete(bool setCompleteOnPop) override;
    std::shared_ptr<ICommand> ShowPopup(const std::string& popupName, bool show, bool skippable) override;
    // Shares its name with the command class it builds, so the class must be written with its
    // namespace inside this factory.
    std::shared_ptr<ICommand> ShowRateUsPopup(bool force, bool skippable) override;
    std::shared_ptr<ICommand> AchivementPopup(const std::string& achievementId) override;
    std::shared_ptr<ICommand> ShowInApp(std::int32_t inAppId, bool skippable, bool allowClosure) override;
    std::shared_ptr<ICommand> OpenNotificationsSystemSettings() override;

private:
    // Set once by the constructor and never null afterwards. The commands that need it get their
    // own shared pointer, which keeps the services alive after the factory is gone.
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
