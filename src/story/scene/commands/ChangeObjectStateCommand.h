#pragma once

// A farm object takes a state, by number ("move obj: ... state: ...", "state") or by name ("staten"), over
// `duration` seconds; the farm completes the command when the change is done, and the player record is marked
// changed. Without a farm scene it does not wait.

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class ChangeObjectStateCommand final : public BaseCommand {
public:
    ChangeObjectStateCommand(std::string obj, std::int32_t state, float duration);
    ChangeObjectStateCommand(std::string obj, std::string stateName, float duration);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string obj_;
    std::int32_t state_ = 0;
    std::string stateName_;
    float duration_;
    bool useStateName_ = false;
};

} // namespace Corvella::Story
