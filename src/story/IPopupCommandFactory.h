#pragma once

// Builds the commands of the popup family (confirmations, input and choice popups, messages, any popup by
// name, in-app messages) for the compiler. The scene issue registers the real one on the story context;
// until then every statement of the family compiles into a placeholder of the same name.

#include "story/ICommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Story {

class IPopupCommandFactory {
public:
    virtual ~IPopupCommandFactory() = default;

    virtual std::shared_ptr<ICommand> ShowConfirmationPopup(const std::string& buttonText) = 0;
    virtual std::shared_ptr<ICommand> UserVariablePopup(const std::string& variable, const std::string& header,
                                                        const std::string& buttonText) = 0;
    virtual std::shared_ptr<ICommand> ShowUserChoicePopup(const std::string& variable, const std::string& question,
                                                          const std::string& option1, const std::string& option1Text,
                                                          const std::string& option2,
                                                          const std::string& option2Text) = 0;
    virtual std::shared_ptr<ICommand> Message(const std::string& header, const std::string& text,
                                              const std::string& buttonText, std::int32_t coins) = 0;
    virtual std::shared_ptr<ICommand> TaskComplete(bool setCompleteOnPop) = 0;
    virtual std::shared_ptr<ICommand> ShowPopup(const std::string& popupName, bool show, bool skippable) = 0;
    virtual std::shared_ptr<ICommand> ShowRateUsPopup(bool force, bool skippable) = 0;
    virtual std::shared_ptr<ICommand> AchivementPopup(const std::string& achievementId) = 0;
    virtual std::shared_ptr<ICommand> ShowInApp(std::int32_t inAppId, bool skippable, bool allowClosure) = 0;
    virtual std::shared_ptr<ICommand> OpenNotificationsSystemSettings() = 0;
};

} // namespace Corvella::Story
