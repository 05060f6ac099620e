/*
 * Passes the request on to the notifications service held by the shared services, and finishes
 * within the same call.
 */
#include "story/scene/commands/OpenNotificationsSystemSettings.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

OpenNotificationsSystemSettings::OpenNotificationsSystemSettings(std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("notifsetting", false, false, false), services_(std::move(services)) {}

Engine::Routine OpenNotificationsSystemSettings::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    (void)env;
    // The pointer is tested before the state is asked, so without the service nothing opens;
    // services_ itself is not tested and must not be null.
    if (services_->Notifications && !services_->Notifications->SystemNotificationsEnabled()) {
        services_->Notifications->OpenNotificationsSettings();
    }
    return {};
}

} // namespace Corvella::Story
