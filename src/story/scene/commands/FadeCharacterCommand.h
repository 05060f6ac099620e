#pragma once

// Fades a character's portrait to `alpha` over `duration` seconds, which the run loop waits ("hide" builds it as
// "hide_character", alpha 0, 0.5 seconds).

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FadeCharacterCommand final : public BaseCommand {
public:
    FadeCharacterCommand(std::string commandName, float alpha, float duration, std::string name);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    float alpha_;
    float duration_;
    std::string name_;
};

} // namespace Corvella::Story
