#pragma once

// "@@load Name": the story scene controller runs the named script in place of the running program, which
// stops where it is.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class LoadScriptCommand final : public BaseCommand {
public:
    LoadScriptCommand(std::string scriptName, bool cancelExecution);

    const std::string& ScriptName() const noexcept { return scriptName_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string scriptName_;
    bool cancelExecution_;
};

} // namespace Corvella::Story
