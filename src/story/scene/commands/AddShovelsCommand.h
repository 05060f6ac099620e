#pragma once

// Grants shovels ("addshovels", "sh"), from the source "Script" with the running script as sender; an amount below
// 1 grants nothing.

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class AddShovelsCommand final : public BaseCommand {
public:
    explicit AddShovelsCommand(std::int32_t val);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t val_;
};

} // namespace Corvella::Story
