/*
 * Turns up to three optional texts into integers and stores each one that parses as a preference,
 * then has the farm update itself. The three are independent: a missing or malformed text leaves
 * its own preference as it was and does not stop the others. The farm calls come after the writes
 * and run even when no number was given.
 */
#include "story/scene/commands/SetVistaraAvailabilityCommand.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Corvella::Story {

namespace {

// Succeeds only when the whole text is a number in range: "12" gives 12, while "12a", " 12" and an
// empty text fail. On failure the caller's value must not be used.
bool TryParseInt(const std::optional<std::string>& text, std::int32_t& value) {
    if (!text || text->empty()) {
        return false;
    }
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() && at == end;
}

} // namespace

SetVistaraAvailabilityCommand::SetVistaraAvailabilityCommand(std::optional<std::string> farmID,
                                                             std::optional<std::string> locID,
                                                             std::optional<std::string> slocID,
                                                             std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("cheatVistaraAvailability", true, false, false), farmID_(std::move(farmID)), locID_(std::move(locID)),
      slocID_(std::move(slocID)), services_(std::move(services)) {}

Engine::Routine SetVistaraAvailabilityCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Logging::ILogger& logger = env->Context().Logger();
    // The command still completes here, so a script that contains it goes on.
    if (!services_->DebugConsole) {
        logger.LogWarning("{Command} (line {Line}) is a debugging aid: this build has no debug console", Name(),
                          LineNo());
        SetCompleted();
        return {};
    }
    IKeyValueStorage* preferences = services_->Preferences.get();
    std::int32_t value = 0;
    if (TryParseInt(farmID_, value)) {
        if (preferences != nullptr) {
            // Negative farm numbers are stored as 0, though the log line shows the number as
            // typed.
            KeyValueStorageExtensions::SetInt(*preferences, "QAF", std::max(value, 0));
        }
        logger.LogWarning("hacked vistara availability farm to {0}", value);
    }
    if (TryParseInt(locID_, value)) {
        if (preferences != nullptr) {
            // The location is stored one lower than typed, with 0 as the floor: 3 is stored as 2,
            // and 1, 0 and -4 all as 0.
            KeyValueStorageExtensions::SetInt(*preferences, "QAL", value > 0 ? value - 1 : 0);
        }
        logger.LogWarning("hacked vistara availability location to {0}", value);
    }
    if (TryParseInt(slocID_, value)) {
        if (preferences != nullptr) {
            // The sub-location is stored as typed but never below 1: 0 and 1 both give 1, and 2
            // stays 2.
            KeyValueStorageExtensions::SetInt(*preferences, "QASL", value < 2 ? 1 : value);
        }
        logger.LogWarning("hacked vistara availability sub location to {0}", value);
    }
    if (IFarmController* farm = env->Vistara()) {
        farm->UpdateAllFakeLocations();
        farm->UpdateVistaraStateExternal();
        farm->ContinueVistara();
    }
    SetCompleted();
    return {};
}

} // namespace Corvella::Story
