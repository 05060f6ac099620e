/*
 * Stores a fixed text in a player variable, cleaning the name at each execution; without a player
 * nothing is stored.
 */
#include "story/AssignVarCommand.h"

#include "story/NLangEnv.h"

#include "player/profile/Player.h"

namespace Corvella::Story {

AssignVarCommand::AssignVarCommand(std::string variable, std::string value)
    : BaseCommand("assign", false, false), variable_(std::move(variable)), value_(std::move(value)) {}

// Blanks go first, inner ones included, so that "$" signs behind them are at the ends: " $my
// score$ " gives "myscore". An inner "$" stays, and "$$" gives an empty name.
std::string AssignVarCommand::VariableName() const {
    std::string name;
    for (const char c : variable_) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            name.push_back(c);
        }
    }
    const auto first = name.find_first_not_of('$');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = name.find_last_not_of('$');
    return name.substr(first, last - first + 1);
}

Engine::Routine AssignVarCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    if (auto* player = env->Player()) {
        player->SetVarSafe(VariableName(), value_);
    }
    return {};
}

} // namespace Corvella::Story
