#pragma once

// Jumps the farm's progress to a task ("movetotask", "mt").

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveToTaskCommand final : public BaseCommand {
public:
    explicit MoveToTaskCommand(std::int32_t taskid);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t taskid_;
};

} // namespace Corvella::Story
