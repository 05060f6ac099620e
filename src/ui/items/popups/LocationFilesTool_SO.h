#pragma once

// The authoring record with the story script templates a new farm location starts from. Nothing reads it
// while the game runs.

#include <string>

namespace Corvella::Tillora {

struct LocationFilesTool_SO {
    std::string newLocationName;
    std::string farm;
    std::string preTaskScriptPrototype;
    std::string posTasktScriptPrototype;
    std::string preLocationScriptPrototype;
    std::string postLocationScriptPrototype;
    std::string templateTask;

    const std::string& PreTaskScriptPrototype() const noexcept { return preTaskScriptPrototype; }
    const std::string& PosTasktScriptPrototype() const noexcept { return posTasktScriptPrototype; }
    const std::string& PreLocationScriptPrototype() const noexcept { return preLocationScriptPrototype; }
    const std::string& PostLocationScriptPrototype() const noexcept { return postLocationScriptPrototype; }
    const std::string& Templatetask() const noexcept { return templateTask; }
};

} // namespace Corvella::Tillora
