#pragma once

// Grants coins ("addcoins"), from the source "Script" with the running script as sender; an amount below 1 grants
// nothing. It runs under both skips, so skipping a story never withholds its reward.

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class AddCoinsCommand final : public BaseCommand {
public:
    explicit AddCoinsCommand(std::int32_t val);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t val_;
};

} // namespace Corvella::Story
