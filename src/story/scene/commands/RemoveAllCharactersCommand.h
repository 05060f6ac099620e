#pragma once

// Clears the stage ("removeall", "removeallc"): every character off, the dialogue boxes faded out with `hideAll`,
// the dialogue texts cleared and the boxes hidden with `hidePrinter`.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RemoveAllCharactersCommand final : public BaseCommand {
public:
    RemoveAllCharactersCommand(bool hideAll, bool hidePrinter);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool hideAll_;
    bool hidePrinter_;
};

} // namespace Corvella::Story
