#pragma once

// Shows or hides the darkening background behind the dialogue ("tranbg").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class TranBGOnOffCommand final : public BaseCommand {
public:
    explicit TranBGOnOffCommand(bool show);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool show_;
};

} // namespace Corvella::Story
