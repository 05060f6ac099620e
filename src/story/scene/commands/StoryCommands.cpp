/*
 * Gives the popup, farm and economy factories one shared service bundle, while the scene factory
 * takes none. A null pointer becomes a default-constructed bundle first, so these factories get a
 * non-null one.
 */
#include "story/scene/commands/StoryCommands.h"

#include "story/scene/commands/EconomyCommandFactory.h"
#include "story/scene/commands/FarmCommandFactory.h"
#include "story/scene/commands/PopupCommandFactory.h"
#include "story/scene/commands/SceneCommandFactory.h"

namespace Corvella::Story {

void RegisterStoryCommands(NLangContext& context, std::shared_ptr<const StoryCommandServices> services) {
    if (!services) {
        services = std::make_shared<const StoryCommandServices>();
    }
    context.RegisterSceneCommands(std::make_shared<SceneCommandFactory>());
    context.RegisterPopupCommands(std::make_shared<PopupCommandFactory>(services));
    context.RegisterFarmCommands(std::make_shared<FarmCommandFactory>(services));
    // The last use of the pointer, so it may be moved; moving it any earlier would hand a null
    // bundle to the later factories.
    context.RegisterEconomyCommands(std::make_shared<EconomyCommandFactory>(std::move(services)));
}

} // namespace Corvella::Story
