/*
 * Stores a jump target's name without its outer colons; executing it returns an empty routine,
 * since the label only marks a position.
 */
#include "story/LabelCommand.h"

namespace Corvella::Story {

namespace {
// Inner colons stay: ":a:b:" becomes "a:b", while "::" becomes empty.
std::string WithoutColons(std::string_view label) {
    const auto first = label.find_first_not_of(':');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = label.find_last_not_of(':');
    return std::string(label.substr(first, last - first + 1));
}
} // namespace

LabelCommand::LabelCommand(std::string_view label) : BaseCommand("label", false, false), label_(WithoutColons(label)) {}

Engine::Routine LabelCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
