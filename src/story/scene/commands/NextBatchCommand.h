#pragma once

// Opens the farm's next batch of tasks when it has none left ("nextbatch"); the batch number is kept (below 1 as
// -1) but not used.

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class NextBatchCommand final : public BaseCommand {
public:
    explicit NextBatchCommand(std::int32_t batch);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t batch_;
};

} // namespace Corvella::Story
