#pragma once

// Slides the black curtains in ("curtainson", "showcurtains") or out ("curtainsoff", "hidecurtains"). Story skip
// drops the curtains coming in, never their going out.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowCurtainsCommand final : public BaseCommand {
public:
    explicit ShowCurtainsCommand(bool on);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool on_;
};

} // namespace Corvella::Story
