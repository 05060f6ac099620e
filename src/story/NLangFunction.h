#pragma once

// A function of the story language: declared by any script, kept in the shared function table of the story
// context until "remf" removes it, and called by name with up to five arguments.

#include "story/ICommand.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Story {

struct NLangFunction {
    std::string name;
    // The parameter names in order; empty when the declaration names none.
    std::vector<std::string> paramNames;
    // The body, filled while it is compiled; every call's program runs these same command objects.
    std::shared_ptr<CommandList> commands = std::make_shared<CommandList>();
};

// Function name (case-sensitive) to function.
using NLangFunctionTable = std::unordered_map<std::string, std::shared_ptr<NLangFunction>>;

} // namespace Corvella::Story
