#pragma once

// A message popup ("message") with an optional coin reward: when the "message" popup starts showing it gets the
// formatted header, button and message (every "{coins}" in the message replaced by the number first), the coins
// are added to the player's inventory at once (the popup only animates them), and the script goes on when it has
// closed.

#include "story/scene/commands/BasePopupCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class MessageCommand final : public BasePopupCommand {
public:
    MessageCommand(std::string header, std::string message, std::string buttonText, std::int32_t coins);

    void OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr inData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string header_;
    std::string message_;
    std::string buttonText_;
    std::int32_t coins_;
};

} // namespace Corvella::Story
