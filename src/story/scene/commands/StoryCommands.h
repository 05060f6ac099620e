#pragma once

// Registers the real command factories of the scene, popup, farm and economy families on a story context, in
// place of its placeholders, so that scripts compiled afterwards build the real commands. The composition
// calls it once, with the services the commands reach beyond their environment (may be null: then none).

#include "story/NLangContext.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>

namespace Corvella::Story {

void RegisterStoryCommands(NLangContext& context, std::shared_ptr<const StoryCommandServices> services);

} // namespace Corvella::Story
