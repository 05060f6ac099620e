#pragma once

// A story script as the farm and tutorial data name it: its name (the file it was read from, without the
// folder) and its text in the story script language. Held by shared pointer; none is a script the data does
// not name.

#include <memory>
#include <string>

namespace Corvella::Story {

struct StoryScriptAsset {
    std::string name;
    std::string text;
};

using StoryScriptRef = std::shared_ptr<const StoryScriptAsset>;

} // namespace Corvella::Story
