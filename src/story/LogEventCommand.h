#pragma once

// "@@log tag" (event "script_log") and "@@log event: name tag: tag": sends an analytics event from the
// script with the script's name, whether the player is skipping, the line, the tag, the farm's task group and
// the loading funnel. It is neither skippable nor story-skippable, so it is sent while the player skips.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class LogEventCommand final : public BaseCommand {
public:
    static constexpr std::string_view ScriptLogEvent = "script_log";

    LogEventCommand(std::string eventName, std::string eventTag);

    const std::string& EventName() const noexcept { return eventName_; }
    const std::string& EventTag() const noexcept { return eventTag_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string eventName_;
    std::string eventTag_;
};

} // namespace Corvella::Story
