#pragma once

// A line of a character ("@name say"): the text is formatted when shown and typed in the speaker's box; the
// command completes when the line ends. The line waits for the player's tap unless it is empty or a confirmation
// popup follows (whose button is then what the player presses). Without a character controller it does not wait.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SayCommand final : public BaseCommand {
public:
    SayCommand(std::string name, std::string text);
    const std::string& Character() const noexcept { return name_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    std::string text_;
};

} // namespace Corvella::Story
