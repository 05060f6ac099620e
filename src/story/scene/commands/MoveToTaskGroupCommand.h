#pragma once

// Jumps the farm's progress to a task group ("movetotaskgroup", "mtg").

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveToTaskGroupCommand final : public BaseCommand {
public:
    explicit MoveToTaskGroupCommand(std::int32_t groupid);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t groupid_;
};

} // namespace Corvella::Story
