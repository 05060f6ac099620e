/*
 * Executing does no work itself: Label resolves the target afresh on every call, and a variable
 * label comes out empty while no environment or player is at hand.
 */
#include "story/GotoCommand.h"

#include "story/NLangEnv.h"

#include "player/profile/Player.h"

#include <algorithm>

namespace Corvella::Story {

GotoCommand::GotoCommand(std::string label) : BaseCommand("goto", false, false), label_(std::move(label)) {}

std::string GotoCommand::Label() const {
    std::string label;
    if (label_.starts_with('$')) {
        // Strips all dollar signs at both ends, so "$next$" gives "next"; a label of dollar signs
        // alone gives an empty name.
        const auto first = label_.find_first_not_of('$');
        const auto last = label_.find_last_not_of('$');
        const std::string name = first == std::string::npos ? std::string() : label_.substr(first, last - first + 1);
        const auto env = Env();
        const auto* player = env ? env->Player() : nullptr;
        label = player ? player->GetVarSafe(name, std::string()) : std::string();
    } else {
        label = label_;
    }
    std::erase(label, '"');
    return label;
}

Engine::Routine GotoCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
