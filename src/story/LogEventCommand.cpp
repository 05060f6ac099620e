/*
 * Gathers the state of the running program, the farm and the loading funnel at the moment the
 * command executes, and sends it as one analytics event. Whatever is missing is left out or sent
 * empty, and an information line goes to the log even when there is no analytics service.
 */
#include "story/LogEventCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

#include "analytics/AnalyticsEventBuilder.h"

namespace Corvella::Story {

LogEventCommand::LogEventCommand(std::string eventName, std::string eventTag)
    : BaseCommand("logevent", false, false), eventName_(std::move(eventName)), eventTag_(std::move(eventTag)) {}

Engine::Routine LogEventCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    NLangContext& context = env->Context();
    const auto program = env->Application();
    const std::string programName = program ? program->Name() : std::string();
    // A missing program counts as not skipping in the log line; the event itself sends an empty
    // value instead.
    const bool skipping = program && program->IsSkipping();
    if (auto* analytics = context.Analytics()) {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*analytics, eventName_);
        builder.AddParameter("script_name", program ? std::optional<std::string>(programName) : std::nullopt);
        if (program) {
            builder.AddParameter("skipping", skipping);
        } else {
            // No program: an empty value.
            builder.AddParameter("skipping", std::string());
        }
        builder.AddParameter("line", LineNo());
        builder.AddParameter("tag", eventTag_);
        if (auto* farm = env->Vistara()) {
            builder.AddParameter("location", farm->CurrentTaskGroupName());
        }
        // The id is copied once, so the value tested is the value sent.
        if (const std::string funnel = context.LoadingFunnelId(); !funnel.empty()) {
            builder.AddParameter("loading_funnel_id", funnel);
        }
        builder.Send();
    }
    context.Logger().LogInformation("EVENT : {Script}/{Tag}/ Skipping:{Skipping}", programName, eventTag_, skipping);
    return {};
}

} // namespace Corvella::Story
