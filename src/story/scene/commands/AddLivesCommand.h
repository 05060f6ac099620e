#pragma once

// Refills lives ("addlives"), or grants minutes of unlimited lives ("addunlimitedlives").

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class AddLivesCommand final : public BaseCommand {
public:
    AddLivesCommand(std::int32_t val, bool unlimited);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t val_;
    bool unlimited_;
};

} // namespace Corvella::Story
